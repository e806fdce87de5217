// The properties page: the map's UMAPINFO values on the text screen in the
// menu's colours.  A digit types a field anew; leaving offers to write the
// changes into the WAD's UMAPINFO lump, edited in place (umapinfo.h), in
// one journaled save.  An IWAD, a WAD that cannot be written, and a lump
// that cannot be read are shown and never written.
#include "driver/menu_properties.h"

#include <cstring>
#include <string>

#include "dos/console.h"
#include "driver/listings.h"
#include "driver/menu_key.h"
#include "driver/program.h"
#include "driver/umapinfo_lump.h"
#include "host/host.h"
#include "pc/keymap.h"
#include "toolkit/message.h"
#include "umapinfo/properties.h"

namespace drv {

namespace {

constexpr int kYellow = 14, kLightGrey = 7, kBlue = 1;
constexpr int kLabelCol = 16, kValueCol = 37, kFirstRow = 6, kPromptRow = 17;
constexpr size_t kFieldCount = std::size(umi::kMapFields);

struct Page {
    std::string map;
    umi::Document doc;
    bool changed = false;
    std::string why_not_written; // "" when the WAD takes the lump
};

void put_at(int col, int row, const std::string& text)
{
    con::gotoxy(col, row);
    con::cprintf("%s", text.c_str());
}

std::string why_not_written(const wad::Wad& w)
{
    if (std::memcmp(w.header().name, "PWAD", 4) != 0)
        return "Shown only: an IWAD is never written.";
    if (w.read_only()) return "Shown only: " + w.read_only_message();
    return "";
}

void draw(const Page& page)
{
    con::textbackground(kBlue);
    con::textcolor(kLightGrey);
    con::clrscr();
    con::textcolor(kYellow);
    put_at(25, 3, "Properties of " + page.map + " (UMAPINFO)");
    con::textcolor(kLightGrey);
    for (size_t i = 0; i < kFieldCount; ++i) {
        const umi::Field& f = umi::kMapFields[i];
        const int row = kFirstRow + static_cast<int>(i);
        put_at(kLabelCol, row, std::to_string(i + 1) + ")  " + f.label);
        std::string value = umi::value_of(page.doc, page.map, f.key);
        if (value.size() > 80 - kValueCol) value = value.substr(0, 80 - kValueCol - 3) + "...";
        put_at(kValueCol, row, value.empty() ? "-" : value);
    }
    if (page.why_not_written.empty()) {
        put_at(kLabelCol, kFirstRow + 8, "1 to 7: type a new value (Enter alone: as it is,");
        put_at(kLabelCol, kFirstRow + 9, "- alone: none).  Esc: back to the menu.");
    } else {
        put_at(kLabelCol, kFirstRow + 8, page.why_not_written.substr(0, 80 - kLabelCol));
        put_at(kLabelCol, kFirstRow + 9, "Esc: back to the menu.");
    }
    con::gotoxy(1, 1);
}

// Types field `i` anew; the text keeps the value, or shows why it cannot.
void edit_field(Page& page, size_t i)
{
    const umi::Field& f = umi::kMapFields[i];
    const std::string prompt = std::string(f.label) + ": ";
    put_at(kLabelCol, kPromptRow, prompt);
    std::string line;
    const bool read =
        con::read_line(line, 200, 80 - kLabelCol - static_cast<int>(prompt.size()), [&] {
            draw(page);
            put_at(kLabelCol, kPromptRow, prompt);
        });
    draw(page);
    if (!read || line.empty()) return;
    std::optional<umi::Value> value;
    if (line != "-") {
        const umi::Checked typed = umi::checked(f, line);
        if (!typed.value) {
            con::show_message(typed.refusal);
            return;
        }
        value = typed.value;
    }
    umi::Parsed again = umi::parse(umi::with_value(page.doc, page.map, f.key, value));
    if (!again.ok()) return; // the edit keeps the text readable; never written half made
    page.changed = page.changed || again.document->text != page.doc.text;
    page.doc = std::move(*again.document);
    draw(page);
}

} // namespace

void properties_page(void (*redraw_menu)())
{
    Program& p = program();
    if (!map_at_hand()) return;
    umi::Parsed read = wad_umapinfo(p.wad);
    if (!read.ok()) {
        // The whole row: the line and what was wrong on it are the message.
        con::msgout(1, con::kMessageRow,
                    ("UMAPINFO cannot be read: " + read.error).substr(0, 78).c_str());
        return;
    }
    Page page{p.wad.at(p.selection)->name, std::move(*read.document), false,
              why_not_written(p.wad)};
    draw(page);
    for (;;) {
        const int key = key_redrawing(host::breaks_handled(), [&page] { draw(page); });
        if (key < 0) return;
        const unsigned scan = (static_cast<unsigned>(key) >> 8) & 0xff;
        const char typed = static_cast<char>(key & 0xff);
        if (scan == pc::scan::Esc || scan == pc::scan::Enter) break;
        if (page.why_not_written.empty() && typed >= '1' && typed < '1' + int(kFieldCount))
            edit_field(page, static_cast<size_t>(typed - '1'));
    }
    if (!page.changed) return;
    const auto ask = [&page, redraw_menu] {
        redraw_menu();
        put_at(con::kMessageCol, con::kMessageRow,
               "Write " + page.map + "'s properties into UMAPINFO (Y/N)?");
    };
    ask();
    const int key = key_redrawing(host::breaks_handled(), ask);
    redraw_menu();
    if (key < 0 || ((static_cast<unsigned>(key) >> 8) & 0xff) != pc::scan::Y) return;
    const wad::Status saved = write_umapinfo(p.wad, page.doc.text);
    if (!saved && saved.is_fatal()) end_with(saved);
    con::show_message(saved ? "UMAPINFO written: " + page.map : saved.error());
}

} // namespace drv

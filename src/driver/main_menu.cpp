#include "driver/main_menu.h"

#include <cstdio>
#include <cstring>

#include "dos/console.h"
#include "dos/program_exit.h"
#include "driver/dump_patch.h"
#include "driver/iwad.h"
#include "driver/listings.h"
#include "driver/menu_key.h"
#include "driver/menu_properties.h"
#include "driver/menu_target.h"
#include "driver/new_map.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "host/host.h"
#include "kesto_version.h"
#include "mapview/mapview.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/identity.h"
#include "toolkit/message.h"

namespace drv {

namespace {

constexpr unsigned kCtrlFlag = 512;
constexpr int kYellow = 14, kLightGrey = 7, kBlue = 1;

const char* const kSummaryLabel[wad::kLumpsPerMap] = {
    "",
    "Things:    ",
    "Lines:     ",
    "Sides:     ",
    "Vertexes:  ",
    "Segs:      ",
    "S_Sects:   ",
    "Nodes:     ",
    "Sects:     ",
    "Rejects:   ",
    "Blkmaps:   ",
};

void put_at(int col, int row, const std::string& text)
{
    con::gotoxy(col, row);
    con::cprintf("%s", text.c_str());
}

// The WAD's name in at most the 69 columns left on its row.
std::string shown_wadname()
{
    const std::string& name = program().wad.name();
    if (name.size() <= 69) return name;
    return "..." + name.substr(name.size() - 66);
}

// The IWAD a PWAD is played on, after the WAD's name on its row, in at
// most `room` columns (the front of a long path cut off); nothing for an
// IWAD run, or when there is no room left.
std::string shown_iwad(int room)
{
    const std::string line = iwad_line();
    if (line.empty() || static_cast<int>(line.size()) <= room) return line;
    const size_t label = std::strlen("IWAD: ");
    if (room < static_cast<int>(label) + 12) return "";
    return "IWAD: ..." + line.substr(line.size() - (static_cast<size_t>(room) - label - 3));
}

// Where the status line shows the selection: "Episode: 1  Map: 1", or the
// map's own name ("MAP12") for a WAD numbered by map alone.
std::string selection_text(const wad::MapId& sel)
{
    if (sel.by_map()) return sel.name();
    char text[48];
    std::snprintf(text, sizeof text, "Episode: %d  Map: %d", sel.ep + 1, sel.map + 1);
    // A WAD of both numberings edits its ExMy maps: the line says which.
    if (!program().wad.other_numbering().empty()) return text + std::string(" (ExMy maps)");
    return text;
}

} // namespace

void draw_menu()
{
    char text[96];
    con::textbackground(kBlue);
    con::textcolor(kLightGrey);
    con::clrscr();
    con::textcolor(kYellow);
    put_at(37, 3, "KESTO");
    put_at(16, 4, con::Title.size() > 5 ? con::Title.substr(5) : "");
    con::textcolor(kLightGrey);
    std::snprintf(text, sizeof text, "Mem Left: %ld", wad::mem_left());
    put_at(33, 25, text);
    std::snprintf(text, sizeof text, "Ver: %s", kesto::kVersion);
    put_at(70, 25, text);
    // A WAD numbered by map alone: E has nothing to step through.
    put_at(32, 8,
           program().wad.numbering() == wad::Numbering::ByMap
               ? "e)  Set episode number (this WAD has none)"
               : "e)  Set episode number");
    put_at(32, 9, "m)  Set map number");
    put_at(32, 10, "d)  Dump Things");
    put_at(32, 11, "p)  Patch from file");
    put_at(32, 12, "v)  View Map");
    put_at(32, 13, "l)  List things");
    put_at(32, 14, "o)  Sorted List");
    put_at(1, 25, selection_text(program().selection));
    std::snprintf(text, sizeof text, "WADfile: %12s  ", shown_wadname().c_str());
    // The target, when it is not vanilla, ends the row.
    const std::string target = program().target == cat::Target::Vanilla
                                   ? ""
                                   : std::string("  Target: ") + cat::target_name(program().target);
    const int room = 79 - static_cast<int>(std::strlen(text) + target.size());
    const std::string iwad = shown_iwad(room);
    put_at(1, 23, text + iwad);
    if (!target.empty() && static_cast<int>(std::strlen(text) + iwad.size() + target.size()) <= 79)
        con::cprintf("%s", target.c_str());
    con::gotoxy(1, 1);
}

namespace {

void view()
{
    Program& p = program();
    p.view.iwad = p.iwad.get(); // its texture and flat names join the WAD's
    p.view.target = p.target;
    if (const wad::Status shown = mv::view_map(p.view, p.wad, p.selection); !shown) end_with(shown);
}

// L and O: a listing of the selected map's things, on a cleared screen.
// An absent map is reported over the menu, which stays in view.
void list_things(void (*listing)(const wad::Map&))
{
    Program& p = program();
    if (!map_at_hand()) return;
    con::clrscr();
    wad::Result<wad::Map> loaded = p.wad.load(p.selection, wad::MAPLUMP_THINGS);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_with(loaded.status());
        con::show_message(loaded.error());
        return;
    }
    listing(*loaded);
}

// A key as bioskey(0) gives it, -1 when the window is closing; a break
// meanwhile draws the menu again at once, and `over_menu` (if given) what
// stood on it.  `drawn_after_break`: the break count when the screen was
// last drawn.
int menu_key(uint64_t drawn_after_break, void (*over_menu)())
{
    return key_redrawing(drawn_after_break, [over_menu] {
        draw_menu();
        if (over_menu) over_menu();
    });
}

} // namespace

int key_over_menu(void (*over_menu)())
{
    return menu_key(host::breaks_handled(), over_menu);
}

unsigned menu()
{
    if (con::quit_requested()) return pc::scan::Q;
    const uint64_t breaks = host::breaks_handled();
    // Back from a view (which named its map), or on a file saved under
    // another name.
    if (host::Host* h = host::current()) h->set_title(menu_window_title());
    draw_menu();
    Program& p = program();
    if (p.notice_due) {
        p.notice_due = false;
        if (!p.wad.open_notice().empty()) {
            con::show_message(p.wad.open_notice());
            con::gotoxy(1, 1);
        }
        if (!p.wad.maps_notice().empty()) {
            con::show_message(p.wad.maps_notice());
            con::gotoxy(1, 1);
        }
        if (p.wad.read_only()) {
            con::show_message(p.wad.read_only_message());
            con::gotoxy(1, 1);
        }
    }
    int keystroke = menu_key(breaks, nullptr);
    if (keystroke < 0) return pc::scan::Q;
    unsigned code = (static_cast<unsigned>(keystroke) >> 8) & 0xff;
    if (con::bioskey(2) & pc::kCtrl) code += kCtrlFlag;
    return code;
}

std::string lump_summary_line(int code, bool decimal)
{
    // A map not built yet lacks its node lumps.
    if (program().wad.present(program().selection) &&
        !program().wad.has_lump(program().selection, code))
        return std::string(kSummaryLabel[code]) + "absent";
    const wad::DirEntry& e = program().wad.entry(program().selection, code);
    const unsigned size = static_cast<unsigned>(wad::kRecordSize[code]);
    // The unit count is kept in 16 bits, as the screen always showed it.
    const auto units = static_cast<uint16_t>(e.size / size);
    char text[120];
    if (decimal) {
        std::snprintf(text, sizeof text, "%s%10lu, %10lu bytes, %5u units of size: %d",
                      kSummaryLabel[code], static_cast<unsigned long>(e.adr),
                      static_cast<unsigned long>(e.size), static_cast<unsigned>(units),
                      static_cast<int>(size));
        return text;
    }
    std::snprintf(text, sizeof text, "%s%08lx, %08lx bytes, %04x(%04d) units of size: %d",
                  kSummaryLabel[code], static_cast<unsigned long>(e.adr),
                  static_cast<unsigned long>(e.size), units, static_cast<int16_t>(units),
                  static_cast<int>(size));
    return text;
}

std::vector<std::string> other_numbering_lines()
{
    const std::vector<std::string>& names = program().wad.other_numbering();
    std::vector<std::string> lines;
    if (names.empty()) return lines;
    lines.push_back("Present but not editable in this WAD, which numbers its maps ExMy:");
    for (size_t i = 0; i < names.size(); i += kNamesPerLine) {
        std::string line;
        for (size_t k = i; k < names.size() && k < i + kNamesPerLine; ++k)
            line += (k > i ? " " : "") + names[k];
        lines.push_back(line);
    }
    return lines;
}

void lump_summary()
{
    if (!map_at_hand()) return;
    con::clrscr();
    for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_BLOCKMAP; ++code)
        put_at(1, code, lump_summary_line(code));
    const std::vector<std::string> others = other_numbering_lines();
    for (size_t i = 0; i < others.size(); ++i) put_at(1, 12 + static_cast<int>(i), others[i]);
    con::gotoxy(1, 11);
    wait_key();
}

// T: the next target, offered to a PWAD as its COMPLVL lump.
void cycle_target()
{
    Program& p = program();
    p.target = cat::next_target(p.target);
    draw_menu();
    if (!complvl_offered()) return;
    put_at(con::kMessageCol, con::kMessageRow, complvl_question());
    const int key = key_over_menu(nullptr);
    const bool yes = key >= 0 && ((static_cast<unsigned>(key) >> 8) & 0xff) == pc::scan::Y;
    draw_menu();
    if (yes) con::show_message(write_complvl());
}

void main_loop()
{
    Program& p = program();
    wad::MapId& sel = p.selection;
    for (;;) {
        p.menu_key = menu();
        switch (p.menu_key) {
        case pc::scan::Esc:
        case pc::scan::Q: goodbye(); dos::exit_program(0);
        case pc::scan::E: sel.ep = sel.ep + 1 >= p.wad.episodes() ? 0 : sel.ep + 1; break;
        case pc::scan::M: sel.map = sel.map + 1 >= p.wad.map_count() ? 0 : sel.map + 1; break;
        case pc::scan::H: lump_summary(); break;
        case pc::scan::F1:
            if (p.additions.menu_keys_page) menu_keys_page();
            break;
        case pc::scan::D: dump_prompt(); break;
        case pc::scan::P: patch_prompt(); break;
        case pc::scan::L: list_things(thing_list); break;
        case pc::scan::O: list_things(thing_census); break;
        case pc::scan::T:
            if (p.additions.targets) cycle_target();
            break;
        case pc::scan::U:
            if (p.additions.map_properties) properties_page(draw_menu);
            break;
        case pc::scan::N:
            if (p.additions.new_maps) new_map_prompt(draw_menu);
            break;
        case pc::scan::V:
        case pc::scan::Enter: view(); break;
        default: break; // Space and every other code: the menu again
        }
    }
}

} // namespace drv

// N in the main menu: a new empty map in the open PWAD, or in a new PWAD
// beside an IWAD.  The questions stand where the menu's file-name prompts
// do, and the answer's first word counts.
#include <cstring>
#include <memory>

#include "dos/console.h"
#include "driver/new_map.h"
#include "driver/program.h"
#include "toolkit/message.h"
#include "wad/new_map.h"

namespace drv {

namespace {

constexpr size_t kMaxAnswerChars = 4096;

bool is_iwad(const wad::Wad& w)
{
    return std::memcmp(w.header().name, "IWAD", 4) == 0;
}

void erase_question_row()
{
    con::gotoxy(1, con::kMessageRow);
    con::cprintf("%s", kBlankLine);
}

// Asks `question` at the message position; the first word typed, or
// `answer` as it came for a line without one.  False when the window was
// closed instead.
bool ask(const std::string& question, std::string& answer, void (*redraw_menu)())
{
    const auto prompt = [&question] {
        con::gotoxy(con::kMessageCol, con::kMessageRow);
        con::cprintf("%s", question.c_str());
    };
    prompt();
    con::text_info ti{};
    con::gettextinfo(&ti);
    std::string line;
    const bool read = con::read_line(line, kMaxAnswerChars, ti.screenwidth - ti.curx + 1, [&] {
        redraw_menu();
        prompt();
    });
    erase_question_row();
    if (!read) return false;
    const size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos)
        answer = line.substr(start, line.find_first_of(" \t", start) - start);
    return true;
}

// The name offered for the new map: the first free one in the open PWAD,
// or the first of the IWAD's own numbering for a new PWAD.
wad::MapId offered_map(const wad::Wad& w)
{
    if (is_iwad(w)) return w.map_id(0, 0);
    return wad::first_free_map(w).value_or(w.map_id(0, 0));
}

// From now on the run works on the PWAD `path`, and the IWAD it was on
// becomes the game's IWAD beside it, only read.
wad::Status work_on_pwad(const std::string& path)
{
    Program& p = program();
    auto game = std::make_unique<wad::Wad>();
    if (const wad::Status opened = game->open_file(p.wad.name(), true); !opened) return opened;
    if (const wad::Status read = game->read_tables(); !read) return read;
    if (const wad::Status opened = p.wad.open(path); !opened) return opened;
    p.view.doc.history = doc::History{}; // a WAD opened has no lump edited yet
    p.iwad = std::move(game);
    p.iwad_wanted = true;
    return {};
}

} // namespace

void new_map_prompt(void (*redraw_menu)())
{
    Program& p = program();
    const bool on_iwad = is_iwad(p.wad);
    std::string pwad;
    if (on_iwad && (!ask("New PWAD file name: ", pwad, redraw_menu) || pwad.empty())) return;
    if (!on_iwad && p.wad.read_only()) {
        con::show_message(p.wad.read_only_message());
        return;
    }
    const wad::MapId offered = offered_map(p.wad);
    std::string typed = offered.name();
    if (!ask("Name of the new map (" + offered.name() + "): ", typed, redraw_menu)) return;
    const std::optional<wad::MapId> id = new_map_name(typed);
    if (!id) {
        con::show_message(typed + " is not a map name (MAP01 to MAP99, E1M1 to E9M9)");
        return;
    }
    if (!p.wad.maps().empty() && id->by_map() != (p.wad.numbering() == wad::Numbering::ByMap)) {
        con::show_message(p.wad.basename() + " numbers its maps " +
                          (id->by_map() ? "ExMy" : "MAPxx") + ": " + id->name() +
                          " would not be edited");
        return;
    }
    if (on_iwad) {
        const wad::Result<wad::MapId> made = make_empty_map(pwad, id);
        if (!made) {
            con::show_message(made.error());
            return;
        }
        if (const wad::Status switched = work_on_pwad(pwad); !switched) end_with(switched);
    } else if (const wad::Status added = wad::add_empty_map(p.wad, *id); !added) {
        if (added.is_fatal()) end_with(added);
        con::show_message(added.error());
        return;
    }
    p.selection = p.wad.map_id(id->ep, id->map);
}

} // namespace drv

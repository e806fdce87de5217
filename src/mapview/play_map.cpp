#include "mapview/play_map.h"

#include <algorithm>

#include "catalogue/target.h"
#include "dos/console.h"
#include "host/host.h"
#include "mapdoc/saving.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/panel.h"
#include "mapview/popup.h"
#include "mapview/view.h"
#include "mapview/wrapped_rows.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#include "wad/lump_append.h"

namespace mv {

namespace {

// How often the wait looks whether the engine has ended.
constexpr int kPollMs = 100;

// DOOM's own names of its skills, 1 to 5.
constexpr const char* kSkillNames[] = {"I'm too young to die", "Hey, not too rough",
                                       "Hurt me plenty", "Ultra-Violence", "Nightmare!"};

std::string fitted(std::string text, int cols)
{
    if (static_cast<int>(text.size()) > cols) text.resize(static_cast<size_t>(std::max(cols, 0)));
    return text;
}

void show_line(int win, int row, int cols, const std::string& text)
{
    tk::vp_rowclr(win, row, row);
    tk::vp_printf(win, row, 1, kNormal, "%s", fitted(text, cols).c_str());
}

void show_skill(int win, int cols, int skill)
{
    show_line(win, 3, cols,
              "Skill " + std::to_string(skill) + ": " + kSkillNames[skill - 1] + " (keys 1-5)");
}

// Waits for a key; false when the window was closed meanwhile (or there
// is no host to bring one).
bool key_came()
{
    while (!con::bioskey(1)) {
        if (con::quit_requested() || !host::current()) return false;
        host::wait_for_input();
    }
    return !con::quit_requested();
}

void wait_any_key()
{
    if (key_came()) (void)con::bioskey(0);
}

// `text` in rows `first` to `last`, broken at blanks where it can be.
void show_wrapped(int win, int first, int last, int cols, const std::string& text)
{
    const std::vector<std::string> lines = wrap_lines(text, cols);
    for (size_t i = 0; i < lines.size() && first + static_cast<int>(i) <= last; ++i)
        show_line(win, first + static_cast<int>(i), cols, lines[i]);
}

// `line` in the pop-up until a key is pressed.
void show_failure(int win, int cols, const std::string& line)
{
    tk::vp_rowclr(win, 1, 6);
    show_wrapped(win, 1, 4, cols, line);
    show_line(win, 6, cols, "Press any key");
    wait_any_key();
}

// The skill chosen, or 0 for Esc (or the window closed).
int choose_skill(int win, int cols, int skill)
{
    for (;;) {
        show_skill(win, cols, skill);
        if (!key_came()) return 0;
        const int key = con::bioskey(0);
        const int scan = (key >> 8) & 0xFF, typed = key & 0xFF;
        if (con::quit_requested() || scan == pc::scan::Esc) return 0;
        if (scan == pc::scan::Enter || scan == pc::scan::F9) return skill;
        // The digit the key types: the top row's, or the keypad's with Num Lock.
        if (typed >= '1' && typed <= '5') skill = typed - '0';
    }
}

} // namespace

wad::Result<std::string> play_iwad(const wad::Wad& w, const std::string& named)
{
    if (!named.empty()) return named;
    if (std::string_view(w.header().name, 4) == "IWAD") return w.name();
    return wad::Status::failure(w.basename() + " is a PWAD and no IWAD is known to play it on");
}

wad::Status start_play(play::Playing& playing, const wad::Wad& w, const doc::Document& d,
                       const std::vector<std::string>& engine, const std::string& iwad, int skill,
                       play::Compatibility compatibility, doc::NodeNote& note)
{
    note = doc::NodeNote::None;
    wad::Result<doc::PwadLumps> lumps = doc::pwad_lumps(w, d);
    if (!lumps) return lumps.status();
    note = lumps->note;
    wad::Result<std::vector<std::byte>> image = wad::pwad_image(lumps->lumps);
    if (!image) return image.status();
    // The map's name, music, sky and next maps, as the WAD gives them.
    if (const auto umapinfo = w.named_lump("UMAPINFO")) {
        image = wad::with_lump_added(std::move(*image), "UMAPINFO", *umapinfo);
        if (!image) return image.status();
    }
    play::PlayRequest request;
    request.engine = engine;
    request.pwad = std::move(*image);
    request.iwad = iwad;
    request.marker = lumps->lumps.marker;
    request.skill = skill;
    request.compatibility = compatibility;
    return playing.start(request);
}

int kept_skill(const View& v)
{
    if (!v.settings) return play::kDefaultSkill;
    return v.settings->get_int("skill", play::kDefaultSkill, play::kMinSkill, play::kMaxSkill);
}

void play_map(View& v)
{
    if (!v.wad) return;
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    const int win = tk::open_window(cx - 232, cy - 50, cx + 232, cy + 50, kPopupBg);
    if (!win) return;
    const PointerHidden hidden;
    const int cols = popup_columns(win) - 2;
    const std::string map = v.doc.map.id.name();
    const play::Compatibility compatibility{cat::complevel_of(v.target)};

    wad::Result<std::vector<std::string>> engine = play::environment_engine(
        v.engine_search, v.settings ? v.settings->get("engine", "") : "", compatibility);
    wad::Result<std::string> iwad = play_iwad(*v.wad, v.iwad ? v.iwad->name() : "");
    if (!engine || !iwad) {
        show_failure(win, cols, engine ? iwad.error() : engine.error());
        close_popup(v, win);
        return;
    }
    const std::string engine_name = fileio::file_name_of(engine->front());
    tk::vp_printf(win, 1, 1, kPopupHighlighted, "%s",
                  fitted(" Play " + map + " in " + engine_name + " ", cols).c_str());
    show_line(win, 5, cols, "Enter or F9 plays, Esc cancels");
    const int skill = choose_skill(win, cols, kept_skill(v));
    if (skill == 0) {
        close_popup(v, win);
        return;
    }
    if (skill != kept_skill(v)) keep_setting(v, "skill", skill);

    tk::vp_rowclr(win, 2, 6);
    show_line(win, 3, cols, "Writing " + map + "...");
    play::Playing playing(v.tmpdir);
    doc::NodeNote note = doc::NodeNote::None;
    const wad::Status started =
        start_play(playing, *v.wad, v.doc, *engine, *iwad, skill, compatibility, note);
    if (!started) {
        show_failure(win, cols, "Not played: " + started.error());
        close_popup(v, win);
        return;
    }
    show_line(win, 3, cols, "Waiting for " + engine_name + " to end");
    show_line(win, 5, cols, "Closing this window leaves it running");
    host::Host* h = host::current();
    if (h) h->set_title("KESTO - " + map + " in " + engine_name + " - waiting");
    // The engine is waited for in short steps, between which the window
    // takes in its events and shows itself: it stays alive, and a close is
    // seen at once.
    bool closed = false;
    for (;;) {
        (void)host::wait_for_input(0);
        if (con::quit_requested()) {
            playing.leave_running();
            closed = true;
            break;
        }
        if (playing.ended_within(kPollMs)) break;
    }
    if (h) h->set_title(v.loop.title);
    // What was typed into this window meanwhile was not meant for the view.
    if (!closed) host::machine().keyboard.clear();
    const std::string outcome = closed ? "" : playing.outcome();
    if (!outcome.empty()) show_failure(win, cols, engine_name + ": " + outcome);
    close_popup(v, win);
    if (note == doc::NodeNote::Stale || note == doc::NodeNote::Unbuilt)
        show_panel_note("Played, but the\nnodes were stale:\nno node builder");
}

} // namespace mv

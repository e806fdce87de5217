#include "driver/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/program_exit.h"
#include "dos/surface.h"
#include "driver/program.h"
#include "toolkit/identity.h"
#include "toolkit/viewport.h"

namespace drv {

namespace {

const char* const kUsageLines[] = {
    "Usage: kesto [options]\n",
    " Options as below:\n",
    "  -w wadfilename     :specify wad file (doom.wad default)\n",
    "  -e Episode_Num     :specify an episode to start with\n",
    "  -m Map_Num         :specify a map number to start with\n",
    "  -p patchfilename   :specify a patch file to mod wad file\n",
    "                     (operates in batch mode)\n",
    "  -d <descr> fname   :dumps (in patch file format) to file fname\n",
    "                     <descr> first three chars significant, things, sects, etc.\n",
    "                     (operates in batch mode)\n",
};

// The text of lines 2 to 18 of the farewell box ("" is a blank line).
std::vector<std::string> farewell_text()
{
    char version[16];
    std::snprintf(version, sizeof version, "%04.2f", static_cast<double>(con::version));
    return {
        std::string(" KESTO - ") + con::kDescription + " - v" + version,
        "",
        " Thank you for using KESTO!",
        "",
        " KESTO grew out of many evenings spent looking inside the game's data file",
        " and wondering how its maps hang together.  It stands on the work of",
        " everyone who has taken the WAD format apart and shared what they found,",
        " and on the patience of the friends who tried early versions, reported",
        " what broke and suggested what was missing.  The Freedoom project's free",
        " maps made it possible to test every command on real data.",
        " To all of them: thank you.",
        "",
        "",
        "   Please see KESTO.DOC for a complete explanation of capabilities.",
        " Also, we are very interested in receiving comments, suggestions,",
        " further info on the WAD file format, and maybe even complaints.",
        " Write to the KESTO developers through the project's issue tracker.",
    };
}

// Repeats a UTF-8 sequence.
std::string times(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The selection as the open WAD numbers its maps.  A number the WAD does
// not take is refused as on the command line; a start on E1M1 (or MAP01)
// where the WAD has none starts on the first map it holds instead, so that
// a PWAD with only E2M4 or MAP07 opens on that map.
void select_in(const wad::Wad& w, wad::MapId& sel)
{
    const auto refuse = [](const char* what, int n, int highest) {
        std::printf("%s number %d is not between 1 and %d\n", what, n, highest);
        std::fflush(stdout);
        usage_and_die();
    };
    if (sel.ep + 1 > w.episode_limit()) refuse("Episode", sel.ep + 1, w.episode_limit());
    if (sel.map + 1 > w.map_limit()) refuse("Map", sel.map + 1, w.map_limit());
    sel = w.starting_map(sel);
}

// Ctrl-Break: the screen goes back to text and is cleared, and the program
// carries on where it was.
void ctrlc()
{
    close_grafix();
}

} // namespace

std::string usage_lines()
{
    std::string text;
    for (const char* line : kUsageLines) text += line;
    return text;
}

void usage_and_die()
{
    std::printf("%s\n\n", con::Title.c_str());
    std::fputs(usage_lines().c_str(), stdout);
    std::fflush(stdout);
    dos::exit_program(1);
}

void open_wad(bool batch)
{
    Program& p = program();
    // A WAD opened starts with no lump marked as edited.
    p.view.history = mv::History{};
    if (const wad::Status opened = p.wad.open_file(p.wadname); !opened) {
        std::printf("%s\n", opened.error().c_str());
        std::fflush(stdout);
        usage_and_die();
    }
    if (batch) say_open_notice();
    if (const wad::Status read = p.wad.read_tables(); !read) end_with(read);
    select_in(p.wad, p.selection);
    if (batch && p.wad.read_only()) std::fprintf(stderr, "%s\n", p.wad.read_only_message().c_str());
}

void say_open_notice()
{
    const std::string& notice = program().wad.open_notice();
    if (notice.empty()) return;
    std::fprintf(stderr, "%s\n", notice.c_str());
    std::fflush(stderr);
}

void open_grafix()
{
    int driver = bgi::DETECT;
    int mode = 0;
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    bgi::initgraph(&driver, &mode, "");
    int result = bgi::graphresult();
    if (result != bgi::grOk) {
        bgi::restorecrtmode();
        std::printf("Graphics Error: %s", bgi::grapherrormsg(result));
        std::fflush(stdout);
    }
    host::set_break_handler(ctrlc);
    tk::ScrnXmax = 640;
    tk::ScrnYmax = driver == bgi::EGA ? 350 : 480;
}

void close_grafix()
{
    bgi::restorecrtmode();
    con::clrscr();
}

void init(const host::HostFactory& make_host, std::unique_ptr<host::Host>& window)
{
    con::gettextinfo(&program().start_text);
    con::textmode(con::C80);
    con::_setcursortype(con::SOLIDCURSOR);
    con::set_version();
    // The WAD first: a missing or bad file is reported without a window.
    open_wad(false);

    pc::Machine& m = host::machine();
    std::string error;
    window = make_host ? make_host(m, error) : nullptr;
    if (!window) {
        std::printf("Graphics Error: %s\n", error.empty() ? "no display" : error.c_str());
        std::printf("The batch options -d and -p need no display.\n");
        std::fflush(stdout);
        dos::exit_program(1);
    }
    host::install(m, window.get());
    // The window says which file it works on; the map view adds the map.
    window->set_title("KESTO - " + program().wad.basename());

    open_grafix();
    bgi::restorecrtmode();
}

void report_frames(const host::Host* window)
{
    const char* stats = std::getenv("KESTO_STATS");
    if (!stats || std::strcmp(stats, "1") != 0) return;
    const host::FrameStats f = window ? window->frame_stats() : host::FrameStats{};
    std::fprintf(stderr, "frames: %llu presented, %llu uploaded, %llu inputs\n",
                 static_cast<unsigned long long>(f.presented),
                 static_cast<unsigned long long>(f.uploaded),
                 static_cast<unsigned long long>(f.inputs));
    std::fflush(stderr);
}

std::string farewell_box()
{
    const int inner = 77;
    std::string box = "┌" + times("─", inner) + "┐\n";
    for (std::string text : farewell_text()) {
        if (static_cast<int>(text.size()) > inner) text.resize(inner);
        box += "│" + text + std::string(static_cast<size_t>(inner) - text.size(), ' ') + "│\n";
    }
    box += "└" + times("─", inner) + "┘\n";
    return box;
}

void goodbye()
{
    con::textattr(program().start_text.attribute);
    con::clrscr();
    std::fputs(farewell_box().c_str(), stdout);
    std::fflush(stdout);
}

} // namespace drv

#include "driver/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/program_exit.h"
#include "dos/surface.h"
#include "driver/iwad.h"
#include "driver/main_menu.h"
#include "driver/program.h"
#include "kesto_version.h"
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
    return {
        std::string(" KESTO - ") + con::kDescription + " - v" + kesto::kVersion,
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

int number_of(const SelectionNumber& number)
{
    const long n = std::strtol(number.text.c_str(), nullptr, 10);
    return n < 1 ? 0 : n > 999 ? 999 : static_cast<int>(n);
}

bool is_episode(const SelectionNumber& number)
{
    return number.which == SelectionNumber::Episode;
}

// The first -e or -m number outside 1 to the limit given for it; null when
// every one is within.
const SelectionNumber* first_out_of_range(const Command& c, int episode_limit, int map_limit)
{
    for (const SelectionNumber& number : c.numbers) {
        const int n = number_of(number);
        if (n < 1 || n > (is_episode(number) ? episode_limit : map_limit)) return &number;
    }
    return nullptr;
}

// "Map number 12 is not between 1 and 9" on `stream`, then the usage text
// unless `one_line`; status 1.  No WAD takes a number below 1, so that
// refusal names the classic limit.
[[noreturn]] void refuse_number(const SelectionNumber& number, int highest, std::FILE* stream,
                                bool one_line)
{
    if (number_of(number) < 1)
        highest = is_episode(number) ? wad::kClassicEpisodeLimit : wad::kMapsPerEpisode;
    std::fflush(stdout);
    std::fprintf(stream, "%s number %s is not between 1 and %d\n",
                 is_episode(number) ? "Episode" : "Map", number.text.c_str(), highest);
    std::fflush(stream);
    if (one_line) dos::exit_program(1);
    usage_and_die(stream);
}

// The selection the numbers make, the last of each kind counting.
wad::MapId selection_of(const Command& c)
{
    wad::MapId sel;
    for (const SelectionNumber& number : c.numbers)
        (is_episode(number) ? sel.ep : sel.map) = number_of(number) - 1;
    return sel;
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

void usage_and_die(std::FILE* stream)
{
    std::fprintf(stream, "%s\n\n", con::Title.c_str());
    std::fputs(usage_lines().c_str(), stream);
    std::fflush(stream);
    dos::exit_program(1);
}

namespace {

// open_wad, but for tables that cannot be read (and are not a fatal
// failure) when `tables_may_fail`: they are returned, the run goes on.
wad::Status open_and_check(const Command& c, OpenFor purpose, bool tables_may_fail)
{
    Program& p = program();
    const bool batch = purpose != OpenFor::Menu;
    const bool one_line = purpose == OpenFor::Script;
    // The classic -d and -p said what is wrong with the WAD on standard
    // output, as the interactive start-up does.
    const bool classic_stream = purpose != OpenFor::Script && p.classic;
    std::FILE* const stream = batch && !classic_stream ? stderr : stdout;
    // A WAD opened starts with no lump marked as edited.
    p.view.doc.history = doc::History{};
    // Without the WAD's own limits, the numbers are held to the classic ones.
    const auto classic_numbers = [&] {
        const int episodes = wad::kClassicEpisodeLimit, maps = wad::kMapsPerEpisode;
        if (const SelectionNumber* bad = first_out_of_range(c, episodes, maps))
            refuse_number(*bad, is_episode(*bad) ? episodes : maps, stream, one_line);
    };

    const bool only_reads = purpose == OpenFor::ClassicDump || purpose == OpenFor::Script;
    if (const wad::Status opened = p.wad.open_file(c.wadname, only_reads); !opened) {
        classic_numbers();
        // The interactive start-up has its version by now.
        if (!batch) con::set_version();
        std::fprintf(stream, "%s\n", opened.error().c_str());
        std::fflush(stream);
        if (one_line) dos::exit_program(1);
        usage_and_die(stream);
    }
    // The interactive program says the notice over its first menu; a run
    // that ends before it says it here.
    if (batch) say_open_notice();
    if (wad::Status read = p.wad.read_tables(); !read) {
        // An empty file is named, as --textconv names it; the classic text
        // named no file.
        if (!p.classic && p.wad.file().size() == 0)
            read = wad::Status::failure(p.wad.basename() + " is an empty file");
        if (!batch) say_open_notice();
        classic_numbers();
        if (tables_may_fail && !read.is_fatal()) return read;
        if (batch && !classic_stream) end_batch_with(read);
        // The classic program ended with status 0 on a file that is no WAD.
        if (p.classic && read.kind() == fileio::ErrorKind::not_a_wad) {
            std::printf("%s\n", read.error().c_str());
            std::fflush(stdout);
            dos::exit_program(0);
        }
        end_with(read);
    }
    const int episodes = p.wad.episode_limit(), maps = p.wad.map_limit();
    if (const SelectionNumber* bad = first_out_of_range(c, episodes, maps)) {
        if (!batch) say_open_notice();
        refuse_number(*bad, is_episode(*bad) ? episodes : maps, stream, one_line);
    }
    // A start on E1M1 (or MAP01) where the WAD has none starts on the first
    // map it holds instead, so that a PWAD with only E2M4 or MAP07 opens on
    // that map.
    p.selection = p.wad.starting_map(selection_of(c));
    // The interactive program says it over its first menu.
    if (batch && !p.wad.maps_notice().empty())
        std::fprintf(stderr, "%s\n", p.wad.maps_notice().c_str());
    return {};
}

} // namespace

void open_wad(const Command& c, OpenFor purpose)
{
    // Only tables allowed to fail come back as a failure.
    (void)open_and_check(c, purpose, false);
    open_iwad(c, purpose != OpenFor::Menu);
}

wad::Status open_wad_for_textconv(const Command& c)
{
    return open_and_check(c, OpenFor::Script, true);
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

void init(const Command& command, const host::HostFactory& make_host,
          std::unique_ptr<host::Host>& window)
{
    con::gettextinfo(&program().start_text);
    con::textmode(con::C80);
    con::_setcursortype(con::SOLIDCURSOR);
    // The WAD first: a missing or bad file is reported without a window.
    // A number refused shows the usage text as the command line's other
    // refusals do, before the version is set.
    open_wad(command, OpenFor::Menu);
    con::set_version();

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
    window->set_title(menu_window_title());

    open_grafix();
    bgi::restorecrtmode();
}

void report_frames(const host::Host* window)
{
    if (!program().environment.frame_stats) return;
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

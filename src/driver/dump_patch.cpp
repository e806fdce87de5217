// The dump and patch commands: the main menu's D and P prompts and the -d
// and -p batch modes.  The format itself is src/patch's business; here are
// the prompts, the file names, the messages and the exit statuses.
#include "driver/dump_patch.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "dos/console.h"
#include "dos/program_exit.h"
#include "driver/main_menu.h"
#include "driver/startup.h"
#include "patch/patch.h"
#include "toolkit/identity.h"
#include "toolkit/msgout.h"
#include "wad/mapdata.h"

namespace drv {

std::string fname = "things.pat";

namespace {

struct FileCloser {
    void operator()(std::FILE* fp) const { std::fclose(fp); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The blanks that erase a file-name prompt.
const char* const kBlank39 = "                                       ";

// Reads a line at the cursor into inputline and takes its first
// blank-delimited word into fname; a line without one keeps the name last
// used.  Then erases the prompt.  False when the window was closed instead.
bool read_file_name()
{
    if (!con::read_line(inputline, 39)) return false;
    const size_t start = inputline.find_first_not_of(" \t");
    if (start != std::string::npos) {
        const size_t end = inputline.find_first_of(" \t", start);
        fname = inputline.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    con::gotoxy(20, 20);
    con::cprintf("%s", kBlank39);
    return true;
}

std::string format_message(const char* fmt, const std::string& name)
{
    char text[256];
    std::snprintf(text, sizeof text, fmt, name.c_str());
    return text;
}

// Closes a dump file; false when anything written to it was lost.
bool close_dump(File fp)
{
    const bool failed = std::ferror(fp.get()) != 0;
    return std::fclose(fp.release()) == 0 && !failed;
}

} // namespace

int dump_code(const char* descr)
{
    struct Word {
        const char* word;
        int code;
    };
    static constexpr Word kWords[] = {
        {"THI", wad::MAPLUMP_THINGS}, {"LIN", wad::MAPLUMP_LINES}, {"SID", wad::MAPLUMP_SIDES},
        {"VER", wad::MAPLUMP_VERTS},  {"SEG", wad::MAPLUMP_SEGS},  {"SSE", wad::MAPLUMP_SSECTS},
        {"NOD", wad::MAPLUMP_NODES},  {"SEC", wad::MAPLUMP_SECTS}, {"ALL", wad::MAPLUMP_ALL},
    };
    if (!descr || !descr[0] || !descr[1] || !descr[2]) return wad::MAPLUMP_ALL;
    for (const Word& w : kWords) {
        int i = 0;
        while (i < 3 && std::toupper(static_cast<unsigned char>(descr[i])) == w.word[i]) ++i;
        if (i == 3) return w.code;
    }
    return wad::MAPLUMP_ALL;
}

int dump_key_code(int scan)
{
    switch (scan) {
    case 20: return wad::MAPLUMP_THINGS; // T
    case 38: return wad::MAPLUMP_LINES;  // L
    case 23: return wad::MAPLUMP_SIDES;  // I
    case 47: return wad::MAPLUMP_VERTS;  // V
    case 34: return wad::MAPLUMP_SEGS;   // G
    case 31: return wad::MAPLUMP_SSECTS; // S
    case 49: return wad::MAPLUMP_NODES;  // N
    case 46: return wad::MAPLUMP_SECTS;  // C
    default: return wad::MAPLUMP_ALL;    // A and every other key
    }
}

void dump_prompt()
{
    if (!wad::current_map_present()) {
        con::msgout(20, 20, wad::absent_map_message().c_str());
        return;
    }
    con::gotoxy(5, 20);
    con::cprintf("Things, Lines, sIdes, Verts, seGs, Ssects, Nodes, seCtors, or All:");
    const int key = con::bioskey(0);
    con::gotoxy(1, 20);
    con::cprintf("%s", blank80);
    if (con::quit_requested()) return;
    const int code = dump_key_code((key >> 8) & 0xff);

    con::gotoxy(20, 20);
    con::cprintf("What filename to use: ");
    if (!read_file_name()) return;

    File fp(std::fopen(fname.c_str(), "a"));
    if (!fp) {
        con::msgout(20, 20, format_message("Error opening %s as an output file\n", fname).c_str());
        return;
    }
    if (const std::string failed = wad::wadread(code); !failed.empty()) {
        con::msgout(20, 20, failed.c_str());
        return;
    }
    patch::patchwrite(fp.get(), code);
    wad::freetype(code);
    if (!close_dump(std::move(fp)))
        con::msgout(20, 20, format_message("Error writing %s", fname).c_str());
}

void patch_prompt()
{
    con::gotoxy(20, 20);
    con::cprintf("Enter name of patch file:                ");
    con::gotoxy(con::wherex() - 15, con::wherey());
    if (!read_file_name()) return;

    File fp(std::fopen(fname.c_str(), "r"));
    if (!fp) {
        con::msgout(20, 20, format_message("Error opening %s as a patch file\n", fname).c_str());
        return;
    }
    // The patch starts from episode 1, map 1; its block headers then move
    // the selection to the map each block names.
    wad::ep = 0;
    wad::map = 0;
    patch::dopatch(fp.get(), 0);
}

void batch_dump(const char* descr, const char* file)
{
    // A dump only reads the WAD, but the user still hears once that it
    // cannot be changed.
    open_wad(true);
    con::set_version();
    const int code = dump_code(descr);
    if (!wad::current_map_present()) {
        std::fprintf(stderr, "%s\n", wad::absent_map_message().c_str());
        dos::exit_program(1);
    }
    File fp(std::fopen(file, "a"));
    if (!fp) {
        std::fprintf(stderr, "Error opening %s as an output file\n", file);
        dos::exit_program(1);
    }
    if (const std::string failed = wad::wadread(code); !failed.empty()) {
        std::fprintf(stderr, "%s\n", failed.c_str());
        dos::exit_program(1);
    }
    patch::patchwrite(fp.get(), code);
    wad::freetype(code);
    if (!close_dump(std::move(fp))) {
        std::fprintf(stderr, "Error writing %s\n", file);
        dos::exit_program(1);
    }
    dos::exit_program(0);
}

void batch_patch(const char* file)
{
    open_wad(false);
    fname = file;
    File fp(std::fopen(file, "r"));
    if (!fp) {
        std::fprintf(stderr, "Error opening %s as a patch file\n", file);
        dos::exit_program(1);
    }
    const bool applied = patch::dopatch(fp.get(), 1);
    fp.reset();
    dos::exit_program(applied ? 0 : 1);
}

void reset_dump_patch()
{
    fname = "things.pat";
}

} // namespace drv

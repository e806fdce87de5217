// The dump and patch commands: the main menu's D and P prompts and the -d
// and -p batch modes.  The format itself is src/patch's business; here are
// the prompts, the file names, the messages and the exit statuses.
#include "driver/dump_patch.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dos/console.h"
#include "dos/program_exit.h"
#include "driver/main_menu.h"
#include "driver/patch_reports.h"
#include "driver/program.h"
#include "driver/script_modes.h"
#include "driver/startup.h"
#include "kesto_version.h"
#include "patch/patch.h"
#include "toolkit/identity.h"
#include "toolkit/message.h"

namespace drv {

namespace {

struct FileCloser {
    void operator()(std::FILE* fp) const { std::fclose(fp); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The blanks that erase a file-name prompt.
const char* const kBlank39 = "                                       ";

// A typed file name may be a long absolute path; the bound only stops a
// key held down from growing the line without end.
constexpr size_t kMaxLineChars = 4096;
// The longest line the prompts took before they scrolled; their 39 blanks
// erase such a line as far as they always did.
constexpr size_t kClassicLineChars = 39;

// The cells from the cursor to the end of its row: the input field of a
// file-name prompt, which scrolls when the name is longer.
int cells_to_row_end()
{
    con::text_info ti{};
    con::gettextinfo(&ti);
    return ti.screenwidth - ti.curx + 1;
}

void lump_type_question()
{
    con::gotoxy(5, 20);
    con::cprintf("Things, Lines, sIdes, Verts, seGs, Ssects, Nodes, seCtors, or All:");
}

void dump_name_prompt()
{
    con::gotoxy(con::kMessageCol, con::kMessageRow);
    con::cprintf("What filename to use: ");
}

// Typing starts one blank after the colon.
void patch_name_prompt()
{
    con::gotoxy(con::kMessageCol, con::kMessageRow);
    con::cprintf("Enter name of patch file:                ");
    con::gotoxy(con::wherex() - 15, con::wherey());
}

// Shows a file-name prompt (`prompt` writes it and leaves the cursor where
// the name goes), reads a line there into inputline and takes its first
// blank-delimited word into fname; a line without one keeps the name last
// used.  Then erases the prompt.  False when the window was closed instead.
// A break while the name is typed brings the menu and the prompt back.
bool read_file_name(void (*prompt)())
{
    std::string& inputline = program().inputline;
    std::string& fname = program().fname;
    prompt();
    const auto redraw = [prompt] {
        draw_menu();
        prompt();
    };
    if (!con::read_line(inputline, kMaxLineChars, cells_to_row_end(), redraw)) return false;
    const size_t start = inputline.find_first_not_of(" \t");
    if (start != std::string::npos) {
        const size_t end = inputline.find_first_of(" \t", start);
        fname = inputline.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    con::gotoxy(con::kMessageCol, con::kMessageRow);
    con::cprintf("%s", kBlank39);
    if (inputline.size() > kClassicLineChars) {
        // A line longer than the prompt ever took has reached the row's
        // end: the rest of it goes too, the cursor stays after the blanks.
        const int col = con::wherex();
        con::cprintf("%s", std::string(static_cast<size_t>(cells_to_row_end()), ' ').c_str());
        con::gotoxy(col, con::kMessageRow);
    }
    return true;
}

// A message with the file's name in place of its %s; the name may be of
// any length.
std::string format_message(std::string fmt, const std::string& name)
{
    return fmt.replace(fmt.find("%s"), 2, name);
}

// The patch file open for reading, or what to say instead (a line without
// its newline).
struct PatchFile {
    File fp;
    std::string error;
};

PatchFile cannot_read(const std::string& name, int error)
{
    return {nullptr, "Cannot read " + name + ": " + std::strerror(error)};
}

// A name that leads to no file keeps the message users know; a file that
// is there but cannot be read (a directory, one without read permission,
// a device that fails) is named with the system's reason.  A directory
// opens for reading and fails only at the first read, so that read is
// tried here, before anything of the patch is applied.
PatchFile open_patch_file(const std::string& name)
{
    errno = 0;
    File fp(std::fopen(name.c_str(), "r"));
    if (!fp) {
        if (errno != 0 && errno != ENOENT && errno != ENOTDIR) return cannot_read(name, errno);
        return {nullptr, format_message("Error opening %s as a patch file", name)};
    }
    const int first = std::getc(fp.get());
    if (first == EOF && std::ferror(fp.get())) return cannot_read(name, errno);
    if (first != EOF) std::ungetc(first, fp.get());
    return {std::move(fp), {}};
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
    Program& p = program();
    if (!map_at_hand()) return;
    lump_type_question();
    const int key = key_over_menu(lump_type_question);
    con::gotoxy(1, 20);
    con::cprintf("%s", kBlankLine);
    if (con::quit_requested()) return;
    const int code = dump_key_code((key >> 8) & 0xff);

    if (!read_file_name(dump_name_prompt)) return;

    File fp(std::fopen(p.fname.c_str(), "a"));
    if (!fp) {
        con::show_message(format_message("Error opening %s as an output file\n", p.fname));
        return;
    }
    wad::Result<wad::Map> loaded = p.wad.load(p.selection, code);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_with(loaded.status());
        con::show_message(loaded.error());
        return;
    }
    patch::patchwrite(fp.get(), *loaded, code, kesto::kVersion, MenuReport());
    if (!close_dump(std::move(fp))) con::show_message(format_message("Error writing %s", p.fname));
}

void patch_prompt()
{
    Program& p = program();
    if (!read_file_name(patch_name_prompt)) return;

    PatchFile patch_file = open_patch_file(p.fname);
    if (!patch_file.fp) {
        con::show_message(patch_file.error + "\n");
        return;
    }
    File& fp = patch_file.fp;
    // The patch starts from episode 1, map 1 (MAP01); its block headers then
    // move the selection to the map each block names.
    p.selection = p.wad.map_id(0, 0);
    const MenuReport report;
    const wad::Result<bool> applied = patch::dopatch(fp.get(), p.wad, p.selection, report);
    if (!applied) end_with(applied.status());
    report.finish();
}

void batch_dump(const Command& command)
{
    if (command.all_maps) batch_dump_all(command);
    // A dump only reads the WAD: whether it could be saved is no concern
    // of it, so nothing is said of that.
    open_wad(command, OpenFor::ClassicDump);
    con::set_version();
    const char* const descr = command.descriptor.c_str();
    const char* const file = command.file.c_str();
    Program& p = program();
    const int code = dump_code(descr);
    if (!p.wad.present(p.selection)) {
        std::fprintf(stderr, "%s\n", p.wad.absent_map_message(p.selection).c_str());
        dos::exit_program(1);
    }
    // "-" is standard output, which then holds the dump alone.
    const bool to_stdout = std::strcmp(file, "-") == 0;
    File fp(to_stdout ? nullptr : std::fopen(file, "a"));
    if (!to_stdout && !fp) {
        std::fprintf(stderr, "Error opening %s as an output file\n", file);
        dos::exit_program(1);
    }
    wad::Result<wad::Map> loaded = p.wad.load(p.selection, code);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_batch_with(loaded.status());
        std::fprintf(stderr, "%s\n", loaded.error().c_str());
        dos::exit_program(1);
    }
    patch::patchwrite(to_stdout ? stdout : fp.get(), *loaded, code, kesto::kVersion,
                      ErrorStreamReport());
    if (to_stdout ? std::fflush(stdout) != 0 || std::ferror(stdout) != 0
                  : !close_dump(std::move(fp))) {
        std::fprintf(stderr, "Error writing %s\n", file);
        dos::exit_program(1);
    }
    dos::exit_program(0);
}

void batch_patch(const Command& command)
{
    open_wad(command, OpenFor::ClassicBatch);
    Program& p = program();
    const char* const file = command.file.c_str();
    if (p.wad.in_use_elsewhere()) {
        // Its saves would be lost under the other program's, or its under ours.
        std::fprintf(stderr, "%s\n", p.wad.read_only_message().c_str());
        dos::exit_program(1);
    }
    p.fname = file;
    PatchFile patch_file = open_patch_file(file);
    if (!patch_file.fp) {
        std::fprintf(stderr, "%s\n", patch_file.error.c_str());
        dos::exit_program(1);
    }
    File& fp = patch_file.fp;
    const wad::Result<bool> applied =
        patch::dopatch(fp.get(), p.wad, p.selection, ErrorStreamReport());
    fp.reset();
    if (!applied) end_batch_with(applied.status());
    dos::exit_program(*applied ? 0 : 1);
}

} // namespace drv

#include "driver/script_modes.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dos/program_exit.h"
#include "driver/dump_patch.h"
#include "driver/every_map.h"
#include "driver/file_facts.h"
#include "driver/listings.h"
#include "driver/long_options.h"
#include "driver/main_menu.h"
#include "driver/patch_reports.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "kesto_version.h"
#include "patch/patch.h"
#include "picture/picture.h"
#include "toolkit/identity.h"
#include "wad/lump_codes.h"

namespace drv {

namespace {

[[noreturn]] void fail(const std::string& line)
{
    end_batch_with(line);
}

// Standard output holds what the mode wrote, or the mode fails.
[[noreturn]] void finish_output()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("Error writing standard output");
    dos::exit_program(0);
}

void write_out(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void need_selected_map()
{
    const Program& p = program();
    if (!p.wad.present(p.selection)) fail(p.wad.absent_map_message(p.selection));
}

// Text gathered in memory, so that a mode writes all of it or nothing.
class MemoryText {
public:
    MemoryText()
    {
        fp_ = open_memstream(&buffer_, &size_);
        if (!fp_) fail("Not enough memory for the dump");
    }
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;
    ~MemoryText()
    {
        if (fp_) std::fclose(fp_);
        std::free(buffer_);
    }
    std::FILE* stream() const { return fp_; }
    std::string take()
    {
        const bool written = std::fclose(fp_) == 0;
        fp_ = nullptr;
        if (!written) fail("Not enough memory for the dump");
        return buffer_ ? std::string(buffer_, size_) : std::string();
    }

private:
    std::FILE* fp_ = nullptr;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};

// The text of a mode over every map, and how the run over them went.
struct EveryMapText {
    std::string text;
    EveryMap outcome;
};

// The patch text of lump type `code` of every map in the WAD's map table
// that can be used, made whole before anything is written; the others are
// said on the error stream.
EveryMapText dump_every_map(int code)
{
    const Program& p = program();
    MemoryText text;
    const EveryMap outcome =
        for_every_map(p.wad, lumps_of_type(code), [&](const wad::FoundMap&, const wad::Map& m) {
            patch::patchwrite(text.stream(), m, code, kesto::kVersion, ErrorStreamReport());
        });
    return {text.take(), outcome};
}

// The comment line that names a block for git's hunk headers ("# MAP01
// THINGS"), and two blank lines: git names a hunk by the last such line
// above its first line of context, three lines before the change, so a
// change of the block's first record still finds its own block's name
// above the header line and the blank ones.
std::string block_comment(const wad::FoundMap& found, int code)
{
    return "# " + found.name + " " + wad::kLumpName[code] + "\n\n\n";
}

// The whole-WAD text for git diff, written to standard output as it is
// made (through the dump's own bounded chunk, so the memory is that of one
// map whatever the WAD's size): every record lump of every map, each block
// after a comment line naming its map and lump, and a comment line for each
// map that cannot be used.  Still a patch file that -p applies.  The
// comment lines of maps skipped before the first usable one wait for it:
// when no map can be used the output is only the line saying what the WAD
// holds.
EveryMap write_textconv_text()
{
    const Program& p = program();
    std::vector<std::string> waiting; // comment lines before the first usable map
    bool any_used = false;
    const auto use = [&](const wad::FoundMap& found, const wad::Map& m) {
        if (!any_used) {
            for (const std::string& line : waiting) write_out(line);
            waiting.clear();
            any_used = true;
        }
        for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_SECTS; ++code) {
            // A map not built yet has no node lumps to write, as -d all
            // writes none: an empty block would be refused by -p.
            if (!m.loaded[static_cast<size_t>(code)]) continue;
            write_out(block_comment(found, code));
            patch::patchwrite(stdout, m, code, kesto::kVersion, ErrorStreamReport());
        }
    };
    // The diff shows a map that became unusable as that, not only as its
    // records gone.
    const auto skipped = [&](const wad::FoundMap&, const std::string& why) {
        const std::string line = "# " + why + "\n";
        if (any_used)
            write_out(line);
        else
            waiting.push_back(line);
    };
    return for_every_map(p.wad, lumps_of_type(wad::MAPLUMP_ALL), use, skipped);
}

// Each map's lumps are freed before the next one's are read: kept by the
// allocator instead of given back to the system, the next map reuses their
// pages rather than faulting in fresh zeroed ones (a fifth of the run's
// time on freedoom2.wad).  Memory stays that of the largest map.
void keep_freed_memory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// What the run's WAD is when --textconv has no map text of it to show.
std::string what_the_maps_are()
{
    const wad::Wad& w = program().wad;
    const std::string name = w.basename();
    if (w.maps().empty()) return w.absent_map_message({});
    const auto all = [&](wad::MapFormat format) {
        return std::all_of(w.maps().begin(), w.maps().end(),
                           [&](const wad::FoundMap& m) { return m.format == format; });
    };
    if (all(wad::MapFormat::Udmf)) return name + " holds only UDMF maps, which KESTO does not edit";
    if (all(wad::MapFormat::Hexen))
        return name + " holds only Hexen maps, which KESTO does not edit";
    return name + " holds no map that KESTO can read";
}

// What a file is that opened but whose WAD tables could not be read; a
// failure to read it at all ends the mode with status 1.
std::string what_the_file_is()
{
    const wad::Wad& w = program().wad;
    const std::string name = w.basename();
    const uint64_t size = w.file().size();
    if (size == 0) return name + " is an empty file";
    char ident[4] = {};
    const size_t n = size < sizeof ident ? static_cast<size_t>(size) : sizeof ident;
    if (const wad::Status read = w.file().read_at(0, ident, n); !read) fail(read.error());
    const bool wad_ident = n == sizeof ident && (std::memcmp(ident, "IWAD", 4) == 0 ||
                                                 std::memcmp(ident, "PWAD", 4) == 0);
    // The size and checksum tell two versions apart, so that git diff shows
    // that such a file changed.
    const wad::Result<std::string> facts = size_and_checksum(w.file());
    if (!facts) fail(facts.error());
    if (!wad_ident || size < sizeof(wad::WadHeader)) return name + " is not a WAD file " + *facts;
    return name + " is a WAD file whose directory cannot be read " + *facts;
}

} // namespace

void show_help()
{
    con::set_version();
    std::printf("%s\n\n", con::Title.c_str());
    // The classic usage text without its title, then the long options.
    std::fputs(usage_lines().c_str(), stdout);
    std::fputs(long_usage().c_str(), stdout);
    finish_output();
}

void show_version()
{
    std::printf("kesto %s\n", kesto::kVersion);
    finish_output();
}

void batch_dump_all(const Command& command)
{
    open_wad(command, OpenFor::ClassicDump);
    con::set_version();
    const char* const file = command.file.c_str();
    const wad::Wad& w = program().wad;
    if (w.maps().empty()) fail(w.absent_map_message({}));
    const auto [text, outcome] = dump_every_map(dump_code(command.descriptor.c_str()));
    // The maps that could be used are written all the same; the status
    // says that the run was incomplete.
    const int status = outcome.complete() ? 0 : 1;
    if (std::strcmp(file, "-") == 0) {
        write_out(text);
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("Error writing standard output");
        dos::exit_program(status);
    }
    std::FILE* fp = std::fopen(file, "a");
    if (!fp) fail(std::string("Error opening ") + file + " as an output file");
    const bool written = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    if (std::fclose(fp) != 0 || !written) fail(std::string("Error writing ") + file);
    dos::exit_program(status);
}

void batch_textconv(const Command& command)
{
    // Its job is to let git diff go on: whatever the file holds, it is said
    // on standard output with status 0.
    if (const wad::Status tables = open_wad_for_textconv(command); !tables) {
        write_out(what_the_file_is() + "\n");
        finish_output();
    }
    con::set_version();
    keep_freed_memory();
    if (write_textconv_text().used == 0) write_out(what_the_maps_are() + "\n");
    finish_output();
}

void batch_picture(const Command& command)
{
    open_wad(command, OpenFor::Script);
    need_selected_map();
    Program& p = program();
    wad::Result<wad::Map> loaded = p.wad.load_map(p.selection);
    if (!loaded) fail(loaded.error());
    const wad::Map& map = *loaded;
    const pic::Layout layout = pic::full_view_layout(map, command.picture_size);
    const std::string& file = command.file;
    // "-" is standard output, as for -d: the picture is written there as it
    // is made; a failure before its first byte leaves standard output empty.
    const bool to_stdout = file == "-";
    const std::string title = p.wad.basename() + " " + p.wad.at(p.selection)->name;
    wad::Status written;
    try {
        if (command.picture == Picture::Png) {
            const pc::Framebuffer picture = pic::draw_picture(map, layout);
            if (to_stdout) {
                if (!pic::put_png(stdout, picture)) fail("Error writing standard output");
            } else {
                written = pic::write_png(file, picture, p.wad.permission_bits());
            }
        } else if (to_stdout) {
            if (!pic::put_svg(stdout, map, layout, title)) fail("Error writing standard output");
        } else {
            written = pic::write_svg(file, map, layout, title, p.wad.permission_bits());
        }
    } catch (const std::bad_alloc&) {
        fail("Not enough memory for a picture of " + std::to_string(layout.width()) + " x " +
             std::to_string(layout.height()) + " pixels");
    }
    if (to_stdout) finish_output();
    if (!written) fail(written.error());
    dos::exit_program(0);
}

void batch_listing(const Command& command)
{
    open_wad(command, OpenFor::Script);
    const Listing kind = command.listing;
    need_selected_map();
    Program& p = program();
    if (kind == Listing::Lumps) {
        std::string text;
        for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_BLOCKMAP; ++code)
            text += lump_summary_line(code, command.decimal) + "\n";
        for (const std::string& line : other_numbering_lines()) text += line + "\n";
        write_out(text);
        finish_output();
    }
    wad::Result<wad::Map> loaded = p.wad.load(p.selection, wad::MAPLUMP_THINGS);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_batch_with(loaded.status());
        fail(loaded.error());
    }
    const Numbers numbers = command.decimal ? Numbers::Decimal : Numbers::Hex;
    if (kind == Listing::Things)
        write_thing_list(*loaded, stdout, numbers);
    else
        write_thing_census(*loaded, stdout, numbers);
    finish_output();
}

} // namespace drv

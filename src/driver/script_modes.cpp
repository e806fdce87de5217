#include "driver/script_modes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dos/program_exit.h"
#include "driver/dump_patch.h"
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

namespace drv {

namespace {

[[noreturn]] void fail(const std::string& line)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    dos::exit_program(1);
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

// The patch text of lump type `code` of every map in the WAD's map table,
// made whole before anything is written.
std::string dump_every_map(int code)
{
    const Program& p = program();
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* text = open_memstream(&buffer, &size);
    if (!text) fail("Not enough memory for the dump");
    std::string failure;
    for (const wad::FoundMap& found : p.wad.maps()) {
        if (!found.present()) {
            failure = p.wad.absent_map_message(found.id);
            break;
        }
        wad::Result<wad::Map> loaded = p.wad.load(found.id, code);
        if (!loaded) {
            if (loaded.status().is_fatal()) {
                std::fclose(text);
                std::free(buffer);
                end_batch_with(loaded.status());
            }
            failure = loaded.error();
            break;
        }
        patch::patchwrite(text, *loaded, code, kesto::kVersion, ErrorStreamReport());
    }
    const bool written = std::fclose(text) == 0;
    std::string out = buffer ? std::string(buffer, size) : std::string();
    std::free(buffer);
    if (!failure.empty()) fail(failure);
    if (!written) fail("Not enough memory for the dump");
    return out;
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
    note_read_only();
    con::set_version();
    const char* const file = command.file.c_str();
    const std::string text = dump_every_map(dump_code(command.descriptor.c_str()));
    if (std::strcmp(file, "-") == 0) {
        write_out(text);
        finish_output();
    }
    std::FILE* fp = std::fopen(file, "a");
    if (!fp) fail(std::string("Error opening ") + file + " as an output file");
    const bool written = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    if (std::fclose(fp) != 0 || !written) fail(std::string("Error writing ") + file);
    dos::exit_program(0);
}

void batch_textconv(const Command& command)
{
    open_wad(command, OpenFor::Script);
    con::set_version();
    write_out(dump_every_map(wad::MAPLUMP_ALL));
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
    wad::Status written;
    try {
        if (command.picture == Picture::Png) {
            written = pic::write_png(file, pic::draw_picture(map, layout));
        } else {
            const std::string title = p.wad.basename() + " " + p.wad.at(p.selection)->name;
            written = pic::write_svg(file, pic::svg_document(map, layout, title));
        }
    } catch (const std::bad_alloc&) {
        fail("Not enough memory for a picture of " + std::to_string(layout.width()) + " x " +
             std::to_string(layout.height()) + " pixels");
    }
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
            text += lump_summary_line(code) + "\n";
        write_out(text);
        finish_output();
    }
    wad::Result<wad::Map> loaded = p.wad.load(p.selection, wad::MAPLUMP_THINGS);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_batch_with(loaded.status());
        fail(loaded.error());
    }
    write_out(plain_text(kind == Listing::Things ? thing_list_text(*loaded)
                                                 : thing_census_text(*loaded)));
    finish_output();
}

} // namespace drv

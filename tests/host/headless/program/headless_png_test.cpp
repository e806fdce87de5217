/*
 * Saves the emulated screen as PNG and reads it back through libpng to compare size and colours
 * with what the display holds. The reader reports failure as an image of size 0 by 0, so the size
 * must be checked before a pixel is looked up. One test also draws a full text screen through the
 * console calls and, on request, stores it as the documentation's picture.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "dos/console.h"
#include "host/headless/png.h"
#include "support/screen.h"
#include "support/session.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Packs a pixel as 0xRRGGBB, the form the palette entries are compared in. With a width of
    // 640, point (10, 20) starts at byte (20 * 640 + 10) * 3 = 38430. There is no range check, so
    // the point must lie inside the picture.
    uint32_t at(int x, int y) const
    {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

Image read_png(const std::string& path)
{
    png_image image{};
    // libpng refuses a png_image whose version field is not set.
    image.version = PNG_IMAGE_VERSION;
    Image out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // Must come before PNG_IMAGE_SIZE, which works out the buffer from the format: three bytes per
    // pixel here.
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // Width and height are filled in only once the pixels have been read, so a damaged file also
    // comes back as 0 by 0.
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        out.width = static_cast<int>(image.width);
        out.height = static_cast<int>(image.height);
    }
    return out;
}

TEST(Png, WritesWhatTheScreenShows)
{
    pc::Machine m;
    m.display.mode = pc::VideoMode::Graphics;
    m.display.graphics.set(10, 20, 14);
    const std::string path = support::save_snapshot(m, "png_test_graphics");
    ASSERT_FALSE(path.empty());
    const Image img = read_png(path);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    EXPECT_EQ(img.at(10, 20), pc::kEgaPalette[14]);
    EXPECT_EQ(img.at(11, 20), pc::kEgaPalette[0]);

    m.display.mode = pc::VideoMode::Text;
    const std::string text_path = support::save_snapshot(m, "png_test_text");
    // 25 text rows of 16 lines each make 400, against 480 in graphics mode.
    EXPECT_EQ(read_png(text_path).height, 400);
}

TEST(Png, UnwritablePathFails)
{
    pc::Machine m;
    EXPECT_FALSE(host::write_png(m, "/nonexistent-dir/x.png"));
}

// The screenshot in the documentation: a text screen in the menu's colours.
// Set KESTO_UPDATE_DOCS=1 to write it into docs/ of the source tree.
TEST(Png, DocumentationTextScreen)
{
    support::Session s;
    // The console calls below run outside Session::run, so the machine and host have to be
    // installed by hand, and uninstalled at the end.
    host::install(s.machine(), &s.host());
    con::textmode(con::C80);
    con::textbackground(1);
    con::textcolor(7);
    // Clearing fills the screen with the current colours, so the background has to be chosen
    // first.
    con::clrscr();
    con::_setcursortype(con::SOLIDCURSOR);
    con::gotoxy(3, 2);
    con::textcolor(14);
    con::cprintf("KESTO  v0.11   DOOM WAD map viewer and editor");
    con::textcolor(7);
    const char* lines[] = {
        "WAD file: doom.wad",
        "Episode 1  Map 1",
        "",
        "e)  Step the episode",
        "m)  Step the map",
        "v)  View the map",
        "l)  List the things",
        "o)  Count the thing types",
        "d)  Dump lumps to a file",
        "p)  Patch from a file",
        "q)  Quit",
        "",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789",
        "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    };
    int row = 4;
    for (const char* line : lines) {
        con::gotoxy(5, row++);
        // Printed through "%s" because the last line contains a percent sign, which would be taken
        // as a format.
        con::cprintf("%s", line);
    }
    // The 14 lines fill rows 4 to 17 and leave row at 18, so the box takes rows 19 to 21, clear of
    // the prompt on row 23.
    con::gotoxy(5, row + 1);
    con::cprintf("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    con::gotoxy(5, row + 2);
    con::cprintf("\xB3 \xB0\xB1\xB2\xDB   \xB3");
    con::gotoxy(5, row + 3);
    con::cprintf("\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    con::textcolor(14);
    // "Ver: 0.11" is 9 characters and ends at column 78, so the bottom row neither wraps nor
    // scrolls the screen.
    con::gotoxy(70, 25);
    con::cprintf("Ver: %4.2f", 0.11);
    con::gotoxy(5, 23);
    con::textcolor(7);
    con::cprintf("Choice: ");

    const std::string path = support::save_snapshot(s.machine(), "text-screen");
    ASSERT_FALSE(path.empty());
    if (const char* update = std::getenv("KESTO_UPDATE_DOCS"); update && *update == '1') {
        const std::filesystem::path docs = std::filesystem::path(KESTO_SOURCE_DIR) / "docs";
        std::filesystem::create_directories(docs);
        ASSERT_TRUE(host::write_png(s.machine(), (docs / "text-screen.png").string()));
    }
    host::uninstall();
}

} // namespace

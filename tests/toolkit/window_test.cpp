// Pop-up windows: what they cover comes back pixel for pixel, from memory or
// from the temporary image files, which are created safely.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/graphics_fixture.h"
#include "toolkit/markers.h"

namespace kesto_test {
namespace {

namespace fs = std::filesystem;
using tk::close_window;
using tk::open_window;

class WindowTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // A picture under the windows that no window could produce.
        for (int y = 0; y < fb().height; ++y)
            for (int x = 0; x < fb().width; ++x)
                machine.display.graphics.set(x, y, static_cast<uint8_t>((x / 3 + y * 5) % 16));
        picture = fb().pixels;
        for (int vp = 0; vp < 4; ++vp) tk::vp_create(tk::vport, vp);
        tk::vp_switch(1);
    }
    int quit_dialog()
    {
        return open_window(tk::ScrnXmax / 2 - 150, tk::ScrnYmax / 2 - 50, tk::ScrnXmax / 2 + 150,
                           tk::ScrnYmax / 2 + 50, 4);
    }
    std::vector<uint8_t> picture;
};

// The file tests run in a private temporary directory.
class WindowFileTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        char tmpl[] = "/tmp/kesto-window-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        old_dir = fs::current_path();
        fs::current_path(dir);
        tk::window_memory_available = false;
    }
    void TearDown() override
    {
        tk::reset_windows(); // a window left open drops its file here, not elsewhere
        fs::current_path(old_dir);
        fs::remove_all(dir);
        WindowTest::TearDown();
    }
    fs::path dir, old_dir;
};

TEST_F(WindowTest, QuitDialogIsSavedInMemoryAndRestored)
{
    EXPECT_EQ(quit_dialog(), 4);
    const tk::Viewport& v = tk::vport[4];
    EXPECT_EQ(v.sx1, 168);
    EXPECT_EQ(v.sy1, 190);
    EXPECT_EQ(v.sx2, 463);
    EXPECT_EQ(v.sy2, 290);
    EXPECT_EQ(tk::wnddat[0].flags, 1);
    EXPECT_EQ(tk::nwnd, 1);
    // Red inside, white on the slot's edges, untouched outside.
    EXPECT_EQ(pixel(200, 240), 4);
    EXPECT_EQ(pixel(168, 240), 15);
    EXPECT_EQ(pixel(463, 290), 15);
    EXPECT_EQ(pixel(167, 240), picture[240 * 640 + 167]);
    EXPECT_EQ(pixel(464, 240), picture[240 * 640 + 464]);
    EXPECT_EQ(machine.mouse.min_x, 168);
    EXPECT_EQ(machine.mouse.max_y, 290);
    EXPECT_EQ(machine.mouse.x, 315);
    EXPECT_EQ(machine.mouse.y, 240);

    EXPECT_EQ(close_window(4), 1);
    EXPECT_EQ(fb().pixels, picture);
    EXPECT_EQ(tk::nwnd, 0);
    EXPECT_EQ(tk::vport[4].vph, -1);
    EXPECT_EQ(machine.mouse.max_x, 640);
    EXPECT_EQ(machine.mouse.x, 320);
    EXPECT_EQ(machine.mouse.y, 240);
}

TEST_F(WindowTest, OnlyOneWindowAndCloseChecksTheSlot)
{
    EXPECT_EQ(close_window(0), 0) << "no window open";
    ASSERT_EQ(quit_dialog(), 4);
    const std::vector<uint8_t> with_window = fb().pixels;
    const pc::Mouse mouse = machine.mouse;
    EXPECT_EQ(open_window(10, 10, 100, 100, 2), 0);
    EXPECT_EQ(fb().pixels, with_window);
    EXPECT_EQ(machine.mouse.min_x, mouse.min_x);
    EXPECT_EQ(machine.mouse.x, mouse.x);
    EXPECT_EQ(machine.mouse.visibility, mouse.visibility);

    EXPECT_EQ(close_window(3), 0);
    EXPECT_EQ(close_window(-1), 0);
    EXPECT_EQ(tk::nwnd, 1);
    EXPECT_EQ(close_window(0), 1);
    EXPECT_EQ(fb().pixels, picture);
    EXPECT_EQ(machine.mouse.visibility, mouse.visibility);
}

TEST_F(WindowTest, ANewWindowElsewhereDrawsInItsOwnPlace)
{
    ASSERT_EQ(open_window(100, 100, 200, 200, 2), 4);
    ASSERT_EQ(close_window(0), 1);
    // Slot 4 is still current on the surface; the next window must not
    // draw where the last one was.
    ASSERT_EQ(open_window(300, 300, 400, 350, 5), 4);
    EXPECT_EQ(pixel(310, 320), 5);
    EXPECT_EQ(pixel(150, 150), picture[150 * 640 + 150]);
    ASSERT_EQ(close_window(4), 1);
    EXPECT_EQ(fb().pixels, picture);
}

// Corners given right to left and bottom to top cover the same area, and
// that area comes back whole, from memory and from a file.
TEST_F(WindowFileTest, CornersInAnyOrderRestoreWhatTheyCovered)
{
    for (const bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "memory" : "file");
        tk::window_memory_available = memory;
        ASSERT_EQ(open_window(400, 300, 200, 200, 5), 4);
        EXPECT_EQ(pixel(300, 250), 5);
        ASSERT_EQ(close_window(4), 1);
        EXPECT_EQ(fb().pixels, picture);
    }
}

TEST_F(WindowFileTest, WithoutMemoryEachWindowTakesTheNextFile)
{
    ASSERT_EQ(quit_dialog(), 4);
    EXPECT_EQ(tk::wnddat[0].flags, 10);
    ASSERT_TRUE(fs::exists("TMP10.IMG"));
    EXPECT_EQ(fs::file_size("TMP10.IMG"), 101u * (4 + 296));
    struct stat st {};
    ASSERT_EQ(stat("TMP10.IMG", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(close_window(0), 1);
    EXPECT_FALSE(fs::exists("TMP10.IMG"));
    EXPECT_EQ(fb().pixels, picture);

    ASSERT_EQ(quit_dialog(), 4);
    EXPECT_EQ(tk::wnddat[0].flags, 11) << "numbers are never reused";
    EXPECT_TRUE(fs::exists("TMP11.IMG"));
    EXPECT_EQ(close_window(4), 1);
    EXPECT_FALSE(fs::exists("TMP11.IMG"));
    EXPECT_EQ(fb().pixels, picture);
    EXPECT_EQ(tk::fileNumber, 12);
}

TEST_F(WindowFileTest, AWholeScreenWindowGoesToAFileEvenWithMemory)
{
    tk::window_memory_available = true;
    ASSERT_EQ(open_window(0, 0, 639, 479, 1), 4);
    EXPECT_EQ(tk::wnddat[0].flags, 10);
    EXPECT_EQ(close_window(0), 1);
    EXPECT_EQ(fb().pixels, picture);
}

TEST_F(WindowFileTest, ASymlinkInTheWayIsNeverFollowed)
{
    const fs::path target = dir / "precious.txt";
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, "TMP10.IMG");
    const pc::Mouse mouse = machine.mouse;

    EXPECT_EQ(quit_dialog(), 0);
    EXPECT_EQ(tk::nwnd, 0);
    EXPECT_EQ(tk::vport[4].vph, -1);
    EXPECT_EQ(fb().pixels, picture) << "nothing drawn";
    EXPECT_EQ(machine.mouse.visibility, mouse.visibility);
    std::ifstream in(target);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
    EXPECT_TRUE(fs::is_symlink("TMP10.IMG"));

    // With memory the window opens as usual.
    tk::window_memory_available = true;
    EXPECT_EQ(quit_dialog(), 4);
    EXPECT_EQ(tk::wnddat[0].flags, 1);
    EXPECT_EQ(close_window(0), 1);
    EXPECT_EQ(fb().pixels, picture);
}

TEST_F(WindowFileTest, AShortFileRestoresOnlyWholeRows)
{
    ASSERT_EQ(quit_dialog(), 4);
    const int row = 4 + 296;
    fs::resize_file("TMP10.IMG", 40 * row + 17); // 40 whole rows and a piece
    EXPECT_EQ(close_window(0), 1);
    EXPECT_FALSE(fs::exists("TMP10.IMG"));
    for (int y = 190; y < 230; ++y)
        for (int x = 168; x <= 463; ++x)
            ASSERT_EQ(pixel(x, y), picture[y * 640 + x]) << x << "," << y;
    // The rows that could not be read keep the window, not stale data.
    EXPECT_EQ(pixel(200, 230), 4);
    EXPECT_EQ(pixel(200, 289), 4);
}

TEST_F(WindowFileTest, AMissingFileRestoresNothingAndTheWindowStillCloses)
{
    ASSERT_EQ(quit_dialog(), 4);
    fs::remove("TMP10.IMG");
    EXPECT_EQ(close_window(0), 1);
    EXPECT_EQ(tk::nwnd, 0);
    EXPECT_EQ(pixel(200, 240), 4);
}

} // namespace
} // namespace kesto_test

// Pop-up windows: what they cover comes back pixel for pixel, and they never
// leave a file behind.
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

// The tests of what a window leaves in the current folder run in a private
// temporary directory.
class WindowFolderTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        char tmpl[] = "/tmp/kesto-window-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        old_dir = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override
    {
        tk::reset_windows();
        fs::current_path(old_dir);
        fs::remove_all(dir);
        WindowTest::TearDown();
    }
    std::vector<fs::path> folder() const
    {
        std::vector<fs::path> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path());
        return names;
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
// that area comes back whole.
TEST_F(WindowTest, CornersInAnyOrderRestoreWhatTheyCovered)
{
    ASSERT_EQ(open_window(400, 300, 200, 200, 5), 4);
    EXPECT_EQ(pixel(300, 250), 5);
    ASSERT_EQ(close_window(4), 1);
    EXPECT_EQ(fb().pixels, picture);
}

// Every window keeps what it covers in memory, the whole screen too (past
// the 64 KB of one DOS allocation), and the current folder never sees a
// file: neither a new one nor a change to a user's own file under the name
// the classic program used for its saved screens.
TEST_F(WindowFolderTest, NoWindowWritesIntoTheCurrentFolder)
{
    const std::string users_own = "a user's picture, not ours";
    std::ofstream("TMP10.IMG") << users_own;
    const fs::file_time_type written = fs::last_write_time("TMP10.IMG");
    const std::vector<fs::path> before = folder();

    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        int kept; // how the area is held
    };
    const Case cases[] = {
        {"the quit dialog, one block", 168, 190, 463, 290, tk::kSavedWhole},
        {"a whole-screen window, row by row", 0, 0, 639, 479, tk::kSavedByRows},
        {"248 x 256 pixels: just under 64 KB", 0, 0, 255, 255, tk::kSavedWhole},
        {"264 x 256 pixels: just past 64 KB", 0, 0, 264, 255, tk::kSavedByRows},
        {"the next window, after one has closed", 8, 8, 300, 400, tk::kSavedByRows},
        {"and a small one again", 100, 100, 200, 200, tk::kSavedWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(open_window(c.x1, c.y1, c.x2, c.y2, 1), 4);
        EXPECT_EQ(tk::wnddat[0].flags, c.kept);
        EXPECT_EQ(pixel((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2), 1);
        EXPECT_EQ(folder(), before) << "nothing new while the window is open";
        EXPECT_EQ(close_window(0), 1);
        EXPECT_EQ(fb().pixels, picture);
    }
    EXPECT_EQ(folder(), before);
    std::ifstream in("TMP10.IMG");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, users_own);
    EXPECT_EQ(fs::last_write_time("TMP10.IMG"), written);
}

} // namespace
} // namespace kesto_test

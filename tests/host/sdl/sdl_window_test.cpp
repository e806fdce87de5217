// The window host in a real SDL window.  Without a display it uses SDL's
// offscreen video driver; tests/x11/sdl_smoke.sh runs the same tests in an
// X window (SDL_VIDEODRIVER=x11).
#if __has_include(<SDL.h>)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "host/sdl/sdl_bell.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_testing.h"
#include "pc/keymap.h"
#include "pc/machine.h"

namespace {

using host::sdl::Size;

constexpr uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kRed = 0xAA0000, kWhite = 0xFFFFFF;

class SdlWindow : public ::testing::Test {
protected:
    // The video system stays up from the first test to the end of the
    // process, as in the program, which opens one window; the libraries SDL
    // loads for it are then loaded once, not once a test.
    static void SetUpTestSuite()
    {
        // Tests never need a display unless a script asks for one.  The
        // offscreen driver's OpenGL surface keeps its first size, so the
        // software renderer draws there, on a plain memory framebuffer.
        if (!getenv("SDL_VIDEODRIVER")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_RENDER_DRIVER", "software", 0);
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        }
        static const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        (void)video;
    }

    void SetUp() override
    {
        std::string error;
        host_ = host::sdl::open_window(m_, error);
        if (!host_) GTEST_SKIP() << "no SDL window: " << error;
        window_ = host::sdl::window_of(*host_);
        ASSERT_NE(window_, nullptr);
        settle();
    }

    // A real X server reports the new window's mapping and focus a little
    // later; take those in before a test adds events of its own.
    void settle()
    {
        int quiet = 0;
        for (int i = 0; i < 50 && quiet < 5; ++i) {
            SDL_PumpEvents();
            quiet = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0
                        ? 0
                        : quiet + 1;
            host_->pump(m_);
            SDL_Delay(10);
        }
    }

    void resize(int w, int h)
    {
        SDL_SetWindowSize(window_, w, h);
        settle();
    }

    // Graphics mode: the left half blue, the right half red, the top-left
    // pixel white.
    void paint_graphics()
    {
        m_.display.mode = pc::VideoMode::Graphics;
        pc::Framebuffer& fb = m_.display.graphics;
        for (int y = 0; y < fb.height; ++y)
            for (int x = 0; x < fb.width; ++x) fb.set(x, y, x < fb.width / 2 ? 1 : 4);
        fb.set(0, 0, 15);
        m_.display.touch();
    }

    uint32_t shown(int x, int y)
    {
        std::vector<uint32_t> pixels;
        Size size;
        EXPECT_TRUE(host::sdl::read_window(*host_, pixels, size));
        if (x >= size.w || y >= size.h) return 0xDEADBEEF;
        return pixels[static_cast<size_t>(y) * size.w + x];
    }

    void push(SDL_Event e)
    {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) e.key.windowID = SDL_GetWindowID(window_);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    void key_down(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod, const char* text = nullptr)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            t.text.windowID = SDL_GetWindowID(window_);
            SDL_strlcpy(t.text.text, text, sizeof t.text.text);
            push(t);
        }
    }

    void window_event(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(window_);
        push(e);
    }

    void motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }

    void button(bool down, uint8_t which, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = which;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    pc::Machine m_;
    std::unique_ptr<host::Host> host_;
    SDL_Window* window_ = nullptr;
};

TEST_F(SdlWindow, OpensAtTheDefaultSizeAndTakesTheTitle)
{
    int w, h;
    SDL_GetWindowSize(window_, &w, &h);
    EXPECT_TRUE((w == 640 && h == 480) || (w == 1280 && h == 960)) << w << "x" << h;
    host_->set_title("KESTO v0.11 \xC4");
    EXPECT_STREQ(SDL_GetWindowTitle(window_), "KESTO v0.11 \xE2\x94\x80");
}

TEST_F(SdlWindow, GraphicsPictureFillsTheLetterbox)
{
    resize(1000, 600); // 4:3 box of 800 x 600 at x = 100
    paint_graphics();
    host_->present(m_);
    EXPECT_EQ(shown(50, 300), kBlack);
    EXPECT_EQ(shown(100, 0), kWhite); // PC pixel (0, 0), 1.25 drawable pixels wide
    EXPECT_EQ(shown(102, 0), kBlue);
    EXPECT_EQ(shown(150, 300), kBlue);
    EXPECT_EQ(shown(499, 300), kBlue);
    EXPECT_EQ(shown(501, 300), kRed);
    EXPECT_EQ(shown(899, 599), kRed);
    EXPECT_EQ(shown(900, 300), kBlack);
}

TEST_F(SdlWindow, TextPictureIsStretchedToFourToThree)
{
    resize(640, 960); // 4:3 box of 640 x 480 at y = 240
    m_.display.mode = pc::VideoMode::Text;
    m_.display.text.cursor_shape = pc::CursorShape::None;
    for (pc::TextCell& c : m_.display.text.cells) c = {' ', 0x40};
    m_.display.text.at(0, 24) = {' ', 0x10}; // bottom-left cell blue
    m_.display.touch();
    host_->present(m_);
    EXPECT_EQ(shown(320, 200), kBlack);
    EXPECT_EQ(shown(320, 241), kRed);
    EXPECT_EQ(shown(0, 719), kBlue); // a 16-line cell is 19.2 window lines
    EXPECT_EQ(shown(0, 701), kBlue);
    EXPECT_EQ(shown(0, 699), kRed);
    EXPECT_EQ(shown(8, 719), kRed);
    EXPECT_EQ(shown(320, 721), kBlack);
}

TEST_F(SdlWindow, RedrawsOnlyWhenTheDisplayOrTheCursorChanged)
{
    resize(640, 480);
    paint_graphics();
    host_->present(m_);
    m_.display.graphics.set(320, 240, 15); // not announced: the old picture stays
    host_->present(m_);
    EXPECT_EQ(shown(320, 240), kRed);
    m_.display.touch();
    host_->present(m_);
    EXPECT_EQ(shown(320, 240), kWhite);

    // The mouse cursor moving is a change of its own.
    m_.mouse.reset();
    m_.mouse.visibility = 0;
    m_.mouse.move_to(600, 400);
    host_->present(m_);
    EXPECT_EQ(shown(601, 401), kBlack); // inside the arrow's black outline
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    m_.mouse.move_to(100, 100);
    host_->present(m_);
    EXPECT_EQ(shown(601, 401), kRed);
    m_.mouse.visibility = -1;
    host_->present(m_);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlWindow, PointerMapsToPcPixelsAndIsConfined)
{
    resize(1280, 960);
    paint_graphics();
    host_->present(m_);
    const uint64_t serial = m_.input_serial;
    motion(641, 479);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.x, 320);
    EXPECT_EQ(m_.mouse.y, 239);
    EXPECT_GT(m_.input_serial, serial);

    // One button change per pump, so that a quick click (press and release
    // in one batch of events) is seen pressed by the next poll.
    button(true, SDL_BUTTON_LEFT, 641, 479);
    button(true, SDL_BUTTON_RIGHT, 641, 479);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.buttons, pc::kButtonLeft);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.buttons, pc::kButtonLeft | pc::kButtonRight);
    button(false, SDL_BUTTON_LEFT, 700, 479);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.buttons, pc::kButtonRight);
    EXPECT_EQ(m_.mouse.x, 350);

    m_.mouse.set_limits(100, 100, 200, 200);
    motion(0, 1000);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.x, 100);
    EXPECT_EQ(m_.mouse.y, 200);

    // Leaving the window forgets held buttons: their release goes elsewhere.
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.buttons, 0);
}

TEST_F(SdlWindow, WarpMovesTheHostPointerWithoutAnEcho)
{
    resize(1280, 960);
    paint_graphics();
    host_->present(m_);
    m_.mouse.move_to(100, 200); // as movemouse does before it warps
    host_->warp_pointer(100, 200);
    host_->pump(m_);
    int wx, wy;
    SDL_GetMouseState(&wx, &wy);
    int px = -1, py = -1;
    ASSERT_TRUE(host::sdl::window_to_pixel(wx, wy, {1280, 960}, {1280, 960}, {640, 480}, px, py));
    EXPECT_EQ(px, 100);
    EXPECT_EQ(py, 200);
    EXPECT_EQ(m_.mouse.x, 100);
    EXPECT_EQ(m_.mouse.y, 200);

    // Confining centres the pointer, then the program places it: neither
    // echo may be taken for the user's move.
    m_.mouse.move_to(320, 240);
    host_->warp_pointer(320, 240);
    m_.mouse.move_to(500, 30);
    host_->warp_pointer(500, 30);
    host_->pump(m_);
    EXPECT_EQ(m_.mouse.x, 500);
    EXPECT_EQ(m_.mouse.y, 30);
}

TEST_F(SdlWindow, KeysBecomeKeystrokesOnce)
{
    key_down(SDL_SCANCODE_A, 'q', KMOD_NONE, "q"); // an AZERTY Q
    key_down(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE);
    host_->pump(m_);
    ASSERT_EQ(m_.keyboard.queue.size(), 2u);
    EXPECT_EQ(m_.keyboard.pop(), 0x1071);
    EXPECT_EQ(m_.keyboard.pop(), 0x48E0);

    // A full buffer drops the new key.
    for (int i = 0; i < 20; ++i) key_down(SDL_SCANCODE_1, '1', KMOD_NONE, "1");
    host_->pump(m_);
    EXPECT_EQ(m_.keyboard.queue.size(), pc::Keyboard::kCapacity);
}

TEST_F(SdlWindow, ShiftStateFollowsTheKeysAndClearsOnFocusLoss)
{
    key_down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    key_down(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_LALT | KMOD_RSHIFT);
    host_->pump(m_);
    EXPECT_EQ(m_.keyboard.shift, pc::kAlt | pc::kShiftRight);
    EXPECT_TRUE(m_.keyboard.queue.empty());
    window_event(SDL_WINDOWEVENT_FOCUS_LOST); // Alt+Tab: the releases go elsewhere
    host_->pump(m_);
    EXPECT_EQ(m_.keyboard.shift, 0);
}

// The desktop's clipboard: what one program puts there, the next reads,
// copy and paste's text whole (a real X server's selection under
// tests/x11/sdl_smoke.sh).
TEST_F(SdlWindow, ClipboardTakesTextAndGivesItBack)
{
    pc::Clipboard* clipboard = host_->clipboard();
    ASSERT_NE(clipboard, nullptr);
    const std::string text =
        "KESTO clipboard: 1 vertex, 0 linedefs, 0 sidedefs, 0 sectors, 0 things\n000 ffc0 0040\n";
    ASSERT_TRUE(clipboard->set_text(text));
    EXPECT_EQ(clipboard->text().value_or(""), text);
    ASSERT_TRUE(clipboard->set_text("another program's"));
    EXPECT_EQ(clipboard->text().value_or(""), "another program's");
}

TEST_F(SdlWindow, BreakKeysAndClosingTheWindow)
{
    key_down(SDL_SCANCODE_C, 'c', KMOD_LCTRL);
    host_->pump(m_);
    EXPECT_TRUE(m_.break_requested);
    EXPECT_TRUE(m_.keyboard.queue.empty());
    m_.break_requested = false;
    key_down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL);
    host_->pump(m_);
    EXPECT_TRUE(m_.break_requested);

    // A program that reads Ctrl+C as a key gets it queued; Ctrl+Break
    // still breaks.
    m_.break_requested = false;
    m_.ctrl_c_breaks = false;
    key_down(SDL_SCANCODE_C, 'c', KMOD_LCTRL);
    host_->pump(m_);
    EXPECT_FALSE(m_.break_requested);
    ASSERT_EQ(m_.keyboard.queue.size(), 1u);
    EXPECT_EQ(m_.keyboard.pop(), 0x2E03);
    key_down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL);
    host_->pump(m_);
    EXPECT_TRUE(m_.break_requested);

    window_event(SDL_WINDOWEVENT_CLOSE);
    host_->pump(m_);
    EXPECT_TRUE(m_.quit_requested);
    ASSERT_EQ(m_.keyboard.queue.size(), 1u);
    EXPECT_EQ(m_.keyboard.peek() >> 8, pc::scan::Esc);
}

// The program's side of one input as the map view meets it: the key is
// taken in, the map drawn with the mouse hidden, the loop's first poll only
// looks, the position readout is printed (the mouse hidden again), and the
// second poll waits.  `change` false draws the same picture again.
struct ProgramStep {
    pc::Machine& m;
    uint8_t colour = 1;
    uint8_t readout = 15;

    template <typename Draw>
    void hidden(Draw draw)
    {
        --m.mouse.visibility;
        m.display.touch();
        draw(m.display.graphics);
        ++m.mouse.visibility;
        m.display.touch();
    }

    void answer(bool change)
    {
        ASSERT_TRUE(host::wait_for_input(-1));
        while (m.keyboard.has_key()) m.keyboard.pop();
        if (change) colour = colour == 1 ? 2 : 1;
        hidden([&](pc::Framebuffer& fb) {
            for (int y = 0; y < fb.height; ++y)
                for (int x = 0; x < fb.width; ++x) fb.set(x, y, colour);
        });
        host::sync();
        if (change) readout = readout == 15 ? 14 : 15;
        hidden([&](pc::Framebuffer& fb) { fb.set(10, 10, readout); });
        EXPECT_FALSE(host::wait_for_input(0));
    }
};

// One input, one frame, and always with the pointer in it: the window is
// presented only when the program waits, after it has drawn everything.
// A picture that came out the same as the one shown is neither sent to the
// graphics system nor presented again.
TEST_F(SdlWindow, PresentsOncePerInputWithTheCursorDrawn)
{
    resize(640, 480);
    paint_graphics();
    m_.mouse.reset();
    m_.mouse.has_cursor = true;
    m_.mouse.visibility = 0;
    m_.mouse.move_to(600, 400);
    host::install(m_, host_.get());
    struct Uninstall {
        ~Uninstall() { host::uninstall(); }
    } uninstall;
    host::wait_for_input(0);
    ProgramStep program{m_};

    constexpr int kKeys = 5;
    for (int i = 0; i < kKeys; ++i) {
        const host::FrameStats before = host_->frame_stats();
        key_down(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE);
        program.answer(true);
        const host::FrameStats after = host_->frame_stats();
        EXPECT_EQ(after.presented - before.presented, 1u) << "key " << i;
        EXPECT_EQ(after.uploaded - before.uploaded, 1u) << "key " << i;
        EXPECT_EQ(after.inputs - before.inputs, 1u) << "key " << i;
        // The arrow's black outline at the pointer, over the new colour.
        EXPECT_EQ(shown(601, 401), kBlack) << "key " << i;
        EXPECT_EQ(shown(300, 300), program.colour == 1 ? kBlue : 0x00AA00) << "key " << i;
    }

    const host::FrameStats before = host_->frame_stats();
    key_down(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE);
    program.answer(false);
    const host::FrameStats after = host_->frame_stats();
    EXPECT_EQ(after.presented, before.presented);
    EXPECT_EQ(after.uploaded, before.uploaded);
    EXPECT_EQ(after.inputs - before.inputs, 1u);

    // The pointer moving is a new picture of its own: one upload, one present.
    motion(200, 200);
    ASSERT_TRUE(host::wait_for_input(-1));
    EXPECT_FALSE(host::wait_for_input(0));
    const host::FrameStats moved = host_->frame_stats();
    EXPECT_EQ(moved.presented - after.presented, 1u);
    EXPECT_EQ(moved.uploaded - after.uploaded, 1u);
    EXPECT_EQ(shown(601, 401), program.colour == 1 ? kBlue : 0x00AA00);
}

// The wait sleeps until its timeout, and a signal handler's wake-up ends it
// at once.  A rescue event keeps a broken wake-up from hanging the test.
TEST_F(SdlWindow, WaitSleepsAndSignalWakesIt)
{
    m_.display.mode = pc::VideoMode::Graphics; // no blinking text cursor
    host_->pump(m_);
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    host_->wait(m_, 60);
    EXPECT_GE(clock::now() - start, std::chrono::milliseconds(50));

    std::atomic<bool> done{false};
    std::thread rescue([&] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
        }
    });
    std::thread signal([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        host::sdl::wake_from_signal();
    });
    start = clock::now();
    host_->wait(m_, -1);
    const auto waited = clock::now() - start;
    done = true;
    signal.join();
    rescue.join();
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    host_->pump(m_);
}

// The tone: 800 Hz, so 96 changes of sign in 60 ms, starting high.
TEST(SdlBell, ToneIsASquareWave)
{
    const std::vector<int16_t> tone = host::sdl::square_wave(44100, 800, 60, 1000);
    ASSERT_EQ(tone.size(), 2646u);
    int changes = 0;
    for (size_t i = 1; i < tone.size(); ++i) {
        ASSERT_TRUE(tone[i] == 1000 || tone[i] == -1000) << i;
        changes += tone[i] != tone[i - 1];
    }
    EXPECT_EQ(tone[0], 1000);
    EXPECT_EQ(tone[27], 1000); // a half period is 27.6 samples
    EXPECT_EQ(tone[28], -1000);
    EXPECT_EQ(changes, 95); // 96 half periods
}

// The audio system is started by the first bell, not by the window, and
// ends with the window.  SDL's dummy audio driver stands in for a sound card.
TEST_F(SdlWindow, BellQueuesAToneOnceItRings)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    host_->beep();
    const host::sdl::BellCounts first = host::sdl::bells_of(*host_);
    EXPECT_EQ(first.tones, 1);
    EXPECT_EQ(first.flashes, 0);
    ASSERT_NE(first.audio_device, 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(first.audio_device), SDL_AUDIO_PLAYING);
    const uint32_t one_tone = 2646 * 2;
    EXPECT_LE(SDL_GetQueuedAudioSize(first.audio_device), one_tone);

    // Bells rung faster than they sound keep at most one more tone waiting.
    for (int i = 0; i < 20; ++i) host_->beep();
    EXPECT_EQ(host::sdl::bells_of(*host_).tones, 21);
    EXPECT_LE(SDL_GetQueuedAudioSize(first.audio_device), 2 * one_tone);

    host_.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_AUDIODRIVER");
}

// Without an audio device the bell flashes the bars and the window's edge,
// and the flash goes out by itself while the program waits.
TEST_F(SdlWindow, BellFlashesWithoutAudio)
{
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    resize(1000, 600); // bars of 100 at the sides
    paint_graphics();
    host_->present(m_);
    host_->beep();
    host::sdl::BellCounts counts = host::sdl::bells_of(*host_);
    EXPECT_EQ(counts.tones, 0);
    EXPECT_EQ(counts.flashes, 1);
    EXPECT_EQ(counts.audio_device, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    host_->present(m_);
    EXPECT_EQ(shown(50, 300), kWhite);
    EXPECT_EQ(shown(300, 1), kWhite) << "the edge over the picture";
    EXPECT_EQ(shown(300, 300), kBlue) << "the picture itself";

    // Waiting as the program does: each wait ends with the flash, even with
    // a long timeout, unless an event of the window's own ended it first.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (shown(50, 300) == kWhite && std::chrono::steady_clock::now() < give_up) {
        host_->pump(m_);
        host_->wait(m_, 1000);
    }
    EXPECT_EQ(shown(50, 300), kBlack);
    EXPECT_EQ(shown(300, 1), kBlue);

    host_->beep(); // the missing device is not looked for again
    EXPECT_EQ(host::sdl::bells_of(*host_).flashes, 2);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
#endif

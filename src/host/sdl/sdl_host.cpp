// The SDL2 window host.  The PC's picture is rendered when the display or
// the mouse cursor changed, sent to a streaming texture only when its pixels
// differ from what the texture holds (the program often touches the display
// without changing it, as hiding and showing the mouse does), and copied to
// the window's letterbox rectangle with nearest-neighbour scaling whenever
// the window needs it (new picture, resize, expose).  Waiting sleeps in
// SDL_WaitEvent, so an idle program uses no processor time.
#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "host/sdl/sdl_bell.h"
#include "host/sdl/sdl_clipboard.h"
#include "host/sdl/sdl_icon.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_logging.h"
#include "host/sdl/sdl_testing.h"
#include "host/sdl/sdl_view.h"
#include "host/sdl/sdl_wakeup.h"
#include "pc/render.h"

namespace host::sdl {

namespace {

constexpr int kNativeWidth = 640;
constexpr int kNativeHeight = 480;

// The visual bell: the window's edge and the bars beside the picture light
// up this long, in the PC's bright white.
constexpr uint64_t kFlashMs = 100;
constexpr uint8_t kFlashGrey = 0xFF;

// What of the mouse shows in the picture: when it changes, the picture does.
struct CursorLook {
    bool visible = false;
    int x = 0, y = 0, hot_x = 0, hot_y = 0;
    std::array<uint16_t, 16> screen_mask{};
    std::array<uint16_t, 16> cursor_mask{};
    bool operator==(const CursorLook&) const = default;
};

CursorLook look_of(const pc::Mouse& mouse)
{
    CursorLook look;
    look.visible = mouse.visible();
    if (look.visible) {
        look.x = mouse.x;
        look.y = mouse.y;
        look.hot_x = mouse.hot_x;
        look.hot_y = mouse.hot_y;
        look.screen_mask = mouse.screen_mask;
        look.cursor_mask = mouse.cursor_mask;
    }
    return look;
}

// The event the signal wake-up posts; any event type would do.
uint32_t wake_event_type()
{
    const uint32_t type = SDL_RegisterEvents(1);
    return type == static_cast<uint32_t>(-1) ? static_cast<uint32_t>(SDL_USEREVENT) : type;
}

int button_bit(uint8_t sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return pc::kButtonLeft;
    case SDL_BUTTON_RIGHT: return pc::kButtonRight;
    case SDL_BUTTON_MIDDLE: return pc::kButtonMiddle;
    default: return 0;
    }
}

class SdlHost final : public Host {
public:
    SdlHost(pc::Machine& m, SDL_Window* window, SDL_Renderer* renderer)
        : machine_(m), window_(window), renderer_(renderer),
          wakeup_(std::make_unique<SignalWakeup>(wake_event_type())), start_ms_(SDL_GetTicks64())
    {
    }

    ~SdlHost() override
    {
        wakeup_.reset(); // no more events posted from its thread
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void present(const pc::Machine& m) override;
    void pump(pc::Machine& m) override;
    void wait(pc::Machine& m, int timeout_ms) override;
    uint64_t now_ms() override { return SDL_GetTicks64() - start_ms_; }
    void warp_pointer(int x, int y) override;
    void set_title(const std::string& title) override
    {
        SDL_SetWindowTitle(window_, utf8_from_cp437(title).c_str());
    }
    void beep() override;
    FrameStats frame_stats() const override { return stats_; }
    pc::Clipboard* clipboard() override { return &clipboard_; }

    SDL_Window* window() const { return window_; }
    bool read_back(std::vector<uint32_t>& pixels, Size& size);
    BellCounts bells() const { return {tones_, flashes_, bell_.device()}; }

private:
    Size window_size() const;
    Size drawable_size() const;
    static Size picture_size(const pc::Machine& m);
    bool render_picture(const pc::Machine& m);
    void draw_window(Size out);
    void show_host_pointer(bool show);
    void draw_flash(Size out, const Rect& box);

    // Returns true when the event changed the buttons.
    bool take_event(pc::Machine& m, const SDL_Event& e);
    bool is_own_warp(int wx, int wy);
    void take_key_down(pc::Machine& m, const SDL_KeyboardEvent& key);
    void take_pointer(pc::Machine& m, int wx, int wy);
    void take_window_event(pc::Machine& m, const SDL_WindowEvent& w);
    void set_shift(pc::Machine& m, uint8_t bits);

    pc::Machine& machine_;
    SdlClipboard clipboard_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    Size texture_size_;
    pc::Picture frame_;
    std::vector<uint32_t> uploaded_; // the pixels the texture holds

    // What the texture holds, and whether the window needs a fresh copy.
    std::optional<uint64_t> shown_serial_;
    CursorLook shown_cursor_;
    bool window_stale_ = true;
    int host_pointer_shown_ = -1; // unknown at first

    // The motion events that our own warps will cause, oldest first: not
    // the user's moves.  The program often warps twice in a row (confine,
    // then place the pointer), so more than one can be on its way.
    std::deque<std::pair<int, int>> warps_pending_;

    std::unique_ptr<SignalWakeup> wakeup_;
    uint64_t start_ms_;

    Bell bell_;
    int tones_ = 0, flashes_ = 0;
    uint64_t flash_until_ = 0; // 0: no flash on
    FrameStats stats_;
};

// ---------------------------------------------------------------- picture

Size SdlHost::window_size() const
{
    Size s;
    SDL_GetWindowSize(window_, &s.w, &s.h);
    return s;
}

Size SdlHost::drawable_size() const
{
    Size s;
    if (SDL_GetRendererOutputSize(renderer_, &s.w, &s.h) != 0) return {};
    return s;
}

// The size of the picture the current mode shows (what pc::render makes).
Size SdlHost::picture_size(const pc::Machine& m)
{
    if (m.display.mode == pc::VideoMode::Graphics)
        return {m.display.graphics.width, m.display.graphics.height};
    return {pc::kTextWidth, pc::kTextHeight};
}

// Renders the PC's picture into the texture, recreating it when the mode
// changed its size.  Returns true when the texture changed.
bool SdlHost::render_picture(const pc::Machine& m)
{
    // The text cursor does not blink: blinking would wake an idle program
    // twice a second to redraw the whole window.
    pc::render(m, frame_, true);
    const int w = frame_.width, h = frame_.height;
    if (w <= 0 || h <= 0) return false;
    if (!texture_ || texture_size_.w != w || texture_size_.h != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        texture_size_ = texture_ ? Size{w, h} : Size{};
        uploaded_.clear();
        if (!texture_) return false;
    } else if (frame_.pixels == uploaded_) {
        return false;
    }
    SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(),
                      w * static_cast<int>(sizeof(uint32_t)));
    ++stats_.uploaded;
    // Every pixel is rendered anew each time, so the buffers can trade places.
    std::swap(frame_.pixels, uploaded_);
    return true;
}

void SdlHost::show_host_pointer(bool show)
{
    if (host_pointer_shown_ == static_cast<int>(show)) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    host_pointer_shown_ = show;
}

void SdlHost::present(const pc::Machine& m)
{
    // The PC's cursor stands in for the host's pointer while it is shown.
    show_host_pointer(!m.mouse.visible());

    if (flash_until_ && now_ms() >= flash_until_) {
        flash_until_ = 0;
        window_stale_ = true;
    }
    const CursorLook cursor = look_of(m.mouse);
    if (shown_serial_ != m.display.serial || !(shown_cursor_ == cursor)) {
        if (render_picture(m)) window_stale_ = true;
        if (!texture_) return;
        shown_serial_ = m.display.serial;
        shown_cursor_ = cursor;
    }
    // A minimised window has nothing to draw on; it is drawn when restored.
    const Size out = drawable_size();
    if (!window_stale_ || out.empty() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
        return;
    draw_window(out);
    SDL_RenderPresent(renderer_);
    ++stats_.presented;
    window_stale_ = false;
}

// The picture in its letterbox, black bars around it.
void SdlHost::draw_window(Size out)
{
    const Rect box = letterbox(out);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    if (flash_until_) draw_flash(out, box);
}

// The bars, and a frame along the window's edge for a window without bars.
void SdlHost::draw_flash(Size out, const Rect& box)
{
    const int t = std::max(2, out.h / 80);
    const int bottom = std::min(out.h - t, box.y + box.h);
    const int right = std::min(out.w - t, box.x + box.w);
    const SDL_Rect parts[] = {
        {0, 0, out.w, std::max(t, box.y)},
        {0, bottom, out.w, out.h - bottom},
        {0, 0, std::max(t, box.x), out.h},
        {right, 0, out.w - right, out.h},
    };
    SDL_SetRenderDrawColor(renderer_, kFlashGrey, kFlashGrey, kFlashGrey, 255);
    SDL_RenderFillRects(renderer_, parts, 4);
}

// ---------------------------------------------------------------- bell

void SdlHost::beep()
{
    if (bell_.ring()) {
        ++tones_;
        return;
    }
    ++flashes_;
    flash_until_ = std::max<uint64_t>(now_ms() + kFlashMs, 1);
    window_stale_ = true;
}

bool SdlHost::read_back(std::vector<uint32_t>& pixels, Size& size)
{
    size = drawable_size();
    if (!texture_ || size.empty()) return false;
    draw_window(size);
    pixels.assign(static_cast<size_t>(size.w) * size.h, 0);
    const int pitch = size.w * static_cast<int>(sizeof(uint32_t));
    const bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), pitch) == 0;
    SDL_RenderPresent(renderer_);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return ok;
}

// ---------------------------------------------------------------- input

void SdlHost::set_shift(pc::Machine& m, uint8_t bits)
{
    if (m.keyboard.shift == bits) return;
    m.keyboard.shift = bits;
    m.input_arrived();
}

void SdlHost::take_key_down(pc::Machine& m, const SDL_KeyboardEvent& key)
{
    KeyInput in{key.keysym.scancode, key.keysym.sym, key.keysym.mod, {}};
    // SDL sends the text a key typed as the event right after its key-down.
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0)
        SDL_PumpEvents();
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        in.text = next.text.text;
    }
    set_shift(m, shift_bits(in.mod));
    const KeyTranslation t = translate_key(in, m.ctrl_c_breaks);
    if (t.kind == KeyTranslation::Kind::Break)
        m.request_break();
    else if (t.kind == KeyTranslation::Kind::Keystroke && m.keyboard.push(t.keystroke))
        m.input_arrived();
}

void SdlHost::take_pointer(pc::Machine& m, int wx, int wy)
{
    int px, py;
    if (!m.mouse.present ||
        !window_to_pixel(wx, wy, window_size(), drawable_size(), picture_size(m), px, py))
        return;
    const int old_x = m.mouse.x, old_y = m.mouse.y;
    m.mouse.move_to(px, py);
    if (m.mouse.x != old_x || m.mouse.y != old_y) m.input_arrived();
}

void SdlHost::take_window_event(pc::Machine& m, const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: m.request_quit(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys released elsewhere (Alt after Alt+Tab) are never reported.
        set_shift(m, 0);
        if (m.mouse.buttons) {
            m.mouse.buttons = 0;
            m.input_arrived();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        set_shift(m, shift_bits(static_cast<uint16_t>(SDL_GetModState())));
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: window_stale_ = true; break;
    default: break;
    }
}

bool SdlHost::is_own_warp(int wx, int wy)
{
    for (auto it = warps_pending_.begin(); it != warps_pending_.end(); ++it) {
        if (*it == std::pair{wx, wy}) {
            warps_pending_.erase(warps_pending_.begin(), it + 1);
            return true;
        }
    }
    return false;
}

bool SdlHost::take_event(pc::Machine& m, const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: m.request_quit(); break;
    case SDL_WINDOWEVENT: take_window_event(m, e.window); break;
    case SDL_KEYDOWN: take_key_down(m, e.key); break;
    case SDL_KEYUP: set_shift(m, shift_bits(e.key.keysym.mod)); break;
    case SDL_TEXTINPUT: {
        // Text without a key-down of its own: an input method composed it.
        const KeyTranslation t =
            translate_text(e.text.text, static_cast<uint16_t>(SDL_GetModState()));
        if (t.kind == KeyTranslation::Kind::Keystroke && m.keyboard.push(t.keystroke))
            m.input_arrived();
        break;
    }
    case SDL_MOUSEMOTION:
        if (!is_own_warp(e.motion.x, e.motion.y)) take_pointer(m, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        take_pointer(m, e.button.x, e.button.y);
        const int bit = button_bit(e.button.button);
        const int buttons =
            e.type == SDL_MOUSEBUTTONDOWN ? (m.mouse.buttons | bit) : (m.mouse.buttons & ~bit);
        if (bit && buttons != m.mouse.buttons) {
            m.mouse.buttons = buttons;
            m.input_arrived();
            return true;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // SDL counts notches away from the user as positive, the mouse
        // driver those toward the user; a flipped wheel reports reversed.
        const int away = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (away != 0 && m.mouse.present) {
            m.mouse.wheel -= away;
            m.input_arrived();
        }
        break;
    }
    default: break; // the wake-up event and the rest only end a wait
    }
    return false;
}

void SdlHost::pump(pc::Machine& m)
{
    const uint64_t before = m.input_serial;
    SDL_PumpEvents();
    SDL_Event e;
    // A press and its release often arrive together (a quick click): the
    // program must see the button down at least once, so events after a
    // button change wait for the next pump.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        if (take_event(m, e)) break;
    stats_.inputs += m.input_serial - before;
}

void SdlHost::wait(pc::Machine& m, int timeout_ms)
{
    // A break from a signal must not wait for the next key.
    if (break_signal_pending()) return;
    if (flash_until_) {
        // The flash ends on time even when nothing else happens.
        const uint64_t now = now_ms();
        const int left = flash_until_ > now ? static_cast<int>(flash_until_ - now) : 0;
        if (timeout_ms >= 0 && timeout_ms <= left) {
            SDL_WaitEventTimeout(nullptr, timeout_ms);
            return;
        }
        if (SDL_WaitEventTimeout(nullptr, left) || break_signal_pending()) return;
        present(m);
        if (timeout_ms >= 0) timeout_ms -= left;
    }
    if (timeout_ms < 0)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, timeout_ms);
}

void SdlHost::warp_pointer(int x, int y)
{
    int wx, wy;
    if (!pixel_to_window(x, y, window_size(), drawable_size(), picture_size(machine_), wx, wy))
        return;
    SDL_WarpMouseInWindow(window_, wx, wy);
    warps_pending_.emplace_back(wx, wy);
    if (warps_pending_.size() > 8) warps_pending_.pop_front(); // a warp that never reported back
}

// ---------------------------------------------------------------- opening

void set_hints()
{
    // Our own SIGINT handler makes Ctrl+C a break; SIGTERM ends the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The close button asks the program to quit; SDL must not add its own
    // quit event to that.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings the window to the front is a click on the map.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The bell's name in a sound server's mixer.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "KESTO");
}

// Without a display SDL falls back to drivers that show nothing (a window
// in memory): the program would then wait for keys nobody can type.  They
// count only when asked for by name.
bool real_display()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && std::string(asked).find(name) != std::string::npos;
}

int initial_scale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        return default_window_scale({usable.w, usable.h});
    return 1;
}

} // namespace

std::unique_ptr<Host> open_window(pc::Machine& m, std::string& error)
{
    quiet_logging();
    set_hints();
    // Counted by SDL: the video system ends with the last window closed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!real_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to show the window on";
        return nullptr;
    }
    const int scale = initial_scale();
    // Hidden until the renderer exists: an OpenGL renderer makes SDL create
    // the window anew, which the user should not see flicker.
    SDL_Window* window = SDL_CreateWindow(
        "KESTO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kNativeWidth * scale,
        kNativeHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kNativeWidth / 4, kNativeHeight / 4);
    set_window_icon(window);
    SDL_ShowWindow(window);
    return std::make_unique<SdlHost>(m, window, renderer);
}

void wake_from_signal()
{
    signal_wakeup();
}

SDL_Window* window_of(Host& h)
{
    auto* sdl = dynamic_cast<SdlHost*>(&h);
    return sdl ? sdl->window() : nullptr;
}

bool read_window(Host& h, std::vector<uint32_t>& pixels, Size& size)
{
    auto* sdl = dynamic_cast<SdlHost*>(&h);
    return sdl && sdl->read_back(pixels, size);
}

BellCounts bells_of(Host& h)
{
    auto* sdl = dynamic_cast<SdlHost*>(&h);
    return sdl ? sdl->bells() : BellCounts{};
}

} // namespace host::sdl

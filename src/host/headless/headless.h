// The scripted host for tests: input comes from a queue the test fills, time
// is virtual, and the screen can be read back as text, pixels or a PNG.
//
// Each pump delivers at most one queued event, so a drag's button down, moves
// and release reach the program in order, one at a time.  When the program
// waits for input and nothing is queued, the test's on-wait callback runs; it
// may look at the screen and queue the next input.  If still nothing is
// queued, the run fails with ScriptExhausted instead of hanging.  A timed wait
// (delay) with nothing queued runs the optional on-delay callback and then
// simply lets the virtual clock jump ahead.
//
//     pc::Machine m;
//     host::HeadlessHost h(m);
//     h.on_wait([](host::HeadlessHost& h) {
//         if (h.screen_contains("Main Menu")) h.key(pc::scan::Q);
//     });
//     host::install(m, &h);
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/host.h"
#include "pc/keymap.h"

namespace host {

// The program waited for input the script does not provide.
class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HeadlessHost : public Host {
public:
    using Callback = std::function<void(HeadlessHost&)>;

    HeadlessHost() = default;
    explicit HeadlessHost(pc::Machine& m) : machine_(&m) {}

    // ---- the script: every call queues one event (type and click queue more)

    // A key with the shift state held while it is pressed (kShift*, kCtrl,
    // kAlt); the shift state stays as bioskey(2) reports it until the next
    // key or shift event.  Modifiers alone change only the shift state.
    void key(uint8_t scan, uint8_t shift = 0);
    void key(const pc::KeyPress& press, uint8_t shift = 0);
    void grey_key(uint8_t scan, uint8_t shift = 0); // the enhanced keyboard's grey keys
    // A raw BIOS keystroke (scan << 8 | character).
    void keystroke(uint16_t code, uint8_t shift = 0);
    // Each character as its key on a US layout; '\r' or '\n' is Enter.
    // Throws std::invalid_argument for a character no key types.
    void type(std::string_view text);
    void set_shift(uint8_t shift);
    void set_num_lock(bool on) { num_lock_ = on; } // applies to keys queued later

    void mouse_move(int x, int y);
    void mouse_down(int buttons = pc::kButtonLeft);
    void mouse_up(int buttons = pc::kButtonLeft);
    void click(int x, int y, int buttons = pc::kButtonLeft); // move, down, up
    void drag(int x1, int y1, int x2, int y2, int buttons = pc::kButtonLeft);
    // The wheel turned by `notches`: negative away from the user (up),
    // positive toward the user (down), as the mouse driver counts them.
    void wheel(int notches);

    void close_window(); // the user closes the window: quit_requested and one Esc
    void press_break();  // Ctrl+Break
    // Nothing happens for `ms` virtual milliseconds (an event of its own).
    void idle(int ms);

    void on_wait(Callback cb) { on_wait_ = std::move(cb); }
    void on_delay(Callback cb) { on_delay_ = std::move(cb); }
    // Waits allowed before the run is failed as a runaway (default 200000).
    void set_wait_limit(uint64_t n) { wait_limit_ = n; }

    size_t pending() const { return events_.size(); }

    // ---- what the program shows (the machine last driven)

    pc::Machine& machine() const;
    void attach(pc::Machine& m) { machine_ = &m; }
    bool text_mode() const { return machine().display.mode == pc::VideoMode::Text; }
    // Rows and columns count from 1, as gotoxy does; rows are 80 characters.
    std::string text_row(int row) const;
    std::string text_screen() const; // 25 rows, '\n' after each
    bool screen_contains(std::string_view text) const;
    uint8_t text_char(int col, int row) const;
    uint8_t text_attr(int col, int row) const;
    // Palette index of the framebuffer at (x, y), 0-based; the mouse cursor
    // is never part of it.
    uint8_t pixel(int x, int y) const;
    const pc::Mouse& mouse() const { return machine().mouse; }

    // Counters: frames presented with something new to show, presents, waits.
    uint64_t frames() const { return frames_; }
    uint64_t presents() const { return presents_; }
    uint64_t waits() const { return waits_; }
    int warp_count() const { return warps_; }
    int last_warp_x() const { return warp_x_; }
    int last_warp_y() const { return warp_y_; }
    const std::string& title() const { return title_; }
    int beeps() const { return beeps_; }

    // ---- Host
    void present(const pc::Machine& m) override;
    void pump(pc::Machine& m) override;
    void wait(pc::Machine& m, int timeout_ms) override;
    uint64_t now_ms() override { return clock_ms_; }
    void warp_pointer(int x, int y) override;
    void set_title(const std::string& title) override { title_ = title; }
    void beep() override { ++beeps_; }
    // The clipboard, kept in memory: a test puts text there or reads it.
    pc::MemoryClipboard* clipboard() override { return &clipboard_; }

private:
    enum class Kind { Key, Shift, Move, Down, Up, Wheel, Quit, Break, Idle };
    struct Event {
        Kind kind;
        int a = 0, b = 0; // key: keystroke, shift; move: x, y; buttons; idle ms
    };

    void queue(Event e) { events_.push_back(e); }
    bool deliverable(const pc::Machine& m) const;
    [[noreturn]] void exhausted(const pc::Machine& m, const char* why) const;

    pc::Machine* machine_ = nullptr;
    std::deque<Event> events_;
    Callback on_wait_, on_delay_;
    bool num_lock_ = false;
    uint64_t clock_ms_ = 0;
    uint64_t frames_ = 0, presents_ = 0, waits_ = 0, wait_limit_ = 200000;
    uint64_t shown_serial_ = ~uint64_t{0};
    int shown_x_ = -1, shown_y_ = -1;
    bool shown_cursor_ = false;
    int warps_ = 0, warp_x_ = 0, warp_y_ = 0, beeps_ = 0;
    std::string title_;
    pc::MemoryClipboard clipboard_;
};

} // namespace host

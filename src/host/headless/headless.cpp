/*
 * Script calls turn keys, mouse actions and pauses into events at the back of one queue, and pump
 * applies the front one to the machine. wait delivers nothing itself: it runs a callback that may
 * queue more, moves the virtual clock on, or throws with a picture of the screen. Both ask
 * deliverable whether the front event can go in now. Both also remember the machine they were
 * given, and the reading functions look at that one.
 */
#include "host/headless/headless.h"

#include <string>

namespace host {

// ---------------------------------------------------------------- script

void HeadlessHost::key(uint8_t scan, uint8_t shift)
{
    key(pc::KeyPress{scan, false, 0}, shift);
}

void HeadlessHost::grey_key(uint8_t scan, uint8_t shift)
{
    key(pc::KeyPress{scan, true, 0}, shift);
}

void HeadlessHost::key(const pc::KeyPress& press, uint8_t shift)
{
    // The keystroke is worked out here, not at delivery, so a later set_num_lock leaves it alone.
    // Code 0 means the press gives no keystroke; only its shift state is queued then.
    const uint16_t code = pc::bios_keystroke(press, shift, num_lock_);
    if (code == 0)
        set_shift(shift);
    else
        keystroke(code, shift);
}

void HeadlessHost::keystroke(uint16_t code, uint8_t shift)
{
    queue({Kind::Key, code, shift});
}

void HeadlessHost::type(std::string_view text)
{
    for (char ch : text) {
        pc::KeyPress press;
        uint8_t shift = 0;
        if (!pc::key_for_char(ch, press, shift))
            throw std::invalid_argument("no key types character " +
                                        std::to_string(static_cast<unsigned char>(ch)));
        key(press, shift);
    }
}

void HeadlessHost::set_shift(uint8_t shift)
{
    queue({Kind::Shift, shift});
}

void HeadlessHost::mouse_move(int x, int y)
{
    queue({Kind::Move, x, y});
}

void HeadlessHost::mouse_down(int buttons)
{
    queue({Kind::Down, buttons});
}

void HeadlessHost::mouse_up(int buttons)
{
    queue({Kind::Up, buttons});
}

void HeadlessHost::click(int x, int y, int buttons)
{
    // Three events need three pumps, so the program can see the button down before it is released.
    mouse_move(x, y);
    mouse_down(buttons);
    mouse_up(buttons);
}

void HeadlessHost::drag(int x1, int y1, int x2, int y2, int buttons)
{
    mouse_move(x1, y1);
    mouse_down(buttons);
    mouse_move(x2, y2);
    mouse_up(buttons);
}

void HeadlessHost::wheel(int notches)
{
    queue({Kind::Wheel, notches});
}

void HeadlessHost::close_window()
{
    queue({Kind::Quit});
}

void HeadlessHost::press_break()
{
    queue({Kind::Break});
}

void HeadlessHost::idle(int ms)
{
    queue({Kind::Idle, ms});
}

// ---------------------------------------------------------------- reading

pc::Machine& HeadlessHost::machine() const
{
    return machine_ ? *machine_ : host::machine();
}

namespace {
void check_cell(int col, int row)
{
    // Cells count from 1 here and from 0 in the display, so (80, 25) passes and is read as at(79,
    // 24).
    if (col < 1 || col > pc::kTextCols || row < 1 || row > pc::kTextRows)
        throw std::out_of_range("text cell (" + std::to_string(col) + ", " + std::to_string(row) +
                                ") is off the 80 x 25 screen");
}
} // namespace

std::string HeadlessHost::text_row(int row) const
{
    check_cell(1, row);
    std::string s;
    for (int col = 1; col <= pc::kTextCols; ++col) s += static_cast<char>(text_char(col, row));
    return s;
}

std::string HeadlessHost::text_screen() const
{
    std::string s;
    for (int row = 1; row <= pc::kTextRows; ++row) s += text_row(row) + '\n';
    return s;
}

bool HeadlessHost::screen_contains(std::string_view text) const
{
    // Each row is searched on its own, so text that runs over from one row to the next is not
    // found.
    for (int row = 1; row <= pc::kTextRows; ++row)
        if (text_row(row).find(text) != std::string::npos) return true;
    return false;
}

uint8_t HeadlessHost::text_char(int col, int row) const
{
    check_cell(col, row);
    return machine().display.text.at(col - 1, row - 1).ch;
}

uint8_t HeadlessHost::text_attr(int col, int row) const
{
    check_cell(col, row);
    return machine().display.text.at(col - 1, row - 1).attr;
}

uint8_t HeadlessHost::pixel(int x, int y) const
{
    const pc::Framebuffer& fb = machine().display.graphics;
    if (!fb.inside(x, y))
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is off the screen");
    return fb.get(x, y);
}

// ---------------------------------------------------------------- Host

void HeadlessHost::present(const pc::Machine& m)
{
    ++presents_;
    // A hidden cursor's position does not count: moving it from 10 to 50 makes no new frame, but
    // showing it afterwards does.
    const bool cursor = m.mouse.visible();
    if (m.display.serial != shown_serial_ || cursor != shown_cursor_ ||
        (cursor && (m.mouse.x != shown_x_ || m.mouse.y != shown_y_))) {
        ++frames_;
        shown_serial_ = m.display.serial;
        shown_cursor_ = cursor;
        shown_x_ = m.mouse.x;
        shown_y_ = m.mouse.y;
    }
}

// Only the front event is looked at, which keeps the order: a click behind a key that does not fit
// waits with it.
bool HeadlessHost::deliverable(const pc::Machine& m) const
{
    if (events_.empty()) return false;
    // A script typed far ahead must not lose keys to the BIOS's 15-key
    // buffer: keys wait here until the program has made room.
    return events_.front().kind != Kind::Key || m.keyboard.queue.size() < pc::Keyboard::kCapacity;
}

void HeadlessHost::pump(pc::Machine& m)
{
    machine_ = &m;
    if (!deliverable(m)) return;
    const Event e = events_.front();
    events_.pop_front();
    switch (e.kind) {
    case Kind::Key:
        m.keyboard.shift = static_cast<uint8_t>(e.b);
        m.keyboard.push(static_cast<uint16_t>(e.a));
        break;
    case Kind::Shift: m.keyboard.shift = static_cast<uint8_t>(e.a); break;
    case Kind::Move:
        // Without a driver nobody follows the pointer.
        if (m.mouse.present) m.mouse.move_to(e.a, e.b);
        break;
    case Kind::Down:
        if (m.mouse.present) m.mouse.buttons |= e.a;
        break;
    case Kind::Up:
        if (m.mouse.present) m.mouse.buttons &= ~e.a;
        break;
    case Kind::Wheel:
        if (m.mouse.present) m.mouse.wheel += e.a;
        break;
    case Kind::Quit: m.request_quit(); return; // request_quit counts as the input
    case Kind::Break: m.request_break(); return;
    case Kind::Idle:
        // A negative time counts as 0; cast to unsigned it would throw the clock far ahead.
        clock_ms_ += static_cast<uint64_t>(e.a > 0 ? e.a : 0);
        return; // time passing is no input
    }
    m.input_arrived();
}

void HeadlessHost::wait(pc::Machine& m, int timeout_ms)
{
    machine_ = &m;
    // Counted before anything else, so a loop of timed waits ends as well, though it never runs
    // out of script. A limit of 3 allows three waits and fails the fourth.
    if (++waits_ > wait_limit_) exhausted(m, "the program keeps waiting (runaway loop?)");
    if (deliverable(m)) return;
    if (timeout_ms >= 0) {
        if (on_delay_) on_delay_(*this);
        // If the callback queued something that fits, no time passes: a wait of 50 at clock 100
        // ends at 100, otherwise at 150.
        if (!deliverable(m)) clock_ms_ += static_cast<uint64_t>(timeout_ms);
        return;
    }
    // Last chance: the callback must leave a front event that can go in, or the run fails. The
    // event itself is taken by a later pump.
    if (on_wait_) on_wait_(*this);
    if (!deliverable(m))
        exhausted(m, events_.empty() ? "the program waits for input and the script has none left"
                                     : "the script's next key does not fit: the BIOS keyboard "
                                       "buffer is full and the program does not read it");
}

void HeadlessHost::warp_pointer(int x, int y)
{
    // A warp is only noted down, not queued as a move, so it does not come back as input.
    ++warps_;
    warp_x_ = x;
    warp_y_ = y;
}

void HeadlessHost::exhausted(const pc::Machine& m, const char* why) const
{
    std::string msg = std::string(why) + " (wait " + std::to_string(waits_) + ", virtual time " +
                      std::to_string(clock_ms_) + " ms)\n";
    if (m.display.mode == pc::VideoMode::Text) {
        msg += "text screen:\n";
        for (int row = 0; row < pc::kTextRows; ++row) {
            std::string line;
            for (int col = 0; col < pc::kTextCols; ++col) {
                const uint8_t ch = m.display.text.at(col, row).ch;
                line += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '.';
            }
            // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // line goes.
            line.erase(line.find_last_not_of(' ') + 1);
            msg += "|" + line + "\n";
        }
    } else {
        msg += "graphics mode " + std::to_string(m.display.graphics.width) + "x" +
               std::to_string(m.display.graphics.height) + ", mouse at (" +
               std::to_string(m.mouse.x) + ", " + std::to_string(m.mouse.y) + ")\n";
    }
    throw ScriptExhausted(msg);
}

} // namespace host

// The conio calls on the emulated PC's text screen and BIOS keyboard.  The
// screen and the cursor live in the PC; the console itself holds only the
// current attribute, the bells sounded and its key poll.
#include "dos/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "host/host.h"
#include "pc/keymap.h"

namespace con {

namespace {

constexpr uint8_t kNormalAttr = 0x07; // light grey on black

struct ConsoleState {
    uint8_t attr = kNormalAttr;
    int bells = 0;
    host::PollState key_poll;
};
ConsoleState console;

pc::TextScreen& screen()
{
    return host::machine().display.text;
}

void bell()
{
    ++console.bells;
    if (host::Host* h = host::current()) h->beep();
}

void scroll_up(pc::TextScreen& s)
{
    for (int row = 1; row < pc::kTextRows; ++row)
        for (int col = 0; col < pc::kTextCols; ++col) s.at(col, row - 1) = s.at(col, row);
    for (int col = 0; col < pc::kTextCols; ++col)
        s.at(col, pc::kTextRows - 1) = pc::TextCell{' ', console.attr};
}

void next_line(pc::TextScreen& s)
{
    s.cursor_col = 0;
    if (++s.cursor_row >= pc::kTextRows) {
        scroll_up(s);
        s.cursor_row = pc::kTextRows - 1;
    }
}

// One character of output, as the PC's text screen takes it: the cursor
// wraps after column 80 and the screen scrolls below row 25.
void put(uint8_t c)
{
    pc::TextScreen& s = screen();
    switch (c) {
    case '\n': next_line(s); return;
    case '\r': s.cursor_col = 0; return;
    case '\a': bell(); return;
    case '\b':
        if (s.cursor_col > 0) --s.cursor_col;
        return;
    default: break;
    }
    s.at(s.cursor_col, s.cursor_row) = pc::TextCell{c, console.attr};
    if (++s.cursor_col >= pc::kTextCols) next_line(s);
}

void fill(uint8_t attr)
{
    pc::TextScreen& s = screen();
    s.cells.fill(pc::TextCell{' ', attr});
    s.cursor_col = s.cursor_row = 0;
    host::machine().display.touch();
}

// The cursor one cell back, over the end of the previous row if need be;
// for erasing echoed input.
void rub_out()
{
    pc::TextScreen& s = screen();
    if (s.cursor_col > 0) {
        --s.cursor_col;
    } else if (s.cursor_row > 0) {
        --s.cursor_row;
        s.cursor_col = pc::kTextCols - 1;
    }
    s.at(s.cursor_col, s.cursor_row) = pc::TextCell{' ', console.attr};
    host::machine().display.touch();
}

} // namespace

void textmode(int)
{
    // Every mode the program asks for is the 80 x 25 colour mode.  Setting a
    // mode resets the attribute, clears the screen and restores the cursor.
    pc::Display& d = host::machine().display;
    d.mode = pc::VideoMode::Text;
    d.text.cursor_shape = pc::CursorShape::Underline;
    console.attr = kNormalAttr;
    fill(kNormalAttr);
}

void _setcursortype(int type)
{
    pc::TextScreen& s = screen();
    s.cursor_shape = type == SOLIDCURSOR ? pc::CursorShape::Block
                     : type == NOCURSOR  ? pc::CursorShape::None
                                         : pc::CursorShape::Underline;
    host::machine().display.touch();
}

void gettextinfo(text_info* ti)
{
    const pc::TextScreen& s = screen();
    ti->winleft = 1;
    ti->wintop = 1;
    ti->winright = pc::kTextCols;
    ti->winbottom = pc::kTextRows;
    ti->attribute = console.attr;
    ti->normattr = kNormalAttr;
    ti->currmode = C80;
    ti->screenheight = pc::kTextRows;
    ti->screenwidth = pc::kTextCols;
    ti->curx = s.cursor_col + 1;
    ti->cury = s.cursor_row + 1;
}

void textbackground(int colour)
{
    console.attr = static_cast<uint8_t>((console.attr & 0x8F) | ((colour << 4) & 0x70));
}

void textcolor(int colour)
{
    console.attr = static_cast<uint8_t>((console.attr & 0x70) | (colour & 0x8F));
}

void textattr(int attribute)
{
    console.attr = static_cast<uint8_t>(attribute);
}

void clrscr()
{
    fill(console.attr);
}

void gotoxy(int col, int row)
{
    // Like the DOS library: a position off the screen is ignored.
    if (col < 1 || col > pc::kTextCols || row < 1 || row > pc::kTextRows) return;
    pc::TextScreen& s = screen();
    s.cursor_col = col - 1;
    s.cursor_row = row - 1;
    host::machine().display.touch();
}

int wherex()
{
    return screen().cursor_col + 1;
}

int wherey()
{
    return screen().cursor_row + 1;
}

int cprintf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return n;
    }
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, again);
    va_end(again);
    for (int i = 0; i < n; ++i) put(static_cast<uint8_t>(text[static_cast<size_t>(i)]));
    host::machine().display.touch();
    return n;
}

int putch(int c)
{
    put(static_cast<uint8_t>(c));
    host::machine().display.touch();
    return c;
}

void delay(unsigned ms)
{
    host::sleep_ms(static_cast<int>(ms));
}

namespace {

// Interrupt 16h functions 10h and 11h: the keystroke as the enhanced
// keyboard BIOS queued it.
int read_key()
{
    pc::Machine& m = host::machine();
    while (!m.keyboard.has_key()) {
        if (!host::current()) return 0; // no keyboard to wait for (batch modes)
        host::wait_for_input();
    }
    return m.keyboard.pop();
}

int peek_key()
{
    pc::Machine& m = host::machine();
    host::poll(console.key_poll, m.keyboard.has_key());
    if (!m.keyboard.has_key()) return 0;
    // A keystroke of 0 (Ctrl+Break) still counts as waiting.
    return m.keyboard.peek() ? m.keyboard.peek() : -1;
}

} // namespace

int bioskey(int cmd)
{
    switch (cmd) {
    case 0: return pc::classic_keystroke(static_cast<uint16_t>(read_key()));
    case 1: {
        const int key = peek_key();
        return key > 0 ? pc::classic_keystroke(static_cast<uint16_t>(key)) : key;
    }
    case 0x10: return read_key();
    case 0x11: return peek_key();
    case 2:
    case 0x12: return host::machine().keyboard.shift;
    default: return 0;
    }
}

namespace {

// Where read_line echoes: either as typed (wrapping like any output), or
// in a field of fixed width that scrolls sideways.
class LineEcho {
public:
    explicit LineEcho(int field_cols) : wanted_cols_(field_cols) { start(); }

    // The whole line again from the cursor, on a screen drawn anew.
    void again(const std::string& line)
    {
        start();
        if (cols_) {
            show(line);
            return;
        }
        for (char c : line) putch(static_cast<uint8_t>(c));
    }

    void added(const std::string& line)
    {
        if (!cols_) {
            putch(static_cast<uint8_t>(line.back()));
            return;
        }
        show(line);
    }

    void removed(const std::string& line)
    {
        if (!cols_) {
            rub_out();
            return;
        }
        show(line);
    }

private:
    void start()
    {
        const pc::TextScreen& s = screen();
        cols_ = wanted_cols_ > 0 ? std::min(wanted_cols_, pc::kTextCols - s.cursor_col) : 0;
        col_ = s.cursor_col;
        row_ = s.cursor_row;
        shown_ = 0;
    }

    // The end of the line in the field's cells, the last cell kept for the
    // cursor; cells left over from a longer picture are blanked.
    void show(const std::string& line)
    {
        pc::TextScreen& s = screen();
        const size_t room = static_cast<size_t>(cols_ - 1);
        const size_t from = line.size() > room ? line.size() - room : 0;
        const int len = static_cast<int>(line.size() - from);
        for (int i = 0; i < std::max(len, shown_); ++i) {
            const uint8_t c = i < len ? static_cast<uint8_t>(line[from + static_cast<size_t>(i)])
                                      : static_cast<uint8_t>(' ');
            s.at(col_ + i, row_) = pc::TextCell{c, console.attr};
        }
        shown_ = len;
        s.cursor_col = col_ + len;
        s.cursor_row = row_;
        host::machine().display.touch();
    }

    int wanted_cols_;
    int cols_ = 0;          // 0: no field, echo as typed
    int col_ = 0, row_ = 0; // the field's first cell
    int shown_ = 0;         // characters the field shows now
};

} // namespace

bool read_line(std::string& line, size_t max_chars, int field_cols,
               const std::function<void()>& after_break)
{
    pc::Machine& m = host::machine();
    line.clear();
    m.keyboard.clear();
    LineEcho echo(field_cols);
    uint64_t breaks = host::breaks_handled();
    for (;;) {
        if (m.quit_requested || !host::current()) {
            line.clear();
            return false;
        }
        if (after_break && host::breaks_handled() != breaks) {
            breaks = host::breaks_handled();
            after_break();
            echo.again(line);
        }
        if (!m.keyboard.has_key()) {
            host::wait_for_input();
            continue;
        }
        const uint16_t key = m.keyboard.pop();
        const uint8_t ch = key & 0xFF;
        if (ch == '\r') {
            putch('\n');
            return true;
        }
        if (ch == '\b') {
            if (!line.empty()) {
                line.pop_back();
                echo.removed(line);
            }
        } else if (ch == 27) {
            // Esc starts the line again, as DOS line input does.
            while (!line.empty()) {
                line.pop_back();
                echo.removed(line);
            }
        } else if (ch < 0x20 || (ch == 0xE0 && key >> 8)) {
            // Control codes and the extended keys edit nothing here.
        } else if (line.size() >= max_chars) {
            bell();
        } else {
            line += static_cast<char>(ch);
            echo.added(line);
        }
    }
}

bool quit_requested()
{
    return host::machine().quit_requested;
}

int setcbrk(int cbrkvalue)
{
    host::machine().ctrl_c_breaks = cbrkvalue != 0;
    return cbrkvalue != 0;
}

int bell_count()
{
    return console.bells;
}

void reset()
{
    console = ConsoleState{};
}

} // namespace con

/*
 * Exercises the text console calls in con:: on an emulated machine driven by a headless host. The
 * fixture binds a fresh session and enters 80-column text mode, so a test starts from a blank
 * screen in attribute 0x07. Output tests print and then read the cells back through the host, with
 * columns and rows counted from 1. Keyboard tests queue keys on the host beforehand, because
 * bioskey and read_line take their input from there while they wait.
 */
#include <gtest/gtest.h>

#include "dos/console.h"
#include "host/headless/headless.h"
#include "support/session.h"

namespace {

class Console : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The con:: calls take no machine argument, so the session has to be installed before
        // textmode can act on it. TearDown undoes this while s is still alive.
        host::install(s.machine(), &s.host());
        con::textmode(con::C80);
    }
    void TearDown() override { host::uninstall(); }

    uint8_t ch(int col, int row) { return s.host().text_char(col, row); }
    uint8_t attr(int col, int row) { return s.host().text_attr(col, row); }
    std::string row(int r) { return s.host().text_row(r); }
    std::string trimmed(int r)
    {
        std::string t = row(r);
        // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // string is erased and the result is empty.
        return t.erase(t.find_last_not_of(' ') + 1);
    }

    support::Session s;
};

TEST_F(Console, WritesCellsInTheCurrentColours)
{
    con::textbackground(1);
    con::textcolor(14);
    con::gotoxy(5, 3);
    EXPECT_EQ(con::cprintf("Hi %d", 42), 5);
    EXPECT_EQ(row(3).substr(4, 5), "Hi 42");
    // The background goes in the high four bits and the text colour in the low four: 1 and 14 give
    // 0x1E.
    EXPECT_EQ(attr(5, 3), 0x1E);
    EXPECT_EQ(attr(10, 3), 0x07) << "cells not written keep their colours";
    EXPECT_EQ(con::wherex(), 10);
    EXPECT_EQ(con::wherey(), 3);

    con::textcolor(7);
    con::cprintf("!");
    // Changing the text colour keeps the background, so 0x1E becomes 0x17.
    EXPECT_EQ(attr(10, 3), 0x17);
    con::textattr(0x4F);
    con::text_info ti;
    con::gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x4F);
    EXPECT_EQ(ti.curx, 11);
}

TEST_F(Console, ClearUsesTheBackgroundAndTextmodeStartsAfresh)
{
    con::gotoxy(40, 12);
    con::textbackground(1);
    con::textcolor(7);
    con::clrscr();
    EXPECT_EQ(attr(1, 1), 0x17);
    EXPECT_EQ(attr(80, 25), 0x17);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 1);

    con::cprintf("x");
    con::textmode(con::C80);
    EXPECT_EQ(ch(1, 1), ' ');
    EXPECT_EQ(attr(1, 1), 0x07);
    con::cprintf("y");
    EXPECT_EQ(attr(1, 1), 0x07) << "textmode resets the attribute";
}

TEST_F(Console, CursorMovement)
{
    con::gotoxy(80, 25);
    EXPECT_EQ(con::wherex(), 80);
    EXPECT_EQ(con::wherey(), 25);
    // Each pair lies one step outside a single edge of the 1 to 80 by 1 to 25 range. The cursor
    // has to stay at (80, 25), not be clamped to the nearest valid cell.
    for (auto [col, r] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
        con::gotoxy(col, r);
        EXPECT_EQ(con::wherex(), 80) << "off-screen positions are ignored";
        EXPECT_EQ(con::wherey(), 25);
    }
    con::gotoxy(10, 4);
    // The newline goes to column 1 of the next row, so "cd" starts row 5. The carriage return
    // stays on that row and X replaces the c, which leaves the cursor in column 2.
    con::cprintf("ab\ncd\rX");
    EXPECT_EQ(trimmed(4), std::string(9, ' ') + "ab");
    EXPECT_EQ(trimmed(5), "Xd");
    EXPECT_EQ(con::wherex(), 2);
    EXPECT_EQ(con::wherey(), 5);
    // The values the DOS library gives its cursor types.
    const std::pair<int, pc::CursorShape> shapes[] = {
        {0, pc::CursorShape::None}, {1, pc::CursorShape::Block}, {2, pc::CursorShape::Underline}};
    for (auto [type, shape] : shapes) {
        con::_setcursortype(type);
        EXPECT_EQ(s.machine().display.text.cursor_shape, shape) << type;
    }
}

TEST_F(Console, OutputWrapsAtColumn80)
{
    con::gotoxy(79, 1);
    con::cprintf("abc");
    EXPECT_EQ(ch(79, 1), 'a');
    EXPECT_EQ(ch(80, 1), 'b');
    EXPECT_EQ(ch(1, 2), 'c');
    EXPECT_EQ(con::wherex(), 2);
    EXPECT_EQ(con::wherey(), 2);
}

TEST_F(Console, OutputScrollsBelowRow25)
{
    con::cprintf("first");
    con::gotoxy(1, 2);
    con::cprintf("second");
    con::textbackground(1);
    con::gotoxy(78, 25);
    // Columns 78 to 80 of row 25 take "abc", and the d wraps below the last row. The screen then
    // moves up by one: "first" is lost, "second" reaches row 1 and "abc" row 24.
    con::cprintf("abcd");
    EXPECT_EQ(trimmed(1), "second");
    EXPECT_EQ(row(24).substr(77), "abc");
    EXPECT_EQ(ch(1, 25), 'd');
    EXPECT_EQ(attr(40, 25), 0x17) << "the new row is blank in the current colours";
    EXPECT_EQ(con::wherey(), 25);

    con::gotoxy(1, 25);
    con::cprintf("\n");
    EXPECT_EQ(ch(1, 24), 'd');
    EXPECT_EQ(trimmed(25), "");
}

TEST_F(Console, BellIsCountedAndWritesNothing)
{
    con::putch(7);
    con::cprintf("\a");
    EXPECT_EQ(con::bell_count(), 2);
    EXPECT_EQ(s.host().beeps(), 2);
    EXPECT_EQ(trimmed(1), "");
    EXPECT_EQ(con::wherex(), 1);
}

TEST_F(Console, BioskeyWaitsPeeksAndReportsShifts)
{
    s.host().key(pc::scan::E, pc::kCtrl);
    s.host().key(pc::scan::Space);
    EXPECT_EQ(con::bioskey(0), 0x1205);
    // Space is already queued, yet the state still belongs to Ctrl+E. It drops to 0 only after
    // Space has been delivered.
    EXPECT_EQ(con::bioskey(2), pc::kCtrl);
    int polls = 0;
    while (!con::bioskey(1)) ++polls; // the way the program waits; the host sleeps meanwhile
    // An empty poll must let the host hand over the next key. The bound fails if the loop merely
    // spins.
    EXPECT_LE(polls, 2);
    EXPECT_EQ(con::bioskey(1), 0x3920);
    EXPECT_EQ(con::bioskey(1), 0x3920) << "the key stays waiting";
    EXPECT_EQ(con::bioskey(0), 0x3920);
    EXPECT_EQ(con::bioskey(2), 0);
}

// The menu reads keys with the classic calls, the field editor with the
// enhanced ones: the same grey keys, each as its own call reports it.
TEST_F(Console, ClassicAndEnhancedCallsSideBySide)
{
    // The enhanced calls keep the E0 mark, in the high byte for Enter and / and in the low byte
    // for the arrows. The classic calls replace it with the scan code or with 0.
    const struct {
        const char* name;
        uint8_t scan;
        uint8_t shift;
        int classic, enhanced;
    } keys[] = {
        {"grey Enter", pc::scan::Enter, 0, 0x1C0D, 0xE00D},
        {"grey /", 0x35, 0, 0x352F, 0xE02F},
        {"grey Up", pc::scan::Up, 0, 0x4800, 0x48E0},
        {"Ctrl+grey Up", pc::scan::Up, pc::kCtrl, 0x8D00, 0x8DE0},
    };
    for (auto k : keys) {
        // Pressed twice because two of the reads below remove a key: function 0 takes the first
        // press and 0x10 the second. Functions 1 and 0x11 only peek, so both see the first.
        s.host().grey_key(k.scan, k.shift);
        s.host().grey_key(k.scan, k.shift);
        while (!con::bioskey(1)) {}
        EXPECT_EQ(con::bioskey(1), k.classic) << k.name;
        EXPECT_EQ(con::bioskey(0x11), k.enhanced) << k.name;
        EXPECT_EQ(con::bioskey(0), k.classic) << k.name;
        EXPECT_EQ(con::bioskey(0x10), k.enhanced) << k.name;
        EXPECT_EQ(con::bioskey(0x12), k.shift) << k.name;
    }
    // The low byte is E0 here too, but the scan code is 0, so the classic call must not turn it
    // into 0 as it does for 0x48E0.
    s.host().keystroke(0x00E0); // the character 224, typed with Alt and the keypad
    EXPECT_EQ(con::bioskey(0), 0x00E0);
}

TEST_F(Console, ReadLineEchoesAndEdits)
{
    // This goes straight into the machine's buffer, while the keys typed below wait on the host
    // and so survive the discard.
    s.machine().keyboard.push(0x1E61); // typed before the prompt: discarded
    con::gotoxy(1, 5);
    con::cprintf("Name: ");
    // The two backspaces take off t and q, leaving "fix.p", and "at" completes the name.
    s.host().type("fix.pqt\b\bat");
    s.host().key(pc::scan::Left); // extended keys edit nothing
    s.host().type("\r");
    std::string line;
    ASSERT_TRUE(con::read_line(line));
    EXPECT_EQ(line, "fix.pat");
    EXPECT_EQ(trimmed(5), "Name: fix.pat");
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 6);
}

TEST_F(Console, ReadLineEscStartsAgainAndFullLineBeeps)
{
    // With room for two characters, c is refused. Esc then empties the line, x and y fit, and z is
    // refused.
    s.host().type("abc\x1bxyz\r");
    std::string line;
    ASSERT_TRUE(con::read_line(line, 2));
    EXPECT_EQ(line, "xy");
    EXPECT_EQ(trimmed(1), "xy");
    EXPECT_EQ(con::bell_count(), 2); // c and z found the line full
}

// A field to the row's end: the line's end and the cursor stay in view,
// nothing wraps onto the next row, and cells the echo never used keep
// what they showed.
TEST_F(Console, ReadLineFieldScrollsAndKeepsToItsRow)
{
    struct Case {
        const char* name;
        const char* typed; // before the cursor is looked at; Enter follows
        const char* line;
        const char* field; // columns 71 to 80 of row 3 at that moment
        int cursor_col;    // 1-based
    };
    // The field has ten columns and one is kept for the cursor, so nine characters fit. Fifteen
    // typed letters show the last nine, g to o. Eight backspaces leave seven, which fit again from
    // column 71 with the cursor at 71 + 7 = 78. XY survives only in the short case, as the longer
    // echoes wrote over its cells.
    const Case kCases[] = {
        {"short", "abc", "abc", "abc   XY  ", 74},
        {"exactly_the_room", "abcdefghi", "abcdefghi", "abcdefghi ", 80},
        {"scrolled", "abcdefghijklmno", "abcdefghijklmno", "ghijklmno ", 80},
        {"scrolled_back", "abcdefghijklmno\b\b\b\b\b\b\b\b", "abcdefg", "abcdefg   ", 78},
        {"esc_clears",
         "abcdefghijklmno\x1b"
         "z",
         "z", "z         ", 72},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        con::textmode(con::C80);
        con::gotoxy(77, 3);
        con::cprintf("XY");
        con::gotoxy(71, 3);
        s.host().type(c.typed);
        std::string field;
        int cursor_col = 0, cursor_row = 0;
        bool looked = false;
        // Takes its picture when read_line has used up the typed keys and waits, before Enter
        // moves the cursor off the row. The looked flag keeps later waits from typing a second
        // Enter.
        s.host().on_wait([&](host::HeadlessHost& h) {
            if (looked) return;
            looked = true;
            field = h.text_row(3).substr(70, 10);
            cursor_col = con::wherex();
            cursor_row = con::wherey();
            h.type("\r");
        });
        std::string line;
        ASSERT_TRUE(con::read_line(line, 4096, 80));
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(cursor_col, c.cursor_col);
        EXPECT_EQ(cursor_row, 3);
        EXPECT_EQ(trimmed(4), "") << "nothing wrapped";
    }
}

TEST_F(Console, ReadLineEndsWhenTheWindowCloses)
{
    s.host().type("abc");
    s.host().close_window();
    // The old content shows that a failed read empties the string, dropping both it and the
    // half-typed "abc".
    std::string line = "old";
    EXPECT_FALSE(con::read_line(line));
    EXPECT_EQ(line, "");
    EXPECT_TRUE(con::quit_requested());
}

} // namespace

// The field editor driven key by key through the headless host: what it
// returns, what it stores, how often it beeps and what the field shows.
#include "toolkit/field_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "dos/console.h"
#include "pc/keymap.h"
#include "support/session.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"

namespace {

// The menu panel is the only slot the tests create, since the editor needs just one viewport to
// draw in.
constexpr int kPanel = tk::kMenuVP;
// The field is edited on kRow, while kRefRow takes the expected text. Both start at kCol, so the
// rows can be compared pixel by pixel.
constexpr int kRow = 2, kRefRow = 10, kCol = 0;

// Keys as a string: '~' is Home, '^' is Up (an extended key), everything
// else the key that types the character ('\r' Enter, '\b' Backspace,
// '\x1b' Esc, '\n' Ctrl+Enter).
void queue_keys(host::HeadlessHost& h, const std::string& keys)
{
    // The whole string is queued before the editor runs. '~' and '^' therefore cannot stand for
    // themselves in a test case.
    for (char c : keys) {
        if (c == '~')
            h.key(pc::scan::Home);
        else if (c == '^')
            h.key(pc::scan::Up);
        else if (c == '\n')
            h.keystroke(pc::keystroke(pc::scan::Enter, 10), pc::kCtrl);
        else
            h.type(std::string(1, c));
    }
}

// True when `cells` text cells of two rows of the panel hold the same pixels.
bool rows_alike(const host::HeadlessHost& h, int row_a, int row_b, int cells)
{
    // pixel() takes screen coordinates, so the panel's origin is added to the cell positions
    // below.
    const tk::Viewport& v = tk::vport[kPanel];
    // Both limits are inclusive because a text box reaches one pixel past its last cell, to the
    // right and below. With < a stray highlight there would go unnoticed.
    for (int dy = 0; dy <= tk::chHeight; ++dy)
        for (int dx = 0; dx <= cells * tk::chWidth; ++dx) {
            const int x = v.sx1 + tk::cell_x(kCol) + dx;
            if (h.pixel(x, v.sy1 + tk::cell_y(row_a) + dy) !=
                h.pixel(x, v.sy1 + tk::cell_y(row_b) + dy))
                return false;
        }
    return true;
}

struct EditCase {
    const char* name;
    int mode; // 1: starts with the value
    int hex;  // flag
    int len;
    int16_t start;
    std::string keys;
    int result;    // what vp_int_edit returns
    int16_t value; // *pval afterwards
    int beeps;
    std::string shown;   // the field afterwards, in normal video
    bool with_t = false; // T fills in kTValue, as the tag fields' next unused tag
};

constexpr int16_t kTValue = 42;

const EditCase kCases[] = {
    {"enter_without_typing", 1, 1, 5, 0x1234, "\r", 0, 0x1234, 0, "1234"},
    {"esc_after_typing", 1, 1, 5, 0x1234, "~ab\x1b", 0, 0x1234, 0, "1234"},
    {"lone_minus", 1, 1, 5, 0x1234, "~-\r", 0, 0x1234, 0, "1234"},
    {"home_then_enter", 1, 1, 5, 0x1234, "~\r", 0, 0x1234, 0, "1234"},
    {"1ffff_keeps_low_bits", 1, 1, 5, 0, "~1ffff\r", 1, -1, 0, "1ffff"},
    {"10000_wraps_to_0", 1, 1, 5, 7, "~10000\r", 1, 0, 0, "10000"},
    {"minus_1", 1, 1, 5, 0, "~-1\r", 1, -1, 0, "-1"},
    {"minus_7fff", 1, 1, 5, 0, "~-7fff\r", 1, static_cast<int16_t>(0x8001), 0, "-7fff"},
    {"ffff_takes_one_more_digit", 1, 1, 5, -1, "12\r", 1, static_cast<int16_t>(0xfff1), 1, "ffff1"},
    {"start_longer_than_len", 1, 0, 5, -32768, "1\r", 0, -32768, 1, "-32768"},
    {"backspace_below_len_again", 1, 0, 5, -32768, "1\b\b9\r", 1, -3279, 1, "-3279"},
    {"backspace_on_empty", 0, 1, 5, 0x55, "\b\r", 0, 0x55, 0, ""},
    {"capital_a", 1, 1, 5, 0, "~A\r", 1, 0xa, 0, "A"},
    {"minus_after_digit_beeps", 1, 1, 5, 0, "~1-\r", 1, 1, 1, "1"},
    {"minus_first_then_digits", 0, 1, 5, 0, "-12\n", 1, -0x12, 0, "-12"},
    {"non_digits_beep", 1, 1, 5, 0, "~g^1\r", 1, 1, 2, "1"},
    {"decimal_refuses_hex_digit", 0, 0, 5, 0, "a42\r", 1, 42, 1, "42"},
    {"empty_field_left_blank", 0, 1, 5, 9, "\r", 0, 9, 0, ""},
    // Typed in decimal, -48 is ffd0 (in hexadecimal it is -0x48, ffb8).
    {"decimal_minus_48", 0, 0, 6, 0, "-48\r", 1, static_cast<int16_t>(0xffd0), 0, "-48"},
    {"decimal_minus_32768", 0, 0, 6, 0, "-32768\r", 1, -32768, 0, "-32768"},
    // A prefix reads the number in its base whatever the field's.
    {"hash_in_hex_field", 0, 1, 5, 0, "#-48\r", 1, static_cast<int16_t>(0xffd0), 0, "#-48"},
    {"minus_hash_in_hex_field", 0, 1, 5, 0, "-#48\r", 1, static_cast<int16_t>(0xffd0), 0, "-#48"},
    {"hash_fits_any_decimal", 0, 1, 5, 0, "#-327681\r", 1, -32768, 1, "#-32768"},
    {"hash_refuses_hex_digit", 0, 1, 5, 0, "#1a2\r", 1, 12, 1, "#12"},
    {"0x_in_decimal_field", 0, 0, 6, 0, "0xff\r", 1, 0xff, 0, "0xff"},
    {"minus_0x_in_decimal_field", 0, 0, 6, 0, "-0x30\r", 1, -0x30, 0, "-0x30"},
    {"prefix_takes_no_room", 0, 0, 5, 0, "0x7fff1\r", 1, static_cast<int16_t>(0xfff1), 0,
     "0x7fff1"},
    {"x_after_other_digits_beeps", 0, 0, 6, 0, "12x\r", 1, 12, 1, "12"},
    {"second_prefix_beeps", 0, 0, 6, 0, "#0x5\r", 1, 5, 1, "#05"},
    {"hash_after_digit_beeps", 0, 0, 6, 0, "5#\r", 1, 5, 1, "5"},
    {"prefix_alone_stores_nothing", 1, 1, 5, 0x1234, "~#\r", 0, 0x1234, 0, "1234"},
    // A shortcut key fills the whole field in its base, over what was typed.
    {"t_fills_the_field", 1, 0, 6, 5, "t\r", 1, kTValue, 0, "42", true},
    {"capital_t_in_hex", 1, 1, 5, 5, "~-1T\r", 1, kTValue, 0, "2a", true},
    {"t_then_more_digits", 0, 0, 6, 0, "t7\r", 1, 427, 0, "427", true},
    {"t_then_esc_keeps_the_value", 1, 0, 6, 5, "t\x1b", 0, 5, 0, "5", true},
    {"t_without_a_shortcut_beeps", 1, 0, 6, 5, "~t\r", 0, 5, 1, "5"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Failures then give the case's name instead of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldEditor : public ::testing::TestWithParam<EditCase> {};

TEST_P(FieldEditor, ReturnsStoresBeepsAndShows)
{
    const EditCase& c = GetParam();
    support::Session s;
    queue_keys(s.host(), c.keys);
    int16_t value = c.start;
    int result = -1, beeps = -1;
    bool alike = false;
    const support::RunResult r = s.run([&] {
        tk::reset_viewports();
        tk::vp_create(tk::vport, kPanel);
        tk::vp_clear(kPanel, NO_VALUE, 1);
        const int before = con::bell_count();
        const tk::FieldShortcut t{'t', kTValue};
        result = c.with_t
                     ? tk::vp_int_edit(kPanel, kRow, kCol, c.len, &value, c.mode, c.hex, {&t, 1})
                     : tk::vp_int_edit(kPanel, kRow, kCol, c.len, &value, c.mode, c.hex);
        beeps = con::bell_count() - before;
        // The field as it should look: the text in normal video over len + 1
        // cells (at least the whole text).
        const int cells = std::max<int>(c.len + 1, static_cast<int>(c.shown.size()));
        tk::vp_printf(kPanel, kRefRow, kCol, 1, "%-*s", cells, c.shown.c_str());
        alike = rows_alike(s.host(), kRow, kRefRow, cells);
        return 0;
    });
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_TRUE(alike) << "the field does not show \"" << c.shown << "\"";
    EXPECT_EQ(s.host().pending(), 0u) << "keys left unread";
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FieldEditor, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEditorEdges, ZeroLengthDrawsNothingAndReadsNoKey)
{
    support::Session s;
    s.host().type("1\r");
    int16_t value = 5;
    int result = -1;
    uint64_t serial_before = 0, serial_after = 0;
    const support::RunResult r = s.run([&] {
        tk::reset_viewports();
        tk::vp_create(tk::vport, kPanel);
        // Taken after vp_create, so that a change can come only from the editor.
        serial_before = s.machine().display.serial;
        result = tk::vp_int_edit(kPanel, kRow, kCol, 0, &value, 1, 1);
        serial_after = s.machine().display.serial;
        return 0;
    });
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(serial_after, serial_before);
    // Both the '1' and the Enter are still queued.
    EXPECT_EQ(s.host().pending(), 2u);
}

TEST(FieldEditorEdges, ClosingTheWindowAbandonsTheEdit)
{
    support::Session s;
    s.host().type("77");
    // No Enter or Esc is queued, so only the closing window can end this edit.
    s.host().close_window();
    int16_t value = 3;
    int result = -1;
    const support::RunResult r = s.run([&] {
        tk::reset_viewports();
        tk::vp_create(tk::vport, kPanel);
        result = tk::vp_int_edit(kPanel, kRow, kCol, 5, &value, 1, 1);
        return 0;
    });
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(value, 3);
}

} // namespace

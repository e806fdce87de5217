/*
 * Checks how key presses become 16-bit keystroke words, with the scan code in the high byte and
 * the character in the low byte. A table of presses goes through bios_keystroke, and each result
 * then through classic_keystroke, so both calls are checked from one row. The other tests go the
 * opposite way, from a letter to its scan code and from a character to the key and shift state
 * that type it, and feed the answer back into bios_keystroke.
 */
#include <gtest/gtest.h>

#include "pc/keymap.h"
#include "pc/machine.h"

namespace {

using pc::KeyPress;

// What the classic BIOS call reports when it differs from the enhanced one.
constexpr int kSameInClassic = -1;

// One key press and the words it must give. `classic` is an int so that kSameInClassic, -1, cannot
// be mistaken for a 16-bit word; rows where both calls agree leave it out.
struct Case {
    const char* name;
    KeyPress key;
    uint8_t shift;
    bool num_lock;
    uint16_t expected;
    int classic = kSameInClassic;
};

// These have to be constants: kAlt | kShift is an int, and only a constant expression that fits
// may initialise the uint8_t member inside braces.
constexpr uint8_t kShift = pc::kShiftLeft;
constexpr uint8_t kCtrl = pc::kCtrl;
constexpr uint8_t kAlt = pc::kAlt;

// A press for which the layout supplies no character (the last field is 0), so the expected
// character follows from the scan code and the shift state: 0x10 gives 'q', or 'Q' with Shift.
KeyPress k(uint8_t scan)
{
    return KeyPress{scan, false, 0};
}
// The same scan codes with the second field set, which tells these keys from the keypad: 0x47 is
// 0x4700 from k() but 0x47E0 from here.
KeyPress grey(uint8_t scan)
{
    return KeyPress{scan, true, 0};
}
// A press with the character the layout made of it, which wins over the built-in one: 0x10 with
// 'Q' gives 0x1051 though no Shift is held. The cast keeps characters above 0x7F, such as 0x81,
// positive.
KeyPress typed(uint8_t scan, char ch)
{
    return KeyPress{scan, false, static_cast<uint8_t>(ch)};
}

// Reading a row: 0x1071 is scan code 0x10 with 'q' (0x71). Ctrl with a letter leaves the control
// character, so Ctrl+E ends in 05, and Alt leaves 00. Some combinations change the scan code as
// well: Shift+F1 turns 0x3B into 0x54. Shift reverses Num Lock on the keypad digits, which is why
// keypad 8 has four rows. An expected 0 means that the key gives no keystroke by itself.
const Case kCases[] = {
    {"Esc", k(0x01), 0, false, 0x011B},
    {"Enter", k(0x1C), 0, false, 0x1C0D},
    {"Ctrl+Enter", k(0x1C), kCtrl, false, 0x1C0A},
    {"Alt+Enter", k(0x1C), kAlt, false, 0x1C00},
    {"Backspace", k(0x0E), 0, false, 0x0E08},
    {"Tab", k(0x0F), 0, false, 0x0F09},
    {"Shift+Tab", k(0x0F), kShift, false, 0x0F00},
    {"Space", k(0x39), 0, false, 0x3920},
    {"Ctrl+Space", k(0x39), kCtrl, false, 0x3920},
    {"q", k(0x10), 0, false, 0x1071},
    {"Shift+Q", k(0x10), kShift, false, 0x1051},
    {"Caps Lock Q (layout types Q)", typed(0x10, 'Q'), 0, false, 0x1051},
    {"Ctrl+E", k(0x12), kCtrl, false, 0x1205},
    {"Ctrl+Q", k(0x10), kCtrl, false, 0x1011},
    {"Alt+S", k(0x1F), kAlt, false, 0x1F00},
    {"Alt+Shift+S", k(0x1F), kAlt | kShift, false, 0x1F00},
    {"1", k(0x02), 0, false, 0x0231},
    {"Shift+1", k(0x02), kShift, false, 0x0221},
    {"Alt+1", k(0x02), kAlt, false, 0x7800},
    {"-", k(0x0C), 0, false, 0x0C2D},
    {"F1", k(0x3B), 0, false, 0x3B00},
    {"F10", k(0x44), 0, false, 0x4400},
    {"Shift+F1", k(0x3B), kShift, false, 0x5400},
    {"Ctrl+F1", k(0x3B), kCtrl, false, 0x5E00},
    {"Alt+F10", k(0x44), kAlt, false, 0x7100},
    {"F11", k(0x57), 0, false, 0x8500},
    {"F12", k(0x58), 0, false, 0x8600},
    {"keypad Home", k(0x47), 0, false, 0x4700},
    {"keypad 7 (Num Lock)", k(0x47), 0, true, 0x4737},
    {"keypad 8 (Num Lock)", k(0x48), 0, true, 0x4838},
    {"Shift keypad 8 (Num Lock) reads Up", k(0x48), kShift, true, 0x4800},
    {"Shift keypad Up reads 8", k(0x48), kShift, false, 0x4838},
    {"keypad Up", k(0x48), 0, false, 0x4800},
    {"keypad PgUp", k(0x49), 0, false, 0x4900},
    {"keypad PgDn", k(0x51), 0, false, 0x5100},
    {"keypad Insert", k(0x52), 0, false, 0x5200},
    {"keypad 5", k(0x4C), 0, false, 0x4C00},
    {"keypad 5 (Num Lock)", k(0x4C), 0, true, 0x4C35},
    {"keypad +", k(0x4E), 0, false, 0x4E2B},
    {"keypad -", k(0x4A), 0, true, 0x4A2D},
    {"Ctrl+Up", k(0x48), kCtrl, false, 0x8D00},
    {"Ctrl+Down", k(0x50), kCtrl, false, 0x9100},
    {"Ctrl+Left", k(0x4B), kCtrl, false, 0x7300},
    {"Ctrl+Right", k(0x4D), kCtrl, false, 0x7400},
    {"grey Home", grey(0x47), 0, false, 0x47E0, 0x4700},
    {"grey Home with Num Lock", grey(0x47), 0, true, 0x47E0, 0x4700},
    {"grey Up", grey(0x48), 0, false, 0x48E0, 0x4800},
    {"grey Insert", grey(0x52), 0, false, 0x52E0, 0x5200},
    {"grey Delete", grey(0x53), kShift, false, 0x53E0, 0x5300},
    {"Ctrl+grey Left", grey(0x4B), kCtrl, false, 0x73E0, 0x7300},
    {"Alt+grey Home", grey(0x47), kAlt, false, 0x9700},
    {"grey Enter", grey(0x1C), 0, false, 0xE00D, 0x1C0D},
    {"grey /", grey(0x35), 0, false, 0xE02F, 0x352F},
    {"Ctrl+grey Enter", grey(0x1C), kCtrl, false, 0xE00A, 0x1C0A},
    {"Shift+grey /", grey(0x35), kShift, false, 0xE02F, 0x352F},
    {"Ctrl+grey /: enhanced only", grey(0x35), kCtrl, false, 0x9500},
    {"Alt+grey Enter: enhanced only", grey(0x1C), kAlt, false, 0xA600},
    {"layout types a character on a printing key", typed(0x1A, static_cast<char>(0x81)), 0, false,
     0x1A81},
    {"Ctrl alone", k(0x1D), kCtrl, false, 0},
    {"Shift alone", k(0x2A), kShift, false, 0},
    {"right Alt alone", grey(0x38), kAlt, false, 0},
    {"Caps Lock", k(0x3A), 0, false, 0},
    {"Num Lock", k(0x45), 0, false, 0},
};

// Each key as the enhanced call (function 10h) and the classic call
// (function 0) report it.
TEST(Keymap, BiosKeystrokes)
{
    for (const Case& c : kCases) {
        const uint16_t enhanced = pc::bios_keystroke(c.key, c.shift, c.num_lock);
        EXPECT_EQ(enhanced, c.expected) << c.name << ": got " << std::hex << enhanced;
        // Without a sixth value the word must pass through classic_keystroke unchanged, 0
        // included. Otherwise the E0 mark has to go: 0x47E0 becomes 0x4700, and 0xE00D becomes
        // 0x1C0D.
        const int classic = c.classic == kSameInClassic ? c.expected : c.classic;
        EXPECT_EQ(pc::classic_keystroke(enhanced), classic)
            << c.name << " (classic): got " << std::hex << pc::classic_keystroke(enhanced);
    }
    // The character 224 typed with Alt and the keypad has scan code 0.
    EXPECT_EQ(pc::classic_keystroke(0x00E0), 0x00E0);
}

// The scan codes the program's key tests compare.
TEST(Keymap, LetterScanCodesWithAndWithoutShift)
{
    const struct {
        char letter;
        int scan;
    } letters[] = {{'q', 16}, {'e', 18}, {'o', 24}, {'p', 25},   {'d', 32},  {'h', 35}, {'l', 38},
                   {'v', 47}, {'m', 50}, {'b', 48}, {'t', 20},   {'i', 23},  {'a', 30}, {'s', 31},
                   {'g', 34}, {'c', 46}, {'n', 49}, {'r', 0x13}, {'y', 0x15}};
    for (auto l : letters) {
        const uint8_t s = pc::letter_scan(l.letter);
        EXPECT_EQ(s, l.scan) << l.letter;
        // Turns the letter into its capital ('q' - 'a' + 'A' is 'Q'); both must give the same scan
        // code.
        EXPECT_EQ(pc::letter_scan(static_cast<char>(l.letter - 'a' + 'A')), l.scan) << l.letter;
        // Only the high byte is compared, because the low byte changes with the shift state: q
        // gives 0x1071, Shift 0x1051 and Ctrl 0x1011. The first element is spelled uint8_t{0}
        // because a plain 0 would be an int, and the list needs a single type.
        for (uint8_t shift : {uint8_t{0}, kShift, kCtrl, kAlt})
            EXPECT_EQ(pc::bios_keystroke(k(s), shift, false) >> 8, l.scan) << l.letter << shift;
    }
    // 0 is the answer for a character that is not a letter.
    EXPECT_EQ(pc::letter_scan('1'), 0);
    EXPECT_EQ(pc::bios_keystroke(k(pc::scan::Esc), 0, false) >> 8, 1);
    EXPECT_EQ(pc::bios_keystroke(k(pc::scan::Enter), 0, false) >> 8, 28);
    EXPECT_EQ(pc::bios_keystroke(k(pc::scan::Space), 0, false) >> 8, 57);
}

TEST(Keymap, CharactersOfAUsLayout)
{
    const struct {
        char ch;
        uint16_t keystroke;
    } chars[] = {{'a', 0x1E61},    {'A', 0x1E41}, {'0', 0x0B30}, {')', 0x0B29},  {'-', 0x0C2D},
                 {'_', 0x0C5F},    {'.', 0x342E}, {' ', 0x3920}, {'\r', 0x1C0D}, {'\b', 0x0E08},
                 {'\x1b', 0x011B}, {'*', 0x092A}, {'~', 0x297E}};
    for (auto c : chars) {
        KeyPress key;
        uint8_t shift = 0;
        // Fills in both the key and the shift state it needs. The test stops here on failure,
        // since the keystroke check below would have no meaningful key to work on.
        ASSERT_TRUE(pc::key_for_char(c.ch, key, shift)) << c.ch;
        EXPECT_EQ(pc::bios_keystroke(key, shift, false), c.keystroke) << c.ch;
    }
    KeyPress key;
    uint8_t shift;
    // Control characters with a key of their own, such as '\r' and '\x1b' above, are accepted;
    // 0x01 is refused, and so is a character outside ASCII.
    EXPECT_FALSE(pc::key_for_char('\x01', key, shift));
    EXPECT_FALSE(pc::key_for_char(static_cast<char>(0xE9), key, shift));
}

} // namespace

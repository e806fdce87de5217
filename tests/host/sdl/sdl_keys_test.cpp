// SDL key events as the PC keyboard BIOS would queue them.
#if __has_include(<SDL.h>)
#include <gtest/gtest.h>

#include <string>

#include "host/sdl/sdl_keys.h"
#include "pc/machine.h"

namespace {

using host::sdl::KeyInput;
using host::sdl::KeyTranslation;
using host::sdl::translate_key;
using Kind = KeyTranslation::Kind;

// One key press and the keystroke expected for it. The scancode, sym, mod and text go to
// translate_key together; what only names the row in a failure message.
struct KeyCase {
    const char* what;
    // The place of the key on a US keyboard, whatever the layout prints on it.
    SDL_Scancode scancode;
    // What the layout puts on the key. For a Latin letter it picks the scan code: 'q' on the place
    // of A gives scan 10, not 1E. A Cyrillic 0x439 is no PC letter, so there the scancode decides.
    SDL_Keycode sym;
    uint16_t mod;
    // UTF-8, and empty when no text event came. The character must then follow from sym and mod:
    // 'a' with Caps Lock and no text still gives 0x1E41.
    const char* text; // what the layout typed, as SDL's text-input event
    // Scan code in the high byte, character in the low one: 0x1E61 is scan 1E with 'a' (61). Keys
    // without a character have 00 in the low byte, and the grey cursor keys have E0 there, so Up
    // is 0x48E0 and keypad 8 is 0x4800.
    uint16_t keystroke;
};

// Shorthands: SDL scancode of a US key place.
constexpr SDL_Scancode kA = SDL_SCANCODE_A, kQ = SDL_SCANCODE_Q, kS = SDL_SCANCODE_S;

// Neighbouring rows differ in one input to pin a rule. Caps Lock and Shift cancel out, as do Num
// Lock and Shift on the keypad. Right Alt counts as plain Alt when the text is just the key's own
// letter (0x1F00 for s), but as AltGr when it typed something else (0x1040 for @). The u-umlaut
// arrives as two UTF-8 bytes and leaves as the single code page 437 byte 81.
const KeyCase kKeys[] = {
    {"a", kA, 'a', KMOD_NONE, "a", 0x1E61},
    {"Shift+a", kA, 'a', KMOD_LSHIFT, "A", 0x1E41},
    {"Caps Lock a", kA, 'a', KMOD_CAPS, "A", 0x1E41},
    {"Caps Lock Shift+a", kA, 'a', KMOD_CAPS | KMOD_RSHIFT, "a", 0x1E61},
    {"Caps Lock a, no text event", kA, 'a', KMOD_CAPS, "", 0x1E41},
    {"Caps Lock Shift+a, no text event", kA, 'a', KMOD_CAPS | KMOD_LSHIFT, "", 0x1E61},
    // AZERTY: the key at the place of A types q; it is the PC's Q key.
    {"q on the place of A", kA, 'q', KMOD_NONE, "q", 0x1071},
    {"a on the place of Q", kQ, 'a', KMOD_NONE, "a", 0x1E61},
    {"Ctrl+q on the place of A", kA, 'q', KMOD_LCTRL, "", 0x1011},
    {"Alt+s (text event ignored)", kS, 's', KMOD_LALT, "s", 0x1F00},
    {"right Alt+s on a US layout", kS, 's', KMOD_RALT, "s", 0x1F00},
    {"AltGr+q types @", kQ, 'q', KMOD_RALT, "@", 0x1040},
    {"AltGr+8 types [", SDL_SCANCODE_8, '8', KMOD_RALT, "[", 0x095B},
    {"German Shift+2 types \"", SDL_SCANCODE_2, '2', KMOD_LSHIFT, "\"", 0x0322},
    {"German u-umlaut key", SDL_SCANCODE_LEFTBRACKET, 0xFC, KMOD_NONE, "\xC3\xBC", 0x1A81},
    {"Cyrillic layout: the place decides", kQ, 0x439, KMOD_NONE, "\xD0\xB9", 0x1071},
    {"digit 1", SDL_SCANCODE_1, '1', KMOD_NONE, "1", 0x0231},
    {"Ctrl+2", SDL_SCANCODE_2, '2', KMOD_LCTRL, "", 0x0300},
    {"Up (grey)", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, "", 0x48E0},
    {"Ctrl+Up (grey)", SDL_SCANCODE_UP, SDLK_UP, KMOD_RCTRL, "", 0x8DE0},
    {"Left (grey)", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, "", 0x4BE0},
    {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, "", 0x4800},
    {"keypad 8, Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, "8", 0x4838},
    {"keypad 8, Num Lock and Shift", SDL_SCANCODE_KP_8, SDLK_UP, KMOD_NUM | KMOD_LSHIFT, "",
     0x4800},
    {"Ctrl+keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LCTRL, "", 0x8D00},
    {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, "", 0x4C00},
    {"keypad 5, Num Lock", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, "5", 0x4C35},
    {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, "+", 0x4E2B},
    {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NUM, "-", 0x4A2D},
    {"keypad - without a text event", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NONE, "", 0x4A2D},
    {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NONE, "/", 0xE02F},
    {"Insert (grey)", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, "", 0x52E0},
    {"keypad Ins", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, "", 0x5200},
    {"Delete (grey)", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, "", 0x53E0},
    {"Home (grey)", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, "", 0x47E0},
    {"End (grey)", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, "", 0x4FE0},
    {"PgUp (grey)", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, "", 0x49E0},
    {"PgDn (grey)", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, "", 0x51E0},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, "", 0x1C0D},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, "", 0x1C0A},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, "", 0xE00D},
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, "", 0x011B},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, "", 0x0E08},
    {"Space", SDL_SCANCODE_SPACE, ' ', KMOD_NONE, " ", 0x3920},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, "", 0x0F09},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, "", 0x3B00},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, "", 0x8600},
    {"ISO key beside left Shift", SDL_SCANCODE_NONUSBACKSLASH, '<', KMOD_NONE, "<", 0x563C},
};

TEST(SdlKeys, KeystrokesFollowLayoutForLettersAndPlaceForTheRest)
{
    // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it.
    for (const KeyCase& c : kKeys) {
        const KeyTranslation t = translate_key({c.scancode, c.sym, c.mod, c.text});
        EXPECT_EQ(t.kind, Kind::Keystroke) << c.what;
        // Printed in hex as well, since gtest shows the two values in decimal, where scan code and
        // character can't be told apart.
        EXPECT_EQ(t.keystroke, c.keystroke) << c.what << ": got 0x" << std::hex << t.keystroke;
    }
}

TEST(SdlKeys, BreakKeysAndKeysThatQueueNothing)
{
    struct Case {
        const char* what;
        SDL_Scancode scancode;
        SDL_Keycode sym;
        // The rows for modifier and lock keys carry the key's own bit, so a modifier that reports
        // itself as held must still queue nothing.
        uint16_t mod;
        Kind kind;
    } cases[] = {
        {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Kind::Break},
        {"Ctrl+C", SDL_SCANCODE_C, 'c', KMOD_RCTRL, Kind::Break},
        {"Ctrl+C where the layout puts c", SDL_SCANCODE_I, 'c', KMOD_LCTRL, Kind::Break},
        {"Ctrl on the place of C typing j", SDL_SCANCODE_C, 'j', KMOD_LCTRL, Kind::Keystroke},
        {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, Kind::Nothing},
        {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, Kind::Nothing},
        {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, Kind::Nothing},
        {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, Kind::Nothing},
        {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS, Kind::Nothing},
        {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM, Kind::Nothing},
        {"Windows key", SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI, Kind::Nothing},
        {"a key the PC lacks", SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, KMOD_NONE, Kind::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translate_key({c.scancode, c.sym, c.mod, ""}).kind, c.kind) << c.what;
    // A program that reads Ctrl+C as a key of its own (the map view's copy)
    // gets it as the BIOS gives it; Ctrl+Break still breaks.
    const KeyTranslation copy = translate_key({SDL_SCANCODE_C, 'c', KMOD_LCTRL, ""}, false);
    EXPECT_EQ(copy.kind, Kind::Keystroke);
    // Scan 2E with control code 3, which is 'c' (0x63) with only its low five bits kept.
    EXPECT_EQ(copy.keystroke, 0x2E03);
    EXPECT_EQ(translate_key({SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, ""}, false).kind,
              Kind::Break);
}

// Twin keys share a scan code, so the grey flag is what tells Home from keypad 7, or keypad Enter
// from the main one.
TEST(SdlKeys, GreyKeysAreMarkedAndKeypadTwinsAreNot)
{
    EXPECT_TRUE(host::sdl::key_at(SDL_SCANCODE_HOME).grey);
    EXPECT_TRUE(host::sdl::key_at(SDL_SCANCODE_KP_ENTER).grey);
    EXPECT_TRUE(host::sdl::key_at(SDL_SCANCODE_KP_DIVIDE).grey);
    EXPECT_FALSE(host::sdl::key_at(SDL_SCANCODE_KP_7).grey);
    EXPECT_EQ(host::sdl::key_at(SDL_SCANCODE_KP_7).scan, host::sdl::key_at(SDL_SCANCODE_HOME).scan);
    EXPECT_EQ(host::sdl::key_at(SDL_SCANCODE_RETURN).scan,
              host::sdl::key_at(SDL_SCANCODE_KP_ENTER).scan);
    // Scancodes on either side of the valid range, -1 and SDL_NUM_SCANCODES, must give an entry
    // with scan 0 instead of reading outside a table.
    EXPECT_EQ(host::sdl::key_at(static_cast<SDL_Scancode>(-1)).scan, 0);
    EXPECT_EQ(host::sdl::key_at(SDL_NUM_SCANCODES).scan, 0);
}

// Left and right Shift have a bit each, while both Ctrl keys share one and both Alt keys another.
TEST(SdlKeys, ShiftBitsAsTheBiosReportsThem)
{
    using host::sdl::shift_bits;
    EXPECT_EQ(shift_bits(KMOD_NONE), 0);
    EXPECT_EQ(shift_bits(KMOD_RSHIFT), pc::kShiftRight);
    EXPECT_EQ(shift_bits(KMOD_LSHIFT), pc::kShiftLeft);
    EXPECT_EQ(shift_bits(KMOD_LCTRL), pc::kCtrl);
    EXPECT_EQ(shift_bits(KMOD_RCTRL), pc::kCtrl);
    EXPECT_EQ(shift_bits(KMOD_LALT | KMOD_RALT), pc::kAlt);
    // With everything held the result is still 15: the lock keys and the GUI keys set no bit above
    // the low four.
    EXPECT_EQ(shift_bits(KMOD_LSHIFT | KMOD_RSHIFT | KMOD_CTRL | KMOD_ALT | KMOD_NUM | KMOD_CAPS |
                         KMOD_GUI),
              15);
}

// No key event comes with this text, so the scan code has to be found from the character: 'Q'
// gives scan 10 and character 51.
TEST(SdlKeys, TextFromAnInputMethodAlone)
{
    KeyTranslation t = host::sdl::translate_text("Q", KMOD_LSHIFT);
    EXPECT_EQ(t.kind, Kind::Keystroke);
    EXPECT_EQ(t.keystroke, 0x1051);
    t = host::sdl::translate_text("\xC3\xA9", KMOD_NONE); // e acute
    EXPECT_EQ(t.kind, Kind::Keystroke);
    // Only the character byte is checked here; the test leaves the scan code open.
    EXPECT_EQ(t.keystroke & 0xFF, 0x82);
    EXPECT_EQ(host::sdl::translate_text("\xE2\x82\xAC", KMOD_NONE).kind,
              Kind::Nothing); // euro sign
    // A keystroke holds one character, so longer text is dropped whole rather than cut to its
    // first letter.
    EXPECT_EQ(host::sdl::translate_text("ab", KMOD_NONE).kind, Kind::Nothing);
}

// In the direction from UTF-8, 0 means that there is no usable character, which covers empty,
// malformed and unmapped input alike.
TEST(SdlKeys, CodePage437BothWays)
{
    using host::sdl::cp437_from_utf8;
    EXPECT_EQ(cp437_from_utf8("a"), 'a');
    EXPECT_EQ(cp437_from_utf8("\xC3\x9F"), 0xE1); // sharp s
    EXPECT_EQ(cp437_from_utf8("\xC2\xB0"), 0xF8); // degree sign
    EXPECT_EQ(cp437_from_utf8("\xCE\xB1"), 0);    // alpha: E0 would read as a grey key
    EXPECT_EQ(cp437_from_utf8("\x7F"), 0);
    EXPECT_EQ(cp437_from_utf8("\xC3"), 0);     // cut short
    EXPECT_EQ(cp437_from_utf8("\xC3\x28"), 0); // not a continuation byte
    EXPECT_EQ(cp437_from_utf8(""), 0);
    // Each code of the upper half goes out to UTF-8 and must come back as itself, so the two
    // directions can't drift apart.
    for (int code = 0x80; code < 0x100; ++code) {
        const std::string utf8 =
            host::sdl::utf8_from_cp437(std::string(1, static_cast<char>(code)));
        // E0 is the alpha refused above, so it can't make the round trip; F0 is exempt too.
        if (code != 0xE0 && code != 0xF0) {
            EXPECT_EQ(cp437_from_utf8(utf8), code) << code;
        }
    }
    // ASCII passes through unchanged, and the one byte C4, a horizontal box line, grows to three.
    EXPECT_EQ(host::sdl::utf8_from_cp437("v0.11 \xC4"), "v0.11 \xE2\x94\x80");
}

} // namespace
#endif

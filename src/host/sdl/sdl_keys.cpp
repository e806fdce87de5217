/*
 * Turns SDL key presses and composed text into PC scan codes and BIOS keystrokes, and converts
 * text between UTF-8 and code page 437. A key press takes its scan code from a table indexed by
 * the key's place, then a letter key has it replaced by the code of the letter its layout gives.
 * Its character comes from the typed text if the code page has it, and otherwise from the letter
 * key itself. Scan code, character and shift state then go together to pc::bios_keystroke, whose
 * zero result leaves the translation as Nothing. The only data shared between calls is constant,
 * so calls may come in any order.
 */
#include "host/sdl/sdl_keys.h"

#include <array>

#include "pc/machine.h"

namespace host::sdl {

namespace {

// Unicode of the code-page-437 characters 0x80-0xFF.
constexpr std::array<uint16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The keyboard BIOS reads character code E0 as the mark of a grey key and
// F0 as none, so those two are never delivered as typed characters.
constexpr uint8_t kGreyMark = 0xE0;
constexpr uint8_t kNoneMark = 0xF0;

// Scan 0 marks a place with no PC key. The grey flag tells apart keys that share a scan code, such
// as Home and keypad 7, both 0x47.
struct Place {
    uint8_t scan;
    bool grey;
};

// XT scan codes by SDL scancode (the USB usage of the key's place).
constexpr std::array<Place, SDL_SCANCODE_RGUI + 1> make_places()
{
    // Every entry starts as scan 0, so a key left out below, such as Pause, counts as having no
    // scan code.
    std::array<Place, SDL_SCANCODE_RGUI + 1> t{};
    constexpr uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    // SDL numbers A to Z without gaps, so the codes above must stay in alphabetical order: Q is
    // entry 16 and gets 0x10.
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = {letters[i], false};
    for (int i = 0; i < 10; ++i) // 1 ... 9, 0
        t[SDL_SCANCODE_1 + i] = {static_cast<uint8_t>(0x02 + i), false};
    t[SDL_SCANCODE_RETURN] = {0x1C, false};
    t[SDL_SCANCODE_ESCAPE] = {0x01, false};
    t[SDL_SCANCODE_BACKSPACE] = {0x0E, false};
    t[SDL_SCANCODE_TAB] = {0x0F, false};
    t[SDL_SCANCODE_SPACE] = {0x39, false};
    t[SDL_SCANCODE_MINUS] = {0x0C, false};
    t[SDL_SCANCODE_EQUALS] = {0x0D, false};
    t[SDL_SCANCODE_LEFTBRACKET] = {0x1A, false};
    t[SDL_SCANCODE_RIGHTBRACKET] = {0x1B, false};
    t[SDL_SCANCODE_BACKSLASH] = {0x2B, false};
    t[SDL_SCANCODE_NONUSHASH] = {0x2B, false};
    t[SDL_SCANCODE_SEMICOLON] = {0x27, false};
    t[SDL_SCANCODE_APOSTROPHE] = {0x28, false};
    t[SDL_SCANCODE_GRAVE] = {0x29, false};
    t[SDL_SCANCODE_COMMA] = {0x33, false};
    t[SDL_SCANCODE_PERIOD] = {0x34, false};
    t[SDL_SCANCODE_SLASH] = {0x35, false};
    t[SDL_SCANCODE_CAPSLOCK] = {0x3A, false};
    // F1 to F10 run from 0x3B to 0x44. F11 and F12 don't continue that run, so they are set one by
    // one.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = {static_cast<uint8_t>(0x3B + i), false};
    t[SDL_SCANCODE_F11] = {0x57, false};
    t[SDL_SCANCODE_F12] = {0x58, false};
    t[SDL_SCANCODE_PRINTSCREEN] = {0x37, true};
    t[SDL_SCANCODE_SCROLLLOCK] = {0x46, false};
    t[SDL_SCANCODE_INSERT] = {0x52, true};
    t[SDL_SCANCODE_HOME] = {0x47, true};
    t[SDL_SCANCODE_PAGEUP] = {0x49, true};
    t[SDL_SCANCODE_DELETE] = {0x53, true};
    t[SDL_SCANCODE_END] = {0x4F, true};
    t[SDL_SCANCODE_PAGEDOWN] = {0x51, true};
    t[SDL_SCANCODE_RIGHT] = {0x4D, true};
    t[SDL_SCANCODE_LEFT] = {0x4B, true};
    t[SDL_SCANCODE_DOWN] = {0x50, true};
    t[SDL_SCANCODE_UP] = {0x48, true};
    t[SDL_SCANCODE_NUMLOCKCLEAR] = {0x45, false};
    t[SDL_SCANCODE_KP_DIVIDE] = {0x35, true};
    t[SDL_SCANCODE_KP_MULTIPLY] = {0x37, false};
    t[SDL_SCANCODE_KP_MINUS] = {0x4A, false};
    t[SDL_SCANCODE_KP_PLUS] = {0x4E, false};
    t[SDL_SCANCODE_KP_ENTER] = {0x1C, true};
    // Listed in SDL's keypad order, 1 to 9 and then 0, not in scan code order.
    constexpr uint8_t pad[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};
    for (int i = 0; i < 10; ++i) // keypad 1 ... 9, 0
        t[SDL_SCANCODE_KP_1 + i] = {pad[i], false};
    t[SDL_SCANCODE_KP_PERIOD] = {0x53, false};
    t[SDL_SCANCODE_NONUSBACKSLASH] = {0x56, false};
    t[SDL_SCANCODE_LCTRL] = {0x1D, false};
    t[SDL_SCANCODE_LSHIFT] = {0x2A, false};
    t[SDL_SCANCODE_LALT] = {0x38, false};
    t[SDL_SCANCODE_RCTRL] = {0x1D, true};
    t[SDL_SCANCODE_RSHIFT] = {0x36, false};
    t[SDL_SCANCODE_RALT] = {0x38, true};
    return t;
}

constexpr auto kPlaces = make_places();

// SDL names a letter key by its lower-case character even with Shift held, so capitals need no
// test here.
bool is_letter(SDL_Keycode sym)
{
    return sym >= 'a' && sym <= 'z';
}

// The letter a letter key types without an input method: Shift and Caps
// Lock each turn the case.
uint8_t letter_typed(SDL_Keycode sym, uint16_t mod)
{
    // The two conditions cancel out: Shift with Caps Lock on gives lower case again.
    bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return static_cast<uint8_t>(upper ? sym - 'a' + 'A' : sym);
}

// One code point from UTF-8, or -1 when `text` is not exactly one.
long single_code_point(std::string_view text)
{
    if (text.empty()) return -1;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte alone tells the length. A continuation byte in first position gives 0 and is
    // refused.
    size_t len = b(0) < 0x80             ? 1
                 : (b(0) & 0xE0) == 0xC0 ? 2
                 : (b(0) & 0xF0) == 0xE0 ? 3
                 : (b(0) & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (len == 0 || text.size() != len) return -1;
    // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F, leaving 3; the loop
    // then makes 3 << 6 | 0x29 = 0xE9.
    long cp = len == 1 ? b(0) : b(0) & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return -1;
        cp = cp << 6 | (b(i) & 0x3F);
    }
    return cp;
}

// Three bytes are the most it writes, which is enough for the 16-bit entries of kCp437High: 0x2591
// becomes E2 96 91.
void append_utf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs the scan code after the letter correction in translate_key, so that C is found where the
// user's layout has it.
bool is_ctrl_c(const KeyInput& in, const pc::KeyPress& press)
{
    return (in.mod & KMOD_CTRL) && press.scan == pc::scan::C;
}

} // namespace

uint8_t shift_bits(uint16_t mod)
{
    uint8_t bits = 0;
    if (mod & KMOD_RSHIFT) bits |= pc::kShiftRight;
    if (mod & KMOD_LSHIFT) bits |= pc::kShiftLeft;
    if (mod & KMOD_CTRL) bits |= pc::kCtrl;
    if (mod & KMOD_ALT) bits |= pc::kAlt;
    return bits;
}

pc::KeyPress key_at(SDL_Scancode scancode)
{
    pc::KeyPress press;
    // The table ends at the right GUI key; SDL has scancodes beyond it, which must not index it.
    if (scancode >= 0 && static_cast<size_t>(scancode) < kPlaces.size()) {
        press.scan = kPlaces[scancode].scan;
        press.grey = kPlaces[scancode].grey;
    }
    return press;
}

KeyTranslation translate_key(const KeyInput& in, bool ctrl_c_breaks)
{
    KeyTranslation out;
    out.press = key_at(in.scancode);
    if (is_letter(in.sym)) {
        out.press.scan = pc::letter_scan(static_cast<char>(in.sym));
        out.press.grey = false;
    }
    // This has to come before the test for an empty key: Pause has no scan code and types no text,
    // so Ctrl+Pause would otherwise end as Nothing.
    if ((in.scancode == SDL_SCANCODE_PAUSE && (in.mod & KMOD_CTRL)) ||
        (ctrl_c_breaks && is_ctrl_c(in, out.press))) {
        out.kind = KeyTranslation::Kind::Break;
        return out;
    }
    // Text alone is enough to go on, so a key the PC lacked can still deliver its character.
    if (out.press.scan == 0 && in.text.empty()) return out;

    uint8_t shift = shift_bits(in.mod);
    const uint8_t typed = cp437_from_utf8(in.text);
    const uint8_t plain = is_letter(in.sym) ? letter_typed(in.sym, in.mod) : 0;
    if (shift & (pc::kCtrl | pc::kAlt)) {
        // Ctrl and Alt combinations type nothing on the PC; their codes come
        // from the key alone.  The exception is AltGr: right Alt typing a
        // character the key does not type by itself (@ on AltGr+Q), which
        // the PC's national keyboard drivers delivered as that character.
        bool alt_gr = typed && !(in.mod & (KMOD_LALT | KMOD_CTRL)) &&
                      (in.mod & (KMOD_RALT | KMOD_MODE)) && typed != static_cast<uint8_t>(in.sym) &&
                      typed != plain;
        // Comparing with both the key and its cased letter matters: right Alt+Shift+Q may type Q,
        // which differs from the key's q but equals the plain letter, so it stays an Alt
        // combination.
        if (!alt_gr) {
            out.press.typed = plain;
        } else {
            out.press.typed = typed;
            // shift_bits reports right Alt as plain Alt, so the bit is cleared to have the
            // character delivered as ordinary typing.
            shift = static_cast<uint8_t>(shift & ~(pc::kAlt | pc::kCtrl));
        }
    } else {
        // A letter key still types its letter when no text came with it or the code page lacks
        // that text.
        out.press.typed = typed ? typed : plain;
    }
    if (out.press.scan == 0 && !out.press.typed) return out;
    out.keystroke = pc::bios_keystroke(out.press, shift, (in.mod & KMOD_NUM) != 0);
    if (out.keystroke != 0) out.kind = KeyTranslation::Kind::Keystroke;
    return out;
}

KeyTranslation translate_text(std::string_view text, uint16_t mod)
{
    KeyTranslation out;
    const uint8_t typed = cp437_from_utf8(text);
    if (!typed) return out;
    out.press.scan = typed < 0x80 ? pc::letter_scan(static_cast<char>(typed)) : 0;
    out.press.typed = typed;
    // The text is already composed, so Ctrl or Alt still being held must not turn it into a key
    // combination.
    out.keystroke = pc::bios_keystroke(out.press, shift_bits(mod) & ~(pc::kCtrl | pc::kAlt), false);
    if (out.keystroke != 0) out.kind = KeyTranslation::Kind::Keystroke;
    return out;
}

uint8_t cp437_from_utf8(std::string_view text)
{
    const long cp = single_code_point(text);
    if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
    for (size_t i = 0; i < kCp437High.size(); ++i) {
        const uint8_t code = static_cast<uint8_t>(0x80 + i);
        // A failed decode is -1 and matches no entry. The Greek alpha (0xE0) and the identity sign
        // (0xF0) are in the table but give 0 here.
        if (kCp437High[i] == cp && code != kGreyMark && code != kNoneMark) return code;
    }
    return 0;
}

std::string utf8_from_cp437(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Unlike the other direction, this converts 0xE0 and 0xF0 too. Bytes below 0x80 are copied
        // unchanged, control codes included.
        append_utf8(out, b < 0x80 ? b : kCp437High[b - 0x80]);
    }
    return out;
}

} // namespace host::sdl

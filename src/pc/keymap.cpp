// The keystrokes of the enhanced keyboard BIOS (interrupt 16h, function
// 10h), key by key.  The tables are the BIOS's: scan code in the high byte,
// character code in the low byte, 0 where the combination queues nothing.
#include "pc/keymap.h"

#include <array>
#include <cctype>

#include "pc/machine.h"

namespace pc {

namespace {

struct Row {
    uint16_t normal, shifted, ctrl, alt;
};

constexpr uint16_t K(unsigned v)
{
    return static_cast<uint16_t>(v);
}

// The main block and the function keys, indexed by XT scan code.  Letters
// are filled in by letter_row(); the keypad has its own table below.
constexpr std::array<Row, 0x59> make_main()
{
    std::array<Row, 0x59> t{};
    t[0x01] = {K(0x011B), K(0x011B), K(0x011B), K(0x0100)};
    t[0x02] = {K(0x0231), K(0x0221), 0, K(0x7800)};
    t[0x03] = {K(0x0332), K(0x0340), K(0x0300), K(0x7900)};
    t[0x04] = {K(0x0433), K(0x0423), 0, K(0x7A00)};
    t[0x05] = {K(0x0534), K(0x0524), 0, K(0x7B00)};
    t[0x06] = {K(0x0635), K(0x0625), 0, K(0x7C00)};
    t[0x07] = {K(0x0736), K(0x075E), K(0x071E), K(0x7D00)};
    t[0x08] = {K(0x0837), K(0x0826), 0, K(0x7E00)};
    t[0x09] = {K(0x0938), K(0x092A), 0, K(0x7F00)};
    t[0x0A] = {K(0x0A39), K(0x0A28), 0, K(0x8000)};
    t[0x0B] = {K(0x0B30), K(0x0B29), 0, K(0x8100)};
    t[0x0C] = {K(0x0C2D), K(0x0C5F), K(0x0C1F), K(0x8200)};
    t[0x0D] = {K(0x0D3D), K(0x0D2B), 0, K(0x8300)};
    t[0x0E] = {K(0x0E08), K(0x0E08), K(0x0E7F), K(0x0E00)};
    t[0x0F] = {K(0x0F09), K(0x0F00), K(0x9400), K(0xA500)};
    t[0x1A] = {K(0x1A5B), K(0x1A7B), K(0x1A1B), K(0x1A00)};
    t[0x1B] = {K(0x1B5D), K(0x1B7D), K(0x1B1D), K(0x1B00)};
    t[0x1C] = {K(0x1C0D), K(0x1C0D), K(0x1C0A), K(0x1C00)};
    t[0x27] = {K(0x273B), K(0x273A), 0, K(0x2700)};
    t[0x28] = {K(0x2827), K(0x2822), 0, K(0x2800)};
    t[0x29] = {K(0x2960), K(0x297E), 0, K(0x2900)};
    t[0x2B] = {K(0x2B5C), K(0x2B7C), K(0x2B1C), K(0x2B00)};
    t[0x33] = {K(0x332C), K(0x333C), 0, K(0x3300)};
    t[0x34] = {K(0x342E), K(0x343E), 0, K(0x3400)};
    t[0x35] = {K(0x352F), K(0x353F), 0, K(0x3500)};
    t[0x37] = {K(0x372A), K(0x372A), K(0x9600), K(0x3700)};
    t[0x39] = {K(0x3920), K(0x3920), K(0x3920), K(0x3920)};
    for (unsigned f = 0; f < 10; ++f)
        t[0x3B + f] = {K((0x3B + f) << 8), K((0x54 + f) << 8), K((0x5E + f) << 8),
                       K((0x68 + f) << 8)};
    t[0x57] = {K(0x8500), K(0x8700), K(0x8900), K(0x8B00)};
    t[0x58] = {K(0x8600), K(0x8800), K(0x8A00), K(0x8C00)};
    return t;
}

constexpr std::array<Row, 0x59> kMain = make_main();

// Letters by scan code.
constexpr char kLetters[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
constexpr uint8_t kFirstLetterScan = 0x10;

char letter_of(uint8_t scan_code)
{
    unsigned i = scan_code - kFirstLetterScan;
    if (scan_code < kFirstLetterScan || i >= sizeof kLetters - 1) return 0;
    return kLetters[i];
}

// The keypad 0x47-0x53: cursor meaning, digit meaning (Num Lock, or Shift
// without it), Ctrl, Alt.  Alt with a digit key starts an Alt+number entry,
// which queues nothing until Alt is released: not modelled, so nothing.
struct PadRow {
    uint16_t cursor, digit, ctrl, alt;
};
constexpr PadRow kPad[] = {
    {K(0x4700), K(0x4737), K(0x7700), 0},         // Home 7
    {K(0x4800), K(0x4838), K(0x8D00), 0},         // Up 8
    {K(0x4900), K(0x4939), K(0x8400), 0},         // PgUp 9
    {K(0x4A2D), K(0x4A2D), K(0x8E00), K(0x4A00)}, // grey -
    {K(0x4B00), K(0x4B34), K(0x7300), 0},         // Left 4
    {K(0x4C00), K(0x4C35), K(0x8F00), 0},         // 5
    {K(0x4D00), K(0x4D36), K(0x7400), 0},         // Right 6
    {K(0x4E2B), K(0x4E2B), K(0x9000), K(0x4E00)}, // grey +
    {K(0x4F00), K(0x4F31), K(0x7500), 0},         // End 1
    {K(0x5000), K(0x5032), K(0x9100), 0},         // Down 2
    {K(0x5100), K(0x5133), K(0x7600), 0},         // PgDn 3
    {K(0x5200), K(0x5230), K(0x9200), 0},         // Ins 0
    {K(0x5300), K(0x532E), K(0x9300), 0},         // Del .
};

bool is_modifier(uint8_t s)
{
    return s == 0x1D || s == 0x2A || s == 0x36 || s == 0x38 || s == 0x3A || s == 0x45 || s == 0x46;
}

// The grey keys of the enhanced keyboard: the cursor block reads like its
// keypad twin with character code E0, or with Alt as its own code.
uint16_t grey_keystroke(uint8_t s, bool ctrl, bool alt)
{
    if (s == scan::Enter) return alt ? K(0xA600) : ctrl ? K(0xE00A) : K(0xE00D);
    if (s == 0x35) // grey /
        return alt ? K(0xA400) : ctrl ? K(0x9500) : K(0xE02F);
    if (s < scan::Home || s > scan::Delete || s == scan::KpMinus || s == scan::Kp5 ||
        s == scan::KpPlus)
        return 0; // right Ctrl, right Alt, Print Screen, Pause: nothing queued
    if (alt) return K((s + 0x50) << 8);
    const PadRow& row = kPad[s - scan::Home];
    return static_cast<uint16_t>((ctrl ? row.ctrl : row.cursor) | 0xE0);
}

uint16_t pad_keystroke(uint8_t s, bool shift, bool ctrl, bool alt, bool num_lock)
{
    const PadRow& row = kPad[s - scan::Home];
    if (alt) return row.alt;
    if (ctrl) return row.ctrl;
    return shift != num_lock ? row.digit : row.cursor;
}

bool printable(uint8_t ch)
{
    return ch >= 0x20 && ch != 0x7F;
}

} // namespace

uint16_t bios_keystroke(const KeyPress& key, uint8_t shift_state, bool num_lock)
{
    const uint8_t s = key.scan;
    const bool alt = shift_state & kAlt;
    const bool ctrl = shift_state & kCtrl;
    const bool shift = shift_state & (kShiftLeft | kShiftRight);

    if (is_modifier(s)) return 0;
    if (key.grey) return grey_keystroke(s, ctrl, alt);
    if (s >= scan::Home && s <= scan::Delete) return pad_keystroke(s, shift, ctrl, alt, num_lock);

    if (char letter = letter_of(s)) {
        if (alt) return keystroke(s, 0);
        if (ctrl) return keystroke(s, static_cast<uint8_t>(letter - 'a' + 1));
        // The layout decides the case (Shift and Caps Lock); without a typed
        // character, Shift alone does.
        uint8_t ch =
            key.typed ? key.typed : static_cast<uint8_t>(shift ? letter - 'a' + 'A' : letter);
        return keystroke(s, ch);
    }

    if (s == 0 || s >= kMain.size() || kMain[s].normal == 0) {
        // A key the tables do not know (or a character without a key):
        // whatever the layout typed, under its own scan code.
        return key.typed && !alt && !ctrl ? keystroke(s, key.typed) : 0;
    }

    const Row& row = kMain[s];
    if (alt) return row.alt;
    if (ctrl) return row.ctrl;
    uint16_t code = shift ? row.shifted : row.normal;
    // A layout other than the US one types other characters on the
    // printing keys; control keys (Enter, Tab, ...) keep the BIOS's codes.
    if (key.typed && printable(static_cast<uint8_t>(code & 0xFF)) && printable(key.typed))
        return keystroke(s, key.typed);
    return code;
}

uint8_t letter_scan(char letter)
{
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lower < 'a' || lower > 'z') return 0;
    for (unsigned i = 0; i < sizeof kLetters - 1; ++i)
        if (kLetters[i] == lower) return static_cast<uint8_t>(kFirstLetterScan + i);
    return 0;
}

bool key_for_char(char ch, KeyPress& key, uint8_t& shift)
{
    const uint8_t c = static_cast<uint8_t>(ch);
    key = KeyPress{};
    shift = 0;
    if (uint8_t s = letter_scan(ch)) {
        key.scan = s;
        key.typed = c;
        shift = std::isupper(c) ? kShiftLeft : 0;
        return true;
    }
    switch (c) {
    case '\r':
    case '\n': key.scan = scan::Enter; return true;
    case '\t': key.scan = scan::Tab; return true;
    case '\b': key.scan = scan::Backspace; return true;
    case 27: key.scan = scan::Esc; return true;
    default: break;
    }
    if (!printable(c) || c > 0x7E) return false;
    for (uint8_t s = 1; s < kMain.size(); ++s) {
        if ((kMain[s].normal & 0xFF) == c || (kMain[s].shifted & 0xFF) == c) {
            key.scan = s;
            key.typed = c;
            shift = (kMain[s].normal & 0xFF) == c ? 0 : kShiftLeft;
            return true;
        }
    }
    return false;
}

uint16_t classic_keystroke(uint16_t enhanced)
{
    const uint8_t s = static_cast<uint8_t>(enhanced >> 8);
    const uint8_t ch = static_cast<uint8_t>(enhanced & 0xFF);
    constexpr uint8_t kGreyMark = 0xE0, kSlashScan = 0x35;
    if (s == kGreyMark) return keystroke(ch == '/' ? kSlashScan : scan::Enter, ch);
    // Scan code 0 with E0 is the character 224, typed with Alt and the keypad.
    if (ch == kGreyMark && s != 0) return keystroke(s, 0);
    return enhanced;
}

} // namespace pc

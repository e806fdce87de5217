// The PC keyboard's rules: which BIOS keystroke (scan code << 8 | character
// code) a key gives with the shift state, as the enhanced keyboard BIOS
// reports it.  Hosts name keys by their XT scan code, plus a flag for the
// grey keys of the enhanced keyboard (the separate cursor block, the grey
// Enter and /), and pass the character the user's layout types.
#pragma once

#include <cstdint>

namespace pc {

// XT scan codes of the keys the program looks at (the rest follow the
// standard PC/XT table).
namespace scan {
inline constexpr uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
inline constexpr uint8_t Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16,
                         I = 0x17, O = 0x18, P = 0x19, A = 0x1E, S = 0x1F, D = 0x20, F = 0x21,
                         G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26, Z = 0x2C, X = 0x2D,
                         C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
inline constexpr uint8_t LeftBracket = 0x1A, RightBracket = 0x1B; // [ and ]
inline constexpr uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                         F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x57, F12 = 0x58;
inline constexpr uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, KpMinus = 0x4A, Left = 0x4B,
                         Kp5 = 0x4C, Right = 0x4D, KpPlus = 0x4E, End = 0x4F, Down = 0x50,
                         PgDn = 0x51, Insert = 0x52, Delete = 0x53, KpStar = 0x37;
// The codes the enhanced BIOS gives Ctrl with Up and Down.
inline constexpr uint8_t CtrlUp = 0x8D, CtrlDown = 0x91;
} // namespace scan

struct KeyPress {
    uint8_t scan = 0;  // XT scan code
    bool grey = false; // a grey key of the enhanced keyboard
    uint8_t typed = 0; // the character the layout types (0: none)
};

// The keystroke the BIOS would queue for this press with `shift` (kShift*,
// kCtrl, kAlt bits) and Num Lock, or 0 when the press queues nothing.
uint16_t bios_keystroke(const KeyPress& key, uint8_t shift, bool num_lock);

// The scan code of the letter a-z / A-Z (0 for other characters): letter
// keys follow the layout, so the key that types Q gives scan code 16.
uint8_t letter_scan(char letter);

// The key and shift state that type `ch` on a US layout (letters, digits,
// punctuation, blank, and the control characters of Enter, Tab, Backspace,
// Esc); false for characters that no single key types.  For scripted input.
bool key_for_char(char ch, KeyPress& key, uint8_t& shift);

// The keystroke as the classic BIOS calls (interrupt 16h functions 0 and 1)
// report it: they predate the grey keys, so grey Enter and grey / read as
// their main-keyboard twins and the grey cursor block's E0 character reads
// as 0, like the keypad.  Other keystrokes read as the enhanced calls give
// them (the enhanced-only codes such as Ctrl+Up stay: the map view uses them).
uint16_t classic_keystroke(uint16_t enhanced);

} // namespace pc

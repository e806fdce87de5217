// The one-line field editor of the map view's menus: a 16-bit number typed
// in hexadecimal or decimal into a text cell of a viewport, read key by key
// through the BIOS keyboard layer (keys.h).
#pragma once

#include <cstdint>
#include <span>

namespace tk {

// Edits *pval in the field that starts at text cell (row, col) of slot vp
// and takes len + 1 cells (room for the cursor).  mode 1 starts with the
// current value, any other mode with an empty field; flag != 0 edits in
// hexadecimal (0-9, a-f, A-F), 0 in decimal.  Enter or Ctrl+Enter ends,
// Esc abandons, Backspace drops a character, Home empties the field, "-"
// may only come before the digits, other keys beep unless they are a digit
// with room left.  Before the digits "#" reads the number in decimal and
// "0x" in hexadecimal, whatever flag says; the prefix takes no room from
// the len characters.  Returns 1 when it stored the low 16 bits of the typed number, 0
// when the value stays (nothing typed, abandoned, or no digit typed).
int vp_int_edit(int vp, int row, int col, int len, int16_t* pval, int mode, int flag);

// A key that fills the field with a whole value at once (T for the next
// unused tag), shown in the field's base and taken with Enter like typed
// digits.  Letters match in either case.
struct FieldShortcut {
    int key;
    int16_t value;
};
// The same editor with `shortcuts` beside the digits; a shortcut's key
// is never read as a digit or a prefix.
int vp_int_edit(int vp, int row, int col, int len, int16_t* pval, int mode, int flag,
                std::span<const FieldShortcut> shortcuts);

} // namespace tk

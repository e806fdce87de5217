// A one-line text editor in a text cell row of a viewport, in the style of
// the field editor (field_editor.h): the text shown highlighted with a "_"
// where the next character goes, read key by key through the BIOS keyboard
// layer.  For names typed into a pop-up window.
#pragma once

#include <string>

namespace tk {

// Edits `text` in the `width` cells from text cell (row, col) of slot vp;
// a text longer than the field shows its end.  Printable characters are
// added (up to `max_len`), Backspace drops the last one, Home empties the
// field, Enter ends, Esc (or closing the window) abandons.  Returns 1 when
// Enter ended it, with `text` as typed; 0 when abandoned, `text` as it was.
// A nonzero `also_ends` is a key (as dos::kgetc reads it, 9 for Tab) that
// ends it too, returning 2 with `text` as typed, so that a prompt can
// change something and go on editing.
int vp_line_edit(int vp, int row, int col, int width, std::string& text, size_t max_len = 255,
                 int also_ends = 0);

} // namespace tk

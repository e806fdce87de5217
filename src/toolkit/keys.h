// The keyboard layer of the field editor, over the BIOS enhanced keyboard
// service (interrupt 16h functions 10h and 11h).
#pragma once

namespace tk {

// 1 when a keystroke waits; it stays waiting.
int khit();
// One key: the character code for ordinary keys, scan code * 256 for keys
// without one (and for the grey cursor block, which reads like the keypad).
// With w == 0 and no key waiting, 0 at once.
int kgetc(int w);

} // namespace tk

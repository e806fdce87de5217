// The keyboard layer of the field editor, over the BIOS enhanced keyboard
// service (interrupt 16h functions 10h and 11h).
#pragma once

namespace dos {

// 1 when a keystroke waits; it stays waiting.
int khit();
// One key: the character code for ordinary keys, scan code * 256 for keys
// without one (and for the grey cursor block, which reads like the keypad).
// With w == 0 and no key waiting, 0 at once.
// A loop on kgetc(0) alone takes in events but never sleeps; poll with khit,
// which does.
int kgetc(int w);

// Back to the start-up state (tests).
void reset_keys();

} // namespace dos

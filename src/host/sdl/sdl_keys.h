// SDL key events as PC keystrokes.  Letter keys follow the user's layout
// (the key that types Q is the Q key, scan code 16, on any layout); every
// other key follows its place on the keyboard (SDL scancode -> XT scan
// code).  The character code is the one the user's layout typed, taken from
// the text-input event that SDL sends after the key-down.  Pure functions:
// no window is needed to call them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/keymap.h"

namespace host::sdl {

// One key-down as SDL reports it, with the text that the same press typed
// (empty when it typed none: control keys, Ctrl/Alt combinations, dead keys).
struct KeyInput {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode sym = SDLK_UNKNOWN;
    uint16_t mod = KMOD_NONE;
    std::string_view text;
};

struct KeyTranslation {
    enum class Kind { Nothing, Keystroke, Break };
    Kind kind = Kind::Nothing;
    pc::KeyPress press;     // the key as the PC keyboard names it
    uint16_t keystroke = 0; // what the BIOS queues (Kind::Keystroke)
};

// The PC's shift-state bits (pc::kShiftRight ... pc::kAlt) for SDL's
// modifier state.
uint8_t shift_bits(uint16_t mod);

// The XT scan code of the key at this place, and whether it is one of the
// grey keys of the enhanced keyboard; scan 0 for keys the PC did not have.
pc::KeyPress key_at(SDL_Scancode scancode);

// What pressing this key means to the PC: a keystroke for the BIOS queue,
// a break (Ctrl+Break, Ctrl+C), or nothing (modifier and lock keys).
// Without `ctrl_c_breaks` Ctrl+C is a keystroke like Ctrl+X.
KeyTranslation translate_key(const KeyInput& in, bool ctrl_c_breaks = true);

// A keystroke for text that arrived without a key-down of its own (an
// input method composed it): the character under the scan code of its
// letter key, or under none.  Nothing for text the PC cannot show.
KeyTranslation translate_text(std::string_view text, uint16_t mod);

// The code-page-437 character of the one character in `text` (UTF-8), or 0
// when `text` is not exactly one character or the code page lacks it.
uint8_t cp437_from_utf8(std::string_view text);

// Code-page-437 text as UTF-8 (for the window title).
std::string utf8_from_cp437(std::string_view text);

} // namespace host::sdl

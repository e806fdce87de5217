// The enhanced-keyboard BIOS calls as the field editor uses them.
#include "dos/keys.h"

#include "dos/console.h"
#include "host/host.h"

namespace dos {

namespace {
host::PollState key_poll;
} // namespace

int khit()
{
    pc::Keyboard& kb = host::machine().keyboard;
    host::poll(key_poll, kb.has_key());
    return kb.has_key() ? 1 : 0;
}

int kgetc(int w)
{
    pc::Keyboard& kb = host::machine().keyboard;
    if (w == 0 && !kb.has_key()) {
        host::sync();
        if (!kb.has_key()) return 0;
    }
    const int key = con::bioskey(0x10);
    const int scan = (key >> 8) & 0xFF;
    int ascii = key & 0xFF;
    if (ascii == 0xF0) ascii = 0;
    // Keys without a character, and the grey cursor block (E0), read as
    // their scan code, like their keypad twins.
    if (ascii == 0 || ascii == 0xE0) return scan * 256;
    return ascii;
}

void reset_keys()
{
    key_poll = host::PollState{};
}

} // namespace dos

// The field editor: its text lives in a fixed buffer, every change of the
// screen goes through vp_printf (which hides the mouse cursor by itself),
// and nothing is kept between calls.
#include "toolkit/field_editor.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/console.h"
#include "dos/keys.h"
#include "host/host.h"
#include "toolkit/viewport.h"

namespace tk {

namespace {

constexpr int kTextBuffer = 256;
constexpr int kHighlighted = 0, kNormal = 1;
constexpr int kBell = 7;

constexpr int kBackspace = 8, kCtrlEnter = 10, kEnter = 13, kEsc = 27, kMinus = '-';
constexpr int kHome = 0x4700;

void beep()
{
    con::putch(kBell);
}

bool is_digit(int key, int hex)
{
    // Extended keys (256 and above) carry no character and are never digits.
    if (key <= 0 || key > 255) return false;
    return hex ? std::isxdigit(key) != 0 : std::isdigit(key) != 0;
}

// The value as the field shows it: hexadecimal fields show the 16-bit
// two's-complement form (-1 is ffff), decimal ones the signed number.
int format_value(char* text, int16_t value, int hex)
{
    const int n = hex ? std::snprintf(text, kTextBuffer, "%x",
                                      static_cast<unsigned>(static_cast<uint16_t>(value)))
                      : std::snprintf(text, kTextBuffer, "%d", static_cast<int>(value));
    return n < 0 ? 0 : n;
}

} // namespace

int vp_int_edit(int vp, int row, int col, int len, int16_t* pval, int mode, int flag)
{
    if (len <= 0) return 0;
    char text[kTextBuffer] = "";
    int n = mode == 1 ? format_value(text, *pval, flag) : 0;
    // The typed text must fit the buffer whatever len the caller asks for.
    const int room = len < kTextBuffer - 1 ? len : kTextBuffer - 1;
    bool changed = false;

    for (bool editing = true; editing;) {
        vp_printf(vp, row, col, kHighlighted, "%-*s", len + 1, text);
        vp_printf(vp, row, col + n, kHighlighted, "_");
        int key = dos::kgetc(1);
        // Closing the window abandons the edit like Esc; so does a keyboard
        // that can never deliver a key (no host to wait on).
        if (con::quit_requested() || (key == 0 && !host::current())) key = kEsc;
        switch (key) {
        case 0: break;
        case kBackspace:
            if (n > 0) {
                text[--n] = '\0';
                changed = true;
            }
            break;
        case kCtrlEnter:
        case kEnter: editing = false; break;
        case kEsc:
            changed = false;
            editing = false;
            break;
        case kHome:
            text[n = 0] = '\0';
            changed = true;
            break;
        default:
            if (key == kMinus && n == 0) {
                text[n++] = '-';
                text[n] = '\0';
                changed = true;
            } else if (key == kMinus || n >= room || !is_digit(key, flag)) {
                beep();
            } else {
                text[n++] = static_cast<char>(key);
                text[n] = '\0';
                changed = true;
            }
            break;
        }
    }

    if (changed && n > 0 && std::strcmp(text, "-") != 0) {
        vp_printf(vp, row, col, kNormal, "%-*s", len + 1, text);
        const long v = std::strtol(text, nullptr, flag ? 16 : 10);
        *pval =
            static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(v) & 0xFFFFu));
        return 1;
    }
    if (mode == 1) {
        if (flag)
            vp_printf(vp, row, col, kNormal, "%-*x", len + 1,
                      static_cast<unsigned>(static_cast<uint16_t>(*pval)));
        else
            vp_printf(vp, row, col, kNormal, "%-*d", len + 1, static_cast<int>(*pval));
    } else {
        vp_printf(vp, row, col, kNormal, "%*s", len + 1, "");
    }
    return 0;
}

} // namespace tk

// The field editor: its text lives in a fixed buffer, every change of the
// screen goes through vp_printf (which hides the mouse cursor by itself),
// and nothing is kept between calls.
#include "toolkit/field_editor.h"

#include <algorithm>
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
constexpr int kDecimalChars = 6; // "-32768"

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

// What has been typed, read as [-] [prefix] digits or [prefix] [-] digits,
// where the prefix "0x" asks for hexadecimal and "#" for decimal whatever
// the field's own base.
struct Typed {
    bool minus = false;
    int prefix = 0; // its characters: 0, 1 ("#") or 2 ("0x")
    int base = 16;
    const char* digits = "";
};

Typed read_typed(const char* text, int hex)
{
    Typed t;
    t.base = hex ? 16 : 10;
    for (bool more = true; more;) {
        more = false;
        if (*text == '-' && !t.minus) {
            t.minus = true;
            ++text;
            more = true;
        } else if (*text == '#' && t.prefix == 0) {
            t.prefix = 1;
            t.base = 10;
            ++text;
            more = true;
        } else if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && t.prefix == 0) {
            t.prefix = 2;
            t.base = 16;
            text += 2;
            more = true;
        }
    }
    t.digits = text;
    return t;
}

// A key that starts a prefix: "#" before any digit, "x" right after a
// single leading 0.
bool takes_prefix_key(const char* text, int key, int hex)
{
    const Typed t = read_typed(text, hex);
    if (t.prefix != 0) return false;
    if (key == '#') return *t.digits == '\0';
    if (key == 'x' || key == 'X') return std::strcmp(t.digits, "0") == 0;
    return false;
}

const FieldShortcut* shortcut_of(int key, std::span<const FieldShortcut> shortcuts)
{
    if (key <= 0 || key > 255) return nullptr;
    for (const FieldShortcut& s : shortcuts)
        if (std::tolower(s.key) == std::tolower(key)) return &s;
    return nullptr;
}

} // namespace

int vp_int_edit(int vp, int row, int col, int len, int16_t* pval, int mode, int flag)
{
    return vp_int_edit(vp, row, col, len, pval, mode, flag, {});
}

int vp_int_edit(int vp, int row, int col, int len, int16_t* pval, int mode, int flag,
                std::span<const FieldShortcut> shortcuts)
{
    if (len <= 0) return 0;
    char text[kTextBuffer] = "";
    int n = mode == 1 ? format_value(text, *pval, flag) : 0;
    // The typed text must fit the buffer whatever len the caller asks for.
    const int room = len < kTextBuffer - 1 ? len : kTextBuffer - 1;
    bool changed = false;
    // The cells the field covers: one more than len, two more again once a
    // prefix has been typed, so that taking it back leaves no trace.
    int width = len + 1;

    for (bool editing = true; editing;) {
        vp_printf(vp, row, col, kHighlighted, "%-*s", width, text);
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
        default: {
            if (const FieldShortcut* s = shortcut_of(key, shortcuts)) {
                n = format_value(text, s->value, flag);
                changed = true;
                break;
            }
            const Typed typed = read_typed(text, flag);
            // A prefix's characters take no room from the digits, and "#"
            // leaves room for any 16-bit number with its sign ("-32768").
            const int counted = n - typed.prefix;
            const int limit = typed.prefix == 1 ? std::max(room, kDecimalChars) : room;
            if (key == kMinus && !typed.minus && *typed.digits == '\0') {
                text[n++] = '-';
                text[n] = '\0';
                changed = true;
            } else if (takes_prefix_key(text, key, flag)) {
                text[n++] = static_cast<char>(key);
                text[n] = '\0';
                changed = true;
                width = len + 1 + 2;
            } else if (key == kMinus || counted >= limit || !is_digit(key, typed.base == 16)) {
                beep();
            } else {
                text[n++] = static_cast<char>(key);
                text[n] = '\0';
                changed = true;
            }
            break;
        }
        }
    }

    const Typed typed = read_typed(text, flag);
    if (changed && *typed.digits != '\0') {
        vp_printf(vp, row, col, kNormal, "%-*s", width, text);
        long v = std::strtol(typed.digits, nullptr, typed.base);
        if (typed.minus) v = -v;
        *pval =
            static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(v) & 0xFFFFu));
        return 1;
    }
    if (mode == 1) {
        if (flag)
            vp_printf(vp, row, col, kNormal, "%-*x", width,
                      static_cast<unsigned>(static_cast<uint16_t>(*pval)));
        else
            vp_printf(vp, row, col, kNormal, "%-*d", width, static_cast<int>(*pval));
    } else {
        vp_printf(vp, row, col, kNormal, "%*s", width, "");
    }
    return 0;
}

} // namespace tk

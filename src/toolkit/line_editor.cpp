/*
 * Edits a copy of the caller's text in a loop: draw it, wait for one key, apply the key. The copy
 * is written back only on Enter, Ctrl+Enter or the also_ends key, so abandoning leaves the
 * caller's text untouched.
 */
#include "toolkit/line_editor.h"

#include "dos/console.h"
#include "dos/keys.h"
#include "host/host.h"
#include "toolkit/viewport.h"

namespace tk {

namespace {

constexpr int kHighlighted = 0;
constexpr int kBackspace = 8, kCtrlEnter = 10, kEnter = 13, kEsc = 27;
constexpr int kHome = 0x4700;
constexpr int kBell = 7;

void show(int vp, int row, int col, int width, const std::string& text)
{
    // The cursor takes a cell of its own: the end of the text stays in view.
    const size_t room = width > 1 ? static_cast<size_t>(width - 1) : 0;
    // Width 10 leaves room 9: a 12-character text shows its last 9.
    const std::string shown = text.size() > room ? text.substr(text.size() - room) : text;
    // Padding to width overwrites the cell a deleted character leaves behind.
    vp_printf(vp, row, col, kHighlighted, "%-*s", width, (shown + "_").c_str());
}

} // namespace

int vp_line_edit(int vp, int row, int col, int width, std::string& text, size_t max_len,
                 int also_ends)
{
    if (width <= 0) return 0;
    std::string typed = text;
    for (;;) {
        show(vp, row, col, width, typed);
        int key = dos::kgetc(1);
        // Key 0 is otherwise ignored, so without a host the loop might never end; Esc leaves it.
        if (con::quit_requested() || (key == 0 && !host::current())) key = kEsc;
        if (also_ends != 0 && key == also_ends) {
            text = typed;
            return 2;
        }
        switch (key) {
        case 0: break;
        case kEsc: return 0;
        case kEnter:
        case kCtrlEnter: text = typed; return 1;
        case kBackspace:
            if (!typed.empty()) typed.pop_back();
            break;
        case kHome: typed.clear(); break;
        default:
            if (key >= 0x20 && key < 0x7F && typed.size() < max_len)
                typed += static_cast<char>(key);
            else
                con::putch(kBell);
            break;
        }
    }
}

} // namespace tk

// The thing list and the thing census of the current map: text screens of 23
// lines a page, paged 10 lines at a time.
#include "catalogue/listings.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "dos/console.h"
#include "host/host.h"
#include "toolkit/msgout.h"
#include "wad/mapdata.h"

namespace cat {

std::vector<int16_t> found;
std::vector<int> cnt;
int nfnd = 0;

namespace {

constexpr int kPageLines = 23;
constexpr int kStep = 10;
constexpr int kScanB = 48, kScanQ = 16, kScanEsc = 1;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

// A line is written at the cursor and never runs past column 80, so a long
// catalogue name cannot spill into the next row or scroll the screen.
void put_line(const std::string& text)
{
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    if (shown.size() > 80) shown.resize(80);
    con::cprintf("%s", shown.c_str());
}

uint16_t hex16(int16_t v)
{
    return static_cast<uint16_t>(v);
}

// Shows `lines` a page at a time until the user leaves: B goes back 10
// lines; on the last page any other key leaves; elsewhere Q and Esc leave
// and any other key goes on 10 lines.
void page_loop(const std::string& title, const std::vector<std::string>& lines)
{
    const int count = static_cast<int>(lines.size());
    int top = 0;
    bool listdone = false;
    while (!listdone) {
        int bot = top + kPageLines;
        con::clrscr();
        con::gotoxy(1, 1);
        put_line(title);
        for (int i = top, row = 2; i < count && i < bot; ++i, ++row) {
            con::gotoxy(1, row);
            put_line(lines[i]);
        }
        con::gotoxy(1, 25);
        int keystroke = wait_key();
        if (keystroke < 0) return; // the window is closing: back to the menu
        int key = (keystroke >> 8) & 0xff;
        if (key == kScanB)
            top = top > kStep ? top - kStep : 0;
        else if (top + kPageLines > count)
            listdone = true;
        else if (key == kScanQ || key == kScanEsc)
            listdone = true;
        else
            top += kStep;
    }
}

template <typename Count>
void shell_sort(int n, int16_t* x, Count* y)
{
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            for (int j = i - gap; j >= 0 && x[j] > x[j + gap]; j -= gap) {
                std::swap(x[j], x[j + gap]);
                std::swap(y[j], y[j + gap]);
            }
        }
    }
}

// Clears the screen and loads the things of the current map; false (with
// the reason shown) when they cannot be had.  An absent map is reported
// over the menu, which stays in view.
bool load_things()
{
    if (!wad::current_map_present()) {
        con::msgout(20, 20, wad::absent_map_message().c_str());
        return false;
    }
    con::clrscr();
    std::string err = wad::wadread(wad::MAPLUMP_THINGS);
    if (err.empty()) return true;
    con::msgout(20, 20, err.c_str());
    return false;
}

} // namespace

int wait_key()
{
    for (;;) {
        if (con::bioskey(1)) return con::bioskey(0);
        if (con::quit_requested()) return -1;
        host::wait_for_input();
    }
}

void msort(int n, int16_t* x, int16_t* y)
{
    shell_sort(n, x, y);
}
void msort(int n, int16_t* x, int* y)
{
    shell_sort(n, x, y);
}

void count_types()
{
    found.clear();
    cnt.clear();
    nfnd = 0;
    for (int i = 0; i < wad::thingcnt; ++i) {
        int16_t item = wad::things[i].item;
        int k = 0;
        while (k < nfnd && found[k] != item) ++k;
        if (k < nfnd) {
            ++cnt[k];
        } else {
            found.push_back(item);
            cnt.push_back(1);
            ++nfnd;
        }
    }
}

void thing_list()
{
    if (!load_things()) return;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(wad::thingcnt));
    for (int i = 0; i < wad::thingcnt; ++i) {
        const wad::THING_TYPE& t = wad::things[i];
        lines.push_back(format("%03d -- x:%04x, y:%04x, ang:%03d, item:%04x, flags:%02x,  %s\n", i,
                               hex16(t.x), hex16(t.y), t.ang, hex16(t.item), hex16(t.flags),
                               itemstr(t.item)));
    }
    page_loop(format("List of all %d items in Map Level %d\n\n", wad::thingcnt, wad::map + 1),
              lines);
    wad::freetype(wad::MAPLUMP_THINGS);
}

void thing_census()
{
    if (!load_things()) return;
    count_types();
    msort(nfnd, found.data(), cnt.data());
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(nfnd));
    for (int j = 0; j < nfnd; ++j) {
        if (cnt[j] == 1)
            lines.push_back(format("Item 0x%04x(%04d) was found only 1 time->%s\n", hex16(found[j]),
                                   found[j], itemstr(found[j])));
        else
            lines.push_back(format("Item 0x%04x(%04d) was found %2d times   ->%s\n",
                                   hex16(found[j]), found[j], cnt[j], itemstr(found[j])));
    }
    page_loop(format("For Map Level %d,  %d unique items found out of %d total\n", wad::map + 1,
                     nfnd, wad::thingcnt),
              lines);
    wad::freetype(wad::MAPLUMP_THINGS);
}

} // namespace cat

// The thing list and the thing census of a map: text screens of 23 lines a
// page, paged 10 lines at a time.
#include "driver/listings.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "dos/console.h"
#include "driver/iwad.h"
#include "host/host.h"
#include "wad/map.h"

namespace drv {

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

Census count_types(const wad::Map& m)
{
    Census c;
    // Each type's entry, looked up by the type's 16 bits: a map of millions
    // of things of thousands of types is counted in one pass.
    std::vector<int> entry(1 << 16, -1);
    for (int i = 0; i < m.things.count(); ++i) {
        const int16_t item = m.things[i].item;
        int& k = entry[static_cast<uint16_t>(item)];
        if (k >= 0) {
            ++c.cnt[static_cast<size_t>(k)];
        } else {
            k = c.nfnd++;
            c.found.push_back(item);
            c.cnt.push_back(1);
        }
    }
    return c;
}

namespace {

std::string thing_list_title(const wad::Map& m)
{
    return format("List of all %d items in Map Level %d\n\n", m.things.count(), m.id.map + 1);
}

std::string thing_list_line(const cat::ThingCatalogue& known, int i, const wad::Thing& t,
                            Numbers numbers = Numbers::Hex)
{
    // The option bits stay a hexadecimal word in either form.
    if (numbers == Numbers::Decimal)
        return format("%03d -- x:%6d, y:%6d, ang:%03d, item:%5d, flags:%02x,  %s\n", i, t.x, t.y,
                      t.ang, t.item, hex16(t.flags), known.itemstr(t.item));
    return format("%03d -- x:%04x, y:%04x, ang:%03d, item:%04x, flags:%02x,  %s\n", i, hex16(t.x),
                  hex16(t.y), t.ang, hex16(t.item), hex16(t.flags), known.itemstr(t.item));
}

// The census with its types in the listing's order.
Census sorted_census(const wad::Map& m)
{
    Census c = count_types(m);
    msort(c.nfnd, c.found.data(), c.cnt.data());
    return c;
}

std::string census_title(const wad::Map& m, const Census& c)
{
    return format("For Map Level %d,  %d unique items found out of %d total\n", m.id.map + 1,
                  c.nfnd, m.things.count());
}

std::string census_line(const cat::ThingCatalogue& known, const Census& c, int j,
                        Numbers numbers = Numbers::Hex)
{
    if (numbers == Numbers::Decimal) {
        if (c.cnt[j] == 1)
            return format("Item %5d(0x%04x) was found only 1 time->%s\n", c.found[j],
                          hex16(c.found[j]), known.itemstr(c.found[j]));
        return format("Item %5d(0x%04x) was found %2d times   ->%s\n", c.found[j],
                      hex16(c.found[j]), c.cnt[j], known.itemstr(c.found[j]));
    }
    if (c.cnt[j] == 1)
        return format("Item 0x%04x(%04d) was found only 1 time->%s\n", hex16(c.found[j]),
                      c.found[j], known.itemstr(c.found[j]));
    return format("Item 0x%04x(%04d) was found %2d times   ->%s\n", hex16(c.found[j]), c.found[j],
                  c.cnt[j], known.itemstr(c.found[j]));
}

// A line as the plain text shows it: its own line ends become one.
void put_plain(std::string line, std::FILE* out)
{
    while (!line.empty() && line.back() == '\n') line.pop_back();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
}

} // namespace

ListingText thing_list_text(const wad::Map& m)
{
    const cat::ThingCatalogue& known = things_for(m.id);
    ListingText out;
    out.title = thing_list_title(m);
    out.lines.reserve(static_cast<size_t>(m.things.count()));
    for (int i = 0; i < m.things.count(); ++i)
        out.lines.push_back(thing_list_line(known, i, m.things[i]));
    return out;
}

ListingText thing_census_text(const wad::Map& m)
{
    const Census c = sorted_census(m);
    const cat::ThingCatalogue& known = things_for(m.id);
    ListingText out;
    out.title = census_title(m, c);
    out.lines.reserve(static_cast<size_t>(c.nfnd));
    for (int j = 0; j < c.nfnd; ++j) out.lines.push_back(census_line(known, c, j));
    return out;
}

void write_thing_list(const wad::Map& m, std::FILE* out, Numbers numbers)
{
    const cat::ThingCatalogue& known = things_for(m.id);
    put_plain(thing_list_title(m), out);
    for (int i = 0; i < m.things.count(); ++i)
        put_plain(thing_list_line(known, i, m.things[i], numbers), out);
}

void write_thing_census(const wad::Map& m, std::FILE* out, Numbers numbers)
{
    const Census c = sorted_census(m);
    const cat::ThingCatalogue& known = things_for(m.id);
    put_plain(census_title(m, c), out);
    for (int j = 0; j < c.nfnd; ++j) put_plain(census_line(known, c, j, numbers), out);
}

std::string plain_text(const ListingText& l)
{
    std::string out;
    auto add = [&out](std::string line) {
        while (!line.empty() && line.back() == '\n') line.pop_back();
        out += line;
        out += '\n';
    };
    add(l.title);
    for (const std::string& line : l.lines) add(line);
    return out;
}

void thing_list(const wad::Map& m)
{
    const ListingText l = thing_list_text(m);
    page_loop(l.title, l.lines);
}

void thing_census(const wad::Map& m)
{
    const ListingText l = thing_census_text(m);
    page_loop(l.title, l.lines);
}

} // namespace drv

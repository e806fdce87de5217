// F1 at the main menu: a page of the menu's keys, on the text screen in the
// menu's colours, so that the keys the menu has no line for (H, Q, Esc,
// Enter) are found without the manual.  Any key returns to the menu.
#include <string>

#include "dos/console.h"
#include "driver/listings.h"
#include "driver/main_menu.h"
#include "driver/program.h"

namespace drv {

namespace {

constexpr int kYellow = 14, kLightGrey = 7, kBlue = 1;
constexpr int kKeyColumn = 16, kDoesColumn = 30, kFirstRow = 6;

struct KeyLine {
    const char* key;
    const char* does;
};

constexpr KeyLine kMenuKeys[] = {
    {"E", "next episode (1, 2, 3, then 1 again)"},
    {"M", "next map"},
    {"H", "where the lumps of the map lie in the WAD"},
    {"D", "dump lumps of the map to a patch file"},
    {"P", "apply a patch file to the WAD"},
    {"V, Enter", "view and edit the map (F1 there: its keys)"},
    {"L", "list the things of the map"},
    {"O", "count the things of the map by type"},
    {"T", "next target: vanilla, boom, mbf, mbf21 (COMPLVL)"},
    {"U", "the map's properties in UMAPINFO: name, next maps"},
    {"N", "a new empty map (in a new PWAD beside an IWAD)"},
    {"Q, Esc", "quit KESTO"},
    {"F1", "this page"},
};

void put_at(int col, int row, const std::string& text)
{
    con::gotoxy(col, row);
    con::cprintf("%s", text.c_str());
}

} // namespace

std::string menu_window_title()
{
    const Program& p = program();
    const std::string title = "KESTO - " + p.wad.basename();
    return p.additions.menu_keys_page ? title + " - F1 for the keys" : title;
}

void menu_keys_page()
{
    con::textbackground(kBlue);
    con::textcolor(kLightGrey);
    con::clrscr();
    con::textcolor(kYellow);
    put_at(29, 3, "The keys of the main menu");
    con::textcolor(kLightGrey);
    int row = kFirstRow;
    for (const KeyLine& k : kMenuKeys) {
        put_at(kKeyColumn, row, k.key);
        // A WAD numbered by map alone has no episodes to step through.
        const bool no_episodes = k.key[0] == 'E' && k.key[1] == '\0' &&
                                 program().wad.numbering() == wad::Numbering::ByMap;
        put_at(kDoesColumn, row, no_episodes ? "nothing: this WAD has no episodes" : k.does);
        ++row;
    }
    put_at(kKeyColumn, row + 1, "Ctrl with a key, Space and other keys draw the menu again.");
    put_at(kKeyColumn, 23, "Press any key to return to the menu.");
    con::gotoxy(1, 1);
    wait_key();
}

} // namespace drv

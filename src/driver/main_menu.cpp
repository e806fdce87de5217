#include "driver/main_menu.h"

#include <cstdio>

#include "catalogue/listings.h"
#include "dos/console.h"
#include "dos/program_exit.h"
#include "driver/dump_patch.h"
#include "driver/startup.h"
#include "mapview/mapview.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/identity.h"
#include "toolkit/msgout.h"
#include "wad/mapdata.h"

namespace drv {

unsigned key = 0;
std::string inputline;
const char* const blank80 =
    "                                                                              ";

namespace {

constexpr unsigned kCtrlFlag = 512;
constexpr int kYellow = 14, kLightGrey = 7, kBlue = 1;

// The read-only notice is shown once, over the first menu.
bool notice_due = true;

const char* const kSummaryLabel[wad::kLumpsPerMap] = {
    "",
    "Things:    ",
    "Lines:     ",
    "Sides:     ",
    "Vertexes:  ",
    "Segs:      ",
    "S_Sects:   ",
    "Nodes:     ",
    "Sects:     ",
    "Rejects:   ",
    "Blkmaps:   ",
};

void put_at(int col, int row, const std::string& text)
{
    con::gotoxy(col, row);
    con::cprintf("%s", text.c_str());
}

// The WAD's name in at most the 69 columns left on its row.
std::string shown_wadname()
{
    const std::string& name = wad::wadname;
    if (name.size() <= 69) return name;
    return "..." + name.substr(name.size() - 66);
}

void draw_menu()
{
    char text[96];
    con::textbackground(kBlue);
    con::textcolor(kLightGrey);
    con::clrscr();
    con::textcolor(kYellow);
    put_at(37, 3, "KESTO");
    put_at(16, 4, con::Title.size() > 5 ? con::Title.substr(5) : "");
    con::textcolor(kLightGrey);
    std::snprintf(text, sizeof text, "Mem Left: %ld", wad::mem_left());
    put_at(33, 25, text);
    std::snprintf(text, sizeof text, "Ver: %4.2f", static_cast<double>(con::version));
    put_at(70, 25, text);
    put_at(32, 8, "e)  Set episode number");
    put_at(32, 9, "m)  Set map number");
    put_at(32, 10, "d)  Dump Things");
    put_at(32, 11, "p)  Patch from file");
    put_at(32, 12, "v)  View Map");
    put_at(32, 13, "l)  List things");
    put_at(32, 14, "o)  Sorted List");
    std::snprintf(text, sizeof text, "Episode: %d  Map: %d", wad::ep + 1, wad::map + 1);
    put_at(1, 25, text);
    std::snprintf(text, sizeof text, "WADfile: %12s  ", shown_wadname().c_str());
    put_at(1, 23, text);
    con::gotoxy(1, 1);
}

// False (with the reason shown) when the current map is not in the WAD.
bool map_at_hand()
{
    if (wad::current_map_present()) return true;
    con::msgout(20, 20, wad::absent_map_message().c_str());
    return false;
}

void view()
{
    mv::view_map();
    wad::freemapmem();
}

} // namespace

unsigned menu()
{
    if (con::quit_requested()) return pc::scan::Q;
    draw_menu();
    if (notice_due) {
        notice_due = false;
        if (wad::read_only) {
            con::msgout(20, 20, wad::read_only_message().c_str());
            con::gotoxy(1, 1);
        }
    }
    int keystroke = cat::wait_key();
    if (keystroke < 0) return pc::scan::Q;
    unsigned code = (static_cast<unsigned>(keystroke) >> 8) & 0xff;
    if (con::bioskey(2) & pc::kCtrl) code += kCtrlFlag;
    return code;
}

std::string lump_summary_line(int code)
{
    const wad::DM_PTR& e = wad::mapstuff[wad::current_slot()][code];
    const unsigned size = static_cast<unsigned>(wad::kRecordSize[code]);
    // The unit count is kept in 16 bits, as the screen always showed it.
    const auto units = static_cast<uint16_t>(e.cnt / size);
    char text[120];
    std::snprintf(text, sizeof text, "%s%08lx, %08lx bytes, %04x(%04d) units of size: %d",
                  kSummaryLabel[code], static_cast<unsigned long>(e.adr),
                  static_cast<unsigned long>(e.cnt), units, static_cast<int16_t>(units),
                  static_cast<int>(size));
    return text;
}

void lump_summary()
{
    if (!map_at_hand()) return;
    con::clrscr();
    for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_BLOCKMAP; ++code)
        put_at(1, code, lump_summary_line(code));
    con::gotoxy(1, 11);
    cat::wait_key();
}

void main_loop()
{
    for (;;) {
        key = menu();
        switch (key) {
        case pc::scan::Esc:
        case pc::scan::Q: goodbye(); dos::exit_program(0);
        case pc::scan::E: wad::ep = wad::ep + 1 >= wad::episodes ? 0 : wad::ep + 1; break;
        case pc::scan::M: wad::map = (wad::map + 1) % wad::kMapsPerEpisode; break;
        case pc::scan::H: lump_summary(); break;
        case pc::scan::D: dump_prompt(); break;
        case pc::scan::P: patch_prompt(); break;
        case pc::scan::L: cat::thing_list(); break;
        case pc::scan::O: cat::thing_census(); break;
        case pc::scan::V:
        case pc::scan::Enter: view(); break;
        default: break; // Space and every other code: the menu again
        }
    }
}

void reset_menu()
{
    key = 0;
    inputline.clear();
    notice_due = true;
}

} // namespace drv

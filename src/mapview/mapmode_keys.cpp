// The keys of the map view.  Only the scan code counts, so a keypad key
// means the same with or without Num Lock and the grey cursor keys act like
// their keypad twins.
#include "dos/mouse.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/markers.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

constexpr int kCtrlUp = 0x8D, kCtrlDown = 0x91;
constexpr int kShiftStep = 16;

// ---- selection modes

enum class Mode { Line, Side, Sect };
constexpr Mode kModes[] = {Mode::Line, Mode::Side, Mode::Sect};

int& mode_flag(Mode m)
{
    switch (m) {
    case Mode::Line: return lmode;
    case Mode::Side: return sidemode;
    default: return sectmode;
    }
}

int& mode_number(Mode m)
{
    switch (m) {
    case Mode::Line: return lnum;
    case Mode::Side: return snum;
    default: return cnum;
    }
}

int mode_count(Mode m)
{
    switch (m) {
    case Mode::Line: return wad::linecnt;
    case Mode::Side: return wad::sidecnt;
    default: return wad::sectcnt;
    }
}

void draw_normal(Mode m)
{
    switch (m) {
    case Mode::Line: linenorm(lnum); break;
    case Mode::Side: sidenorm(snum); break;
    case Mode::Sect: sectnorm(cnum); break;
    }
}

void draw_bright(Mode m)
{
    switch (m) {
    case Mode::Line: linebright(lnum); break;
    case Mode::Side: sidebright(snum); break;
    case Mode::Sect: sectbright(cnum); break;
    }
}

// L, C and I: the info panel starts afresh, the other modes go off, this
// one flips.  The selected numbers stay, so a mode comes back where it was.
void toggle_mode(LoopState& s, Mode m)
{
    tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
    s.ox = -1;
    for (Mode other : kModes) {
        if (other == m || !mode_flag(other)) continue;
        draw_normal(other);
        mode_flag(other) = 0;
    }
    int& on = mode_flag(m);
    on = !on;
    if (on) {
        draw_bright(m);
        things_on = 0;
    } else {
        draw_normal(m);
        things_on = 1;
    }
}

bool active_mode(Mode& m)
{
    for (Mode candidate : kModes)
        if (mode_flag(candidate)) {
            m = candidate;
            return true;
        }
    return false;
}

// Keypad + / - (and Ctrl+Up / Ctrl+Down): the next or previous object, by
// 16 with Shift.  Going back past 0 lands on the last object, whatever the
// step.
void step(int direction, bool shifted)
{
    Mode m;
    if (!active_mode(m)) return;
    const int n = mode_count(m);
    if (n <= 0) return; // a map without such records has nothing to step through
    const int by = shifted ? kShiftStep : 1;
    int& number = mode_number(m);
    draw_normal(m);
    if (direction > 0) {
        number = (number + by) % n;
    } else {
        number = (number - by) % n;
        if (number < 0) number = n - 1;
    }
    draw_bright(m);
}

// ---- things and menus

void rotate(LoopState& s, bool shifted)
{
    s.it = at_item(map_pos_x(), map_pos_y());
    if (s.it < 0) return;
    wad::THING_TYPE& t = wad::things[s.it];
    draw_thing(s.it, kEraseColour);
    // A truncating remainder: an angle outside 0-359 keeps its sign.
    t.ang = static_cast<int16_t>((t.ang + (shifted ? 315 : 45)) % 360);
    draw_thing(s.it, kThingColour);
    s.ox = -1;
    s.changed = 1;
    wad::edited[wad::MAPLUMP_THINGS] = 1;
}

void open_edit_menu(LoopState& s, int page, int mode)
{
    s.edit_mode = mode;
    s.ex = s.px;
    s.ey = s.py;
    show_page(page);
}

void space(LoopState& s)
{
    if (s.edit_mode != -1) {
        close_edit_menu(s);
    } else if (lmode) {
        open_edit_menu(s, MENU_LINE, wad::MAPLUMP_LINES);
    } else if (sidemode) {
        open_edit_menu(s, MENU_SIDE, wad::MAPLUMP_SIDES);
    } else if (sectmode) {
        open_edit_menu(s, MENU_SECT, wad::MAPLUMP_SECTS);
    } else {
        s.it = at_item(map_pos_x(), map_pos_y());
        if (s.it >= 0) open_edit_menu(s, MENU_THING, wad::MAPLUMP_THINGS);
    }
}

void insert()
{
    if (!lmode) return;
    linenorm(lnum);
    lnum = 0;
    linebright(lnum);
}

// Esc steps back one menu level; with no page shown it leaves the view.
void escape(LoopState& s)
{
    switch (cur_menu) {
    case MENU_NONE:
        if (leaving_procedure(s)) {
            s.leave = true;
            return;
        }
        break;
    case MENU_THING:
    case MENU_LINE:
    case MENU_SIDE:
    case MENU_SECT: close_edit_menu(s); break;
    case MENU_ENEMY:
    case MENU_SPECIAL:
    case MENU_WEAPON:
    case MENU_MISC: show_page(MENU_THING); break;
    case MENU_WALLS: show_page(MENU_SIDE); break;
    case MENU_FLOORS:
    case MENU_CEILS: show_page(MENU_SECT); break;
    default: break;
    }
    insert();
}

// Moves the view window unless a menu page is shown.
template <typename Op>
void move_window(LoopState& s, Op op)
{
    if (cur_menu != MENU_NONE) return;
    op();
    s.redraw = 1;
}

void zoom_or_scroll(LoopState& s, bool up)
{
    if (mouse_vp == tk::kMenuVP && cur_menu != MENU_NONE) {
        up ? menu_scroll_up() : menu_scroll_down();
        return;
    }
    // A refused zoom step changes nothing and redraws nothing.
    if (up ? zoom_out() : zoom_in()) s.redraw = 1;
}

} // namespace

void close_edit_menu(LoopState& s)
{
    s.edit_mode = -1;
    cur_menu = MENU_NONE;
    menu_srow = 0;
    tk::vp_clear(tk::kMenuVP, NO_VALUE, 1);
    tk::vp_limit(tk::kMapVP);
    dos::movemouse(s.ex, s.ey);
}

void handle_key(LoopState& s, int scan, int shift)
{
    namespace k = pc::scan;
    const bool shifted = (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
    const bool alt = (shift & pc::kAlt) != 0;
    switch (scan) {
    case k::Esc: escape(s); break;
    case k::Insert: insert(); break;
    case k::R: rotate(s, shifted); break;
    case k::L: toggle_mode(s, Mode::Line); break;
    case k::C: toggle_mode(s, Mode::Sect); break;
    case k::I: toggle_mode(s, Mode::Side); break;
    case k::KpPlus:
    case kCtrlUp: step(+1, shifted); break;
    case k::KpMinus:
    case kCtrlDown: step(-1, shifted); break;
    case k::Space: space(s); break;
    case k::S:
        if (alt) save_map(s);
        break;
    case k::Home: move_window(s, full_view); break;
    case k::Kp5: move_window(s, centre_view); break;
    case k::Left: move_window(s, pan_left); break;
    case k::Right: move_window(s, pan_right); break;
    case k::Up: move_window(s, pan_up); break;
    case k::Down: move_window(s, pan_down); break;
    case k::PgUp: zoom_or_scroll(s, true); break;
    case k::PgDn: zoom_or_scroll(s, false); break;
    default: break;
    }
}

} // namespace mv

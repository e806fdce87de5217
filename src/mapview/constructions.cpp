#include "mapview/constructions.h"

#include <exception>
#include <string>
#include <vector>

#include "dos/console.h"
#include "mapdoc/selection.h"
#include "mapedit/constructions.h"
#include "mapedit/tags.h"
#include "mapgeom/sector_at.h"
#include "mapview/edit.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/popup.h"
#include "mapview/scale.h"
#include "mapview/shown_value.h"
#include "mapview/wrapped_rows.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/line_editor.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#include "wad/resource_names.h"
#include "wad/resource_pictures.h"

namespace mv {

namespace {

constexpr int kShifted = pc::kShiftLeft | pc::kShiftRight;
constexpr int kDefaultStep = 16;

// "1 line", "2 lines".
std::string counted(int n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// What a construction did, or why not: `what` on the row below the
// details, then `why` broken at blanks over the rows under it (those of a
// save's problem, which the group edits' counts use too: the rows just
// below the details hold a sector's names and light).
constexpr int kSaidRow = 12, kSaidRows = 4;
void say(const char* what, const std::string& why)
{
    tk::vp_rowclr(tk::kInfoVP, kSaidRow, kSaidRow + kSaidRows - 1);
    tk::vp_printf(tk::kInfoVP, kSaidRow, 0, kNormal, "%s", what);
    print_wrapped(tk::kInfoVP, kSaidRow + 1, kSaidRows - 1, why);
}

std::vector<int> as_ints(const std::vector<uint16_t>& records)
{
    return {records.begin(), records.end()};
}

// The chosen sectors in the order chosen; none chosen: the one under the
// pointer over the map, else the one the mode has.
std::vector<int> target_sectors(View& v)
{
    if (!v.doc.selection.empty(doc::Kind::Sectors))
        return as_ints(v.doc.selection.in_order(doc::Kind::Sectors));
    if (v.sel.mouse_vp == tk::kMapVP) {
        pixel_to_map(v, v.loop.px, v.loop.py);
        const int under = geo::sector_at(v.doc.map, v.doc.topology, v.mapx, v.mapy);
        if (under >= 0) return {under};
    }
    if (valid(v.sel.cnum, v.doc.map.sects.count())) return {v.sel.cnum};
    return {};
}

std::vector<int> target_sides(const View& v)
{
    if (!v.doc.selection.empty(doc::Kind::Sidedefs))
        return as_ints(v.doc.selection.in_order(doc::Kind::Sidedefs));
    if (valid(v.sel.snum, v.doc.map.sides.count())) return {v.sel.snum};
    return {};
}

// `make` as one step over `lumps`, the picture drawn anew; what it did
// (`done` and the text `said` gives it) or why not said in the panel.
template <typename Make, typename Said>
void construct(View& v, std::initializer_list<int> lumps, const char* done, const char* not_done,
               Make&& make, Said&& said)
{
    shape::Outcome outcome;
    edit(v, lumps, [&] {
        outcome = make();
        return outcome.ok;
    });
    after_shape_change(v);
    v.loop.show_data = 1;
    if (outcome)
        say(done, said(outcome));
    else
        say(not_done, outcome.message);
}

constexpr std::initializer_list<int> kShape = {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES,
                                               wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS};

wad::Sources pictures_of(const View& v)
{
    return {v.wad, v.iwad};
}

std::vector<std::string> texture_names(const View& v)
{
    wad::ResourceNames names;
    if (v.wad) names = wad::resource_names(*v.wad);
    if (v.iwad) names = wad::merged(names, wad::resource_names(*v.iwad));
    return names.textures;
}

// A number as typed: decimal or hexadecimal as the view shows them, or
// either by its prefix ("#" decimal, "0x" hexadecimal), as the fields read them.
bool read_number(const View& v, std::string text, int16_t& value)
{
    int base = v.decimal ? 10 : 16;
    if (text.starts_with("#")) {
        base = 10;
        text.erase(0, 1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.erase(0, 2);
    }
    if (text.empty()) return false;
    size_t used = 0;
    long n = 0;
    try {
        n = std::stol(text, &used, base);
    } catch (const std::exception&) {
        return false;
    }
    if (used != text.size() || n < -32768 || n > 65535) return false;
    value = static_cast<int16_t>(n);
    return true;
}

// A question in a small window over the map with the value to type under
// it, shown as the view shows values; false when it was left with Esc or
// what was typed is no number (the panel says so).
bool ask_number(View& v, const char* question, int16_t& value)
{
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    const int win = tk::open_window(cx - 180, cy - 30, cx + 180, cy + 30, kPopupBg);
    if (!win) return false;
    std::string text = shown(v, value);
    int ended = 0;
    {
        const PointerHidden hidden;
        tk::vp_printf(win, 0, 1, kNormal, "%s", question);
        tk::vp_printf(win, 2, 1, kNormal, "Enter takes it, Esc cancels");
        ended = tk::vp_line_edit(win, 1, 1, 12, text, 8);
    }
    close_popup(v, win);
    if (ended != 1 || con::quit_requested()) return false;
    if (read_number(v, text, value)) return true;
    say("Not made:", "\"" + text + "\" is not a number");
    return false;
}

// ---- sector mode

void make_door(View& v, int special)
{
    const std::vector<int> sectors = target_sectors(v);
    const shape::DoorTextures textures = shape::door_textures(texture_names(v));
    construct(
        v, kShape, "Door made:", "Not made:",
        [&] { return shape::make_door(v.doc.map, v.doc.topology, sectors, special, textures); },
        [&](const shape::Outcome& o) {
            return counted(o.index, "door line") + ", special " + std::to_string(special);
        });
}

// The page of the door kinds: a digit makes that kind, any other key or a
// click none.
void choose_door(View& v)
{
    constexpr int kRows = static_cast<int>(std::size(shape::kDoorKinds));
    const int cx = tk::ScrnXmax / 2, cy = tk::ScrnYmax / 2;
    const int half = ((kRows + 4) * (tk::chHeight + tk::LineSpace) + 6) / 2;
    const int win = tk::open_window(cx - 150, cy - half, cx + 150, cy + half, kPopupBg);
    if (!win) return;
    int chosen = -1;
    {
        const PointerHidden hidden;
        tk::vp_printf(win, 0, 1, kPopupHighlighted, " Make door: which kind ");
        for (int i = 0; i < kRows; ++i)
            tk::vp_printf(win, i + 2, 1, kNormal, "%d  %-18s special %d", i + 1,
                          shape::kDoorKinds[i].name, shape::kDoorKinds[i].special);
        tk::vp_printf(win, kRows + 3, 1, kNormal, "A digit makes it, any other key not");
        const int scan = wait_key_or_click();
        // The digit keys 1 to 9 are scan codes 2 to 10.
        if (scan >= 2 && scan < 2 + kRows) chosen = scan - 2;
    }
    close_popup(v, win);
    if (chosen >= 0) make_door(v, shape::kDoorKinds[chosen].special);
}

void make_lift(View& v, int special)
{
    const std::vector<int> sectors = target_sectors(v);
    const int tag = shape::next_unused_tag(v.doc.map);
    construct(
        v, kShape, "Lift made:", "Not made:",
        [&] { return shape::make_lift(v.doc.map, v.doc.topology, sectors, special, tag); },
        [&](const shape::Outcome& o) {
            return "tag " + std::to_string(tag) + ", " + counted(o.index, "line") + ", special " +
                   std::to_string(special);
        });
}

void make_stairs(View& v)
{
    const std::vector<int> sectors = target_sectors(v);
    if (sectors.size() < 2) {
        say("Not made:", "Choose the steps first, bottom to top");
        return;
    }
    int16_t step = kDefaultStep;
    if (!ask_number(v, "Stairs: the height of a step", step)) return;
    construct(
        v, kShape, "Stairs made:", "Not made:",
        [&] { return shape::make_stairs(v.doc.map, v.doc.topology, sectors, step); },
        [&](const shape::Outcome& o) {
            return std::to_string(sectors.size()) + " steps of " + std::to_string(step) +
                   ", top floor " + std::to_string(o.index);
        });
}

void join(View& v)
{
    const std::vector<int> sectors = as_ints(v.doc.selection.in_order(doc::Kind::Sectors));
    construct(
        v, kShape, "Joined:", "Not joined:",
        [&] { return shape::join_sectors(v.doc.map, v.doc.topology, sectors); },
        [&](const shape::Outcome& o) {
            v.sel.cnum = o.index;
            return std::to_string(sectors.size()) + " sectors into sector " +
                   std::to_string(o.index);
        });
}

void light_gradient(View& v)
{
    const std::vector<int> sectors = target_sectors(v);
    if (sectors.empty()) return;
    int16_t first = v.doc.map.sects[sectors.front()].light;
    int16_t last = v.doc.map.sects[sectors.back()].light;
    if (!ask_number(v, "Light gradient: the first light", first)) return;
    if (!ask_number(v, "Light gradient: the last light", last)) return;
    construct(
        v, {wad::MAPLUMP_SECTS}, "Light gradient:", "Not made:",
        [&] { return shape::light_gradient(v.doc.map, sectors, first, last); },
        [&](const shape::Outcome& o) {
            return counted(o.index, "sector") + ", " + std::to_string(first) + " to " +
                   std::to_string(last);
        });
}

bool sector_key(View& v, int scan, bool ctrl, bool shifted)
{
    namespace k = pc::scan;
    if (ctrl && scan == k::D) {
        shifted ? choose_door(v) : make_door(v, shape::kDoorKinds[0].special);
    } else if (ctrl && scan == k::L) {
        make_lift(v, shifted ? shape::kLiftWalked : shape::kLiftSwitched);
    } else if (ctrl && scan == k::T) {
        make_stairs(v);
    } else if (ctrl && scan == k::G) {
        light_gradient(v);
    } else if (!ctrl && scan == k::J) {
        join(v);
    } else {
        return false;
    }
    return true;
}

// ---- side mode

void align(View& v, bool also_y)
{
    const std::vector<int> sides = target_sides(v);
    if (sides.empty()) return;
    const std::string texture = shape::aligned_texture(v.doc.map.sides[sides.front()]);
    const int width = wad::texture_picture(pictures_of(v), texture).width;
    construct(
        v, {wad::MAPLUMP_SIDES}, "Aligned:", "Not aligned:",
        [&] { return shape::align_walls(v.doc.map, v.doc.topology, sides.front(), width, also_y); },
        [&](const shape::Outcome& o) {
            return counted(o.index, "wall") + " of " + texture +
                   (width > 0 ? ", " + std::to_string(width) + " wide" : "");
        });
}

void reset_x(View& v)
{
    const std::vector<int> sides = target_sides(v);
    if (sides.empty()) return;
    construct(
        v, {wad::MAPLUMP_SIDES},
        "X offset 0:", "Not changed:", [&] { return shape::reset_x_offsets(v.doc.map, sides); },
        [](const shape::Outcome& o) { return counted(o.index, "sidedef"); });
}

bool side_key(View& v, int scan, bool ctrl, bool shifted)
{
    if (ctrl) return false;
    if (scan == pc::scan::A)
        align(v, shifted);
    else if (scan == pc::scan::O)
        reset_x(v);
    else
        return false;
    return true;
}

} // namespace

bool construction_key(View& v, int scan, int shift)
{
    if (!v.additions.constructions || (shift & pc::kAlt)) return false;
    const bool ctrl = (shift & pc::kCtrl) != 0, shifted = (shift & kShifted) != 0;
    if (v.sel.cur_menu != MENU_NONE) {
        // Over an open menu a construction's key does nothing, rather than
        // its other meaning (Ctrl+D would start a drawing).
        namespace k = pc::scan;
        return v.sel.mode == Mode::Sect && ctrl &&
               (scan == k::D || scan == k::L || scan == k::T || scan == k::G);
    }
    switch (v.sel.mode) {
    case Mode::Sect: return sector_key(v, scan, ctrl, shifted);
    case Mode::Side: return side_key(v, scan, ctrl, shifted);
    default: return false;
    }
}

} // namespace mv

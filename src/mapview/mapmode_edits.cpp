// Adding and deleting things, and taking edits back and forward.  Every
// edit of the view is one step of the document's history; the document
// puts the records of a step back, and the view draws again what they
// change and shows the unsaved-changes mark as it is against the file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "mapgeom/appearance.h"
#include "mapgeom/placement.h"
#include "mapview/draw.h"
#include "mapview/edit.h"
#include "mapview/highlight.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/mode.h"
#include "mapview/panel.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr size_t kThingSize = sizeof(wad::Thing);
using Bytes = std::vector<std::byte>;

// The things as they were before the document put in a step of theirs:
// the lump as it is now with the step's range as it was.
std::vector<wad::Thing> things_before(const View& v, const doc::EditStep& s, const Bytes& from,
                                      const Bytes& to)
{
    Bytes lump = v.doc.map.lump_bytes(wad::MAPLUMP_THINGS);
    const auto at = lump.begin() + static_cast<std::ptrdiff_t>(s.offset);
    lump.insert(lump.erase(at, at + static_cast<std::ptrdiff_t>(to.size())), from.begin(),
                from.end());
    std::vector<wad::Thing> out(lump.size() / kThingSize);
    if (!out.empty()) std::memcpy(out.data(), lump.data(), out.size() * kThingSize);
    return out;
}

// The things whose records overlap bytes [first, last) of the lump: those
// of the map, or those of `was`.
void draw_things_in(View& v, size_t first, size_t last, int colour)
{
    if (last <= first) return;
    const int from = static_cast<int>(first / kThingSize);
    const int to =
        std::min(v.doc.map.things.count(), static_cast<int>((last - 1) / kThingSize) + 1);
    for (int i = from; i < to; ++i) draw_thing(v, i, colour);
}

void draw_things_in(View& v, const std::vector<wad::Thing>& was, size_t first, size_t last,
                    int colour)
{
    if (last <= first) return;
    const size_t to = std::min(was.size(), (last - 1) / kThingSize + 1);
    for (size_t i = first / kThingSize; i < to; ++i) draw_thing(v, was[i], colour);
}

void settle(View& v);

// The linedefs whose records overlap the changed bytes, in their colours.
void redraw_lines(View& v, const doc::EditStep& s, size_t length)
{
    const size_t size = sizeof(wad::Linedef);
    if (length == 0) return;
    const int from = static_cast<int>(s.offset / size);
    const int to =
        std::min(v.doc.map.lines.count(), static_cast<int>((s.offset + length - 1) / size) + 1);
    for (int i = from; i < to; ++i) linenorm(v, i);
}

// The selection drawn again over what changed, with its details.
void refresh_selection(View& v)
{
    show_selection(v);
}

// The centre pixel of thing `t`'s symbol; false when none of it shows.
bool symbol_centre(const View& v, const wad::Thing& t, geo::Pixel& p)
{
    return geo::thing_centre(v.scale, map_area(), t.x, t.y, p);
}

// Whole things added or removed (an Insert or a Delete taken back or
// forward): only they are drawn, as a redraw of every thing would leave the
// picture.  A removed symbol is erased and every thing whose symbol may
// share a pixel with it drawn again; an added one is drawn.  Every symbol
// has the one colour, so the order does not matter.  False, with nothing
// done, for a change of more records or of part of one.
bool redraw_changed_things(View& v, const doc::EditStep& s, const std::vector<wad::Thing>& was,
                           const Bytes& from, const Bytes& to)
{
    constexpr size_t kMostRecords = 64; // past it, one pass over every thing is as quick
    if (s.offset % kThingSize != 0 || from.size() % kThingSize != 0 ||
        to.size() % kThingSize != 0 || (from.size() + to.size()) / kThingSize > kMostRecords)
        return false;
    const int first = static_cast<int>(s.offset / kThingSize);
    const int removed = static_cast<int>(from.size() / kThingSize);
    const int added = static_cast<int>(to.size() / kThingSize);
    struct Erased {
        int x, y;      // map point
        geo::Pixel at; // its symbol's centre
    };
    std::vector<Erased> erased;
    for (int i = first; i < first + removed && i < static_cast<int>(was.size()); ++i) {
        const wad::Thing& t = was[static_cast<size_t>(i)];
        geo::Pixel p{};
        if (!symbol_centre(v, t, p)) continue;
        erased.push_back({t.x, t.y, p});
        draw_thing(v, t, kEraseColour);
    }
    // A symbol reaches r pixels from its centre: two whose centres are
    // further apart than 2 r + 2 on either axis share no pixel.  The same
    // distance in map units (and a unit more for the rounding) passes over
    // most things without placing them.
    const int reach = 2 * geo::symbol_size(v.scale) + 2;
    const geo::Area area = map_area();
    const double units_x = (reach + 2) * std::fabs(double{v.scale.bx} - v.scale.sx) / area.w + 1;
    const double units_y = (reach + 2) * std::fabs(double{v.scale.by} - v.scale.sy) / area.h + 1;
    const bool by_units = std::isfinite(units_x) && std::isfinite(units_y);
    const auto near_erased = [&](int i) {
        const wad::Thing& t = v.doc.map.things[i];
        geo::Pixel p{};
        bool placed = false;
        for (const Erased& e : erased) {
            if (by_units && (std::abs(t.x - e.x) > units_x || std::abs(t.y - e.y) > units_y))
                continue;
            if (!placed && !symbol_centre(v, t, p)) return false;
            placed = true;
            if (std::abs(p.x - e.at.x) <= reach && std::abs(p.y - e.at.y) <= reach) return true;
        }
        return false;
    };
    for (int i = 0; i < v.doc.map.things.count(); ++i) {
        const bool is_added = i >= first && i < first + added;
        if (is_added || (!erased.empty() && near_erased(i))) draw_thing(v, i, geo::kThingColour);
    }
    return true;
}

// Step `s`, whose range was `from`, is `to` in the map now: what it changed
// drawn again.
void redraw(View& v, const doc::EditStep& s, const Bytes& from, const Bytes& to)
{
    // Records added or removed shift the numbers of every later one.
    const bool resized = from.size() != to.size();
    if (s.code == wad::MAPLUMP_THINGS) {
        const std::vector<wad::Thing> was = things_before(v, s, from, to);
        if (!resized || !redraw_changed_things(v, s, was, from, to)) {
            // Erased as they were, drawn as they are; a change of the count
            // redraws every thing, since the numbers after the change all
            // shift.
            if (resized) {
                for (const wad::Thing& t : was) draw_thing(v, t, kEraseColour);
                draw_things(v);
            } else {
                draw_things_in(v, was, s.offset, s.offset + to.size(), kEraseColour);
                draw_things_in(v, s.offset, s.offset + to.size(), geo::kThingColour);
            }
        }
    } else if (s.code == wad::MAPLUMP_LINES) {
        redraw_lines(v, s, resized ? v.doc.map.lump_size(s.code) : to.size());
    }
    refresh_selection(v);
    tk::vp_switch(tk::kMapVP);
    settle(v);
}

// What an undo or a redo of the document put into the map, drawn.
void redraw(View& v, const doc::Applied& done)
{
    if (shape_step(done.steps)) {
        // Records of four lumps renumbered together: drawn anew, as no lump
        // alone holds together with the others.
        shape_taken_back(v);
        settle(v);
        return;
    }
    for (const doc::EditStep& s : done.steps) redraw(v, s, done.was(s), done.now(s));
}

// What follows every step taken back or forward: the marks as they are
// against the file, a thing menu without its thing closed.
void settle(View& v)
{
    v.loop.changed = v.doc.history.changed();
    // A thing under edit that is no longer there ends its menu.
    if (!valid(v.loop.it, v.doc.map.things.count())) {
        v.loop.it = -1;
        if (v.loop.edit_mode == wad::MAPLUMP_THINGS) close_edit_menu(v);
    }
    v.loop.ox = -1;
    v.loop.show_data = 1;
}

// As a drag places a thing: a point far off the map is kept at the edge of
// what a 16-bit coordinate holds.
int16_t coordinate(int v)
{
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

void add_thing(View& v)
{
    if (!v.sel.things_on() || v.sel.cur_menu != MENU_NONE || v.sel.mouse_vp != tk::kMapVP) return;
    if (v.doc.map.things.count() >= kMaxThings) {
        v.loop.save_problem.clear(); // the newest news takes the rows
        v.loop.things_full = true;
        show_things_full(v);
        return;
    }
    if (v.loop.things_full) clear_things_full(v); // room again, after a delete

    pixel_to_map(v, v.loop.px, v.loop.py);
    edit(v, wad::MAPLUMP_THINGS, [&v] {
        const wad::Thing t{coordinate(map_pos_x(v)), coordinate(map_pos_y(v)), 0, v.loop.new_item,
                           v.loop.new_flags};
        // Whole records only: a stray tail byte would shift the new thing.
        v.doc.map.things.append_whole(t);
        v.loop.it = v.doc.map.things.count() - 1;
        draw_thing(v, v.loop.it, geo::kThingColour);
    });
    v.loop.ox = -1;
}

void delete_thing(View& v)
{
    if (v.sel.cur_menu != MENU_NONE) return;
    const int i = at_item(v, map_pos_x(v), map_pos_y(v));
    if (i < 0) return;
    edit(v, wad::MAPLUMP_THINGS, [&v, i] {
        for (int k = 0; k < v.doc.map.things.count(); ++k) draw_thing(v, k, kEraseColour);
        v.doc.map.things.erase(i);
        v.doc.thing_removed(i);
        // The things that overlapped the deleted one keep their symbols whole.
        draw_things(v);
        v.loop.it = -1;
    });
    v.loop.ox = -1;
}

void undo(View& v)
{
    const doc::Applied done = v.doc.undo();
    if (!done.empty()) redraw(v, done);
}

void redo(View& v)
{
    const doc::Applied done = v.doc.redo();
    if (!done.empty()) redraw(v, done);
}

} // namespace mv

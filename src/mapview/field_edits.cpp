// The edits of the field rows, each over the records handed in.
#include <span>

#include "mapgeom/appearance.h"
#include "mapview/draw.h"
#include "mapview/edit.h"
#include "mapview/field_rows.h"
#include "wad/map.h"

namespace mv {

namespace {

// `field` of every record of `list` named in `records` set to `value`, as
// one step of lump `code`'s history.
template <typename Record>
void set_each(View& v, int code, wad::Records<Record>& list, std::span<const int> records,
              int16_t Record::*field, int16_t value)
{
    edit(v, code, [&] {
        bool any = false;
        for (int r : records) {
            if (!list.has(r)) continue;
            list[r].*field = value;
            any = true;
        }
        return any;
    });
}

void draw_things(View& v, std::span<const int> things, int colour)
{
    for (int t : things) draw_thing(v, t, colour);
}

// A thing's symbol shows its type's category and its angle: erased as it
// was, drawn as it is.
template <typename Change>
void redrawn(View& v, std::span<const int> things, Change&& change)
{
    draw_things(v, things, kEraseColour);
    change();
    draw_things(v, things, geo::kThingColour);
}

} // namespace

void set_sector_light(View& v, std::span<const int> sectors, int16_t light)
{
    set_each(v, wad::MAPLUMP_SECTS, v.doc.map.sects, sectors, &wad::Sector::light, light);
}

void set_sector_tag(View& v, std::span<const int> sectors, int16_t tag)
{
    set_each(v, wad::MAPLUMP_SECTS, v.doc.map.sects, sectors, &wad::Sector::tag, tag);
}

void set_line_tag(View& v, std::span<const int> lines, int16_t tag)
{
    set_each(v, wad::MAPLUMP_LINES, v.doc.map.lines, lines, &wad::Linedef::tag, tag);
}

void set_thing_type(View& v, std::span<const int> things, int16_t type)
{
    redrawn(v, things, [&] {
        set_each(v, wad::MAPLUMP_THINGS, v.doc.map.things, things, &wad::Thing::item, type);
    });
}

void set_thing_angle(View& v, std::span<const int> things, int16_t degrees)
{
    redrawn(v, things, [&] {
        set_each(v, wad::MAPLUMP_THINGS, v.doc.map.things, things, &wad::Thing::ang, degrees);
    });
}

} // namespace mv

// A click on a field row: the value typed in the row, then set.
#include <vector>

#include "mapedit/tags.h"
#include "mapview/field_rows.h"
#include "mapview/group_edit.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/redraw.h"
#include "mapview/shown_value.h"
#include "toolkit/field_editor.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kStartWithValue = 1;
constexpr int kDecimalLength = 6; // "-32768"

doc::Kind kind_of(Field f)
{
    switch (field_lump(f)) {
    case wad::MAPLUMP_SECTS: return doc::Kind::Sectors;
    case wad::MAPLUMP_LINES: return doc::Kind::Linedefs;
    case wad::MAPLUMP_THINGS: return doc::Kind::Things;
    default: return doc::Kind::Vertexes;
    }
}

// The record the menu is open on.
int at_hand(const View& v, Field f)
{
    switch (kind_of(f)) {
    case doc::Kind::Sectors: return v.sel.cnum;
    case doc::Kind::Linedefs: return v.sel.lnum;
    case doc::Kind::Things: return v.loop.it;
    default: return v.sel.vnum;
    }
}

// The records a row edits, as every menu row's edit goes: the chosen
// records of its kind, else the one at hand.
std::vector<int> records_to_edit(const View& v, Field f)
{
    return edit_targets(v, kind_of(f), at_hand(v, f));
}

// The record whose value the field starts from.
int reference(const std::vector<int>& records, int record)
{
    for (int r : records)
        if (r == record) return r;
    return records.front();
}

void set(View& v, Field f, std::span<const int> records, int16_t value)
{
    switch (f) {
    case Field::SectorLight: set_sector_light(v, records, value); break;
    case Field::SectorTag: set_sector_tag(v, records, value); break;
    case Field::LineTag: set_line_tag(v, records, value); break;
    case Field::ThingType: set_thing_type(v, records, value); break;
    case Field::ThingAngle: set_thing_angle(v, records, value); break;
    case Field::VertexX: place_vertexes(v, records, false, value); break;
    case Field::VertexY: place_vertexes(v, records, true, value); break;
    }
}

// The details of the record under edit printed again with its new value
// (a thing's follow the pointer at the next refresh).
void show_record(View& v, Field f)
{
    switch (field_lump(f)) {
    case wad::MAPLUMP_SECTS: sectbright(v, v.sel.cnum); break;
    case wad::MAPLUMP_LINES: linebright(v, v.sel.lnum); break;
    case wad::MAPLUMP_VERTS: vertbright(v, v.sel.vnum); break;
    default: break;
    }
}

// The value typed over row `row`, starting from `value`: true once Enter
// took one.
bool typed(View& v, Field f, int row, int16_t& value)
{
    const bool decimal = typed_in_decimal(f);
    const int len = decimal ? kDecimalLength : field_length(v);
    const int hex = decimal ? 0 : field_is_hex(v);
    std::vector<tk::FieldShortcut> keys;
    if (is_tag_field(f))
        keys.push_back({'t', static_cast<int16_t>(shape::next_unused_tag(v.doc.map))});
    tk::vp_rowclr(tk::kMenuVP, row, row);
    return tk::vp_int_edit(tk::kMenuVP, row, 0, len, &value, kStartWithValue, hex, keys) != 0;
}

} // namespace

bool field_row_click(View& v, int b)
{
    if (!v.additions.more_fields) return false;
    const FieldRow* r = field_row_at(v, v.sel.cur_menu, b);
    if (!r) return false;
    const std::vector<int> records = records_to_edit(v, r->field);
    if (!records.empty()) {
        int16_t value = field_value(v, r->field, reference(records, at_hand(v, r->field)));
        const bool typed_in = typed(v, r->field, b, value);
        // The records the value changes, counted before it is set; none
        // when the edit made no step (a shape edit refused).
        int differing = 0;
        for (int k : records) differing += field_value(v, r->field, k) != value;
        const size_t steps = v.doc.history.position();
        if (typed_in) set(v, r->field, records, value);
        if (v.doc.history.position() == steps) differing = 0;
        show_record(v, r->field);
        if (v.loop.changed) v.doc.history.mark(field_lump(r->field));
        // Many chosen: drawn anew, and the panel says how many the edit
        // changed, as every menu edit of chosen records does.
        if (typed_in && !v.doc.selection.empty(kind_of(r->field))) {
            draw_picture(v);
            show_done_count("Changed", differing);
        }
    }
    v.loop.show_data = 1;
    v.menu_srow = 0;
    display_menu(v, v.sel.cur_menu, 0);
    return true;
}

} // namespace mv

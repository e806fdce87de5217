// A click on a field row: the value typed in the row, then set.
#include <vector>

#include "mapedit/tags.h"
#include "mapview/field_rows.h"
#include "mapview/highlight.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/shown_value.h"
#include "toolkit/field_editor.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kStartWithValue = 1;
constexpr int kDecimalLength = 6; // "-32768"

// The records a row edits: the one its menu is open on.
std::vector<int> records_at_hand(const View& v, Field f)
{
    const wad::Map& m = v.doc.map;
    int record = -1, count = 0;
    switch (field_lump(f)) {
    case wad::MAPLUMP_SECTS: record = v.sel.cnum, count = m.sects.count(); break;
    case wad::MAPLUMP_LINES: record = v.sel.lnum, count = m.lines.count(); break;
    case wad::MAPLUMP_THINGS: record = v.loop.it, count = m.things.count(); break;
    default: record = v.sel.vnum, count = m.verts.count(); break;
    }
    if (!valid(record, count)) return {};
    return {record};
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
    const std::vector<int> records = records_at_hand(v, r->field);
    if (!records.empty()) {
        int16_t value = field_value(v, r->field, records.front());
        if (typed(v, r->field, b, value)) set(v, r->field, records, value);
        show_record(v, r->field);
        if (v.loop.changed) v.doc.history.mark(field_lump(r->field));
    }
    v.loop.show_data = 1;
    v.menu_srow = 0;
    display_menu(v, v.sel.cur_menu, 0);
    return true;
}

} // namespace mv

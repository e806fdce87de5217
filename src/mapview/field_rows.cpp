// The rows' table, what they show, and the fields they reach.
#include "mapview/field_rows.h"

#include "catalogue/catalogue.h"
#include "mapview/code_pages.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/wrapped_rows.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

// On the thing page the row number is an offset below thing_type_row(), 0 for the type and 2 for
// the angle; on the other pages it is the panel row itself. Offset 1 has no entry because the
// type's name is printed there, so a click on the name finds no field.
constexpr FieldRow kRows[] = {
    {MENU_THING, 0, "Enter Type", Field::ThingType},
    {MENU_THING, kThingAngleBelow, "Enter Angle", Field::ThingAngle},
    {MENU_LINE, kLineTagRow, "Enter Tag", Field::LineTag},
    {MENU_SECT, kSectorLightRow, "Enter Light", Field::SectorLight},
    {MENU_SECT, kSectorTagRow, "Enter Tag", Field::SectorTag},
    {MENU_VERTEX, kVertexXRow, "Enter X", Field::VertexX},
    {MENU_VERTEX, kVertexYRow, "Enter Y", Field::VertexY},
};

int row_of(const View& v, const FieldRow& r)
{
    // Printing and click lookup both take their row from here, so a row is drawn where it answers.
    return r.page == MENU_THING ? thing_type_row(v) + r.row : r.row;
}

} // namespace

int thing_type_row(const View& v)
{
    // Each flag row the target adds pushes the type, name and angle rows down by one; with
    // code_rows off none are counted.
    const int added =
        v.additions.code_rows ? static_cast<int>(thing_flag_bits_shown(v.target).size()) : 0;
    return kThingFlagFirstRow + added + 1;
}

const FieldRow* field_row_at(const View& v, int page, int row)
{
    // The returned pointer is into the static table, so it stays valid after the call.
    for (const FieldRow& r : kRows)
        if (r.page == page && row_of(v, r) == row) return &r;
    return nullptr;
}

int field_lump(Field f)
{
    switch (f) {
    case Field::SectorLight:
    case Field::SectorTag: return wad::MAPLUMP_SECTS;
    case Field::LineTag: return wad::MAPLUMP_LINES;
    case Field::ThingType:
    case Field::ThingAngle: return wad::MAPLUMP_THINGS;
    case Field::VertexX:
    case Field::VertexY: return wad::MAPLUMP_VERTS;
    }
    return wad::MAPLUMP_VERTS;
}

bool typed_in_decimal(Field f)
{
    return f == Field::ThingType || f == Field::ThingAngle;
}

bool is_tag_field(Field f)
{
    return f == Field::SectorTag || f == Field::LineTag;
}

int16_t field_value(const View& v, Field f, int record)
{
    // The record is used as an index unchecked. field_row_click passes only numbers from
    // edit_targets, which has dropped those out of range.
    const wad::Map& m = v.doc.map;
    switch (f) {
    case Field::SectorLight: return m.sects[record].light;
    case Field::SectorTag: return m.sects[record].tag;
    case Field::LineTag: return m.lines[record].tag;
    case Field::ThingType: return m.things[record].item;
    case Field::ThingAngle: return m.things[record].ang;
    case Field::VertexX: return m.verts[record].x;
    case Field::VertexY: return m.verts[record].y;
    }
    return 0;
}

void print_field_rows(const View& v, int menu)
{
    // The same switch makes field_row_click refuse clicks, so hidden rows are not live either.
    if (!v.additions.more_fields) return;
    if (menu == MENU_VERTEX) tk::vp_printf(tk::kMenuVP, 0, 0, kNormal, "Change vertex:");
    for (const FieldRow& r : kRows)
        if (r.page == menu) tk::vp_printf(tk::kMenuVP, row_of(v, r), 0, kNormal, "%s", r.text);
    // Under the row that types it, the catalogue's name for the type.
    if (menu == MENU_THING && valid(v.loop.it, v.doc.map.things.count())) {
        // The precision cuts a long name at the panel's width.
        const cat::ThingCatalogue& known =
            cat::things_of(v.doc.map.id, v.iwad, v.target, v.additions.engine_names);
        tk::vp_printf(tk::kMenuVP, thing_type_row(v) + kThingNameBelow, 0, kNormal, "%.*s",
                      row_width(tk::kMenuVP), known.itemstr(v.doc.map.things[v.loop.it].item));
    }
}

} // namespace mv

// The menu rows for the fields a mapper otherwise patched by hand: a
// sector's light and tag, a linedef's tag (T in the field gives the next
// unused tag), a thing's type (its name shown under it) and angle, and the
// vertex menu's X and Y.  Each row types a value with the field editor, as
// the classic rows do; the edits below it take the records to change, so
// that whoever holds many records can hand them all in one step.
#pragma once

#include <cstdint>
#include <span>

#include "mapview/view.h"

namespace mv {

// The vertex menu, which Space opens in vertex mode.
inline constexpr int MENU_VERTEX = 41;

// Rows of the pages, below or between the classic ones.
inline constexpr int kLineTagRow = 4;
inline constexpr int kSectorLightRow = 10, kSectorTagRow = 11;
inline constexpr int kVertexXRow = 2, kVertexYRow = 3;
// The thing menu's rows come after a blank row below its flag rows (the
// classic five, then those the target's engines add): Enter Type, the
// type's name, Enter Angle.  Row 13, 14 and 15 for a vanilla map.
int thing_type_row(const View& v);
inline constexpr int kThingNameBelow = 1, kThingAngleBelow = 2;

enum class Field { SectorLight, SectorTag, LineTag, ThingType, ThingAngle, VertexX, VertexY };

struct FieldRow {
    int page, row; // on the thing menu, rows below thing_type_row()
    const char* text;
    Field field;
};

// The row of these at row `row` of page `page`, or none.
const FieldRow* field_row_at(const View& v, int page, int row);
// The lump of the records a field belongs to.
int field_lump(Field f);
// A thing's type and angle are typed in decimal whatever the view shows,
// as mappers know them (3001, 90 degrees) and the panel shows them.
bool typed_in_decimal(Field f);
// Whether T in the field gives the next unused tag.
bool is_tag_field(Field f);
// The field's value in record `record`, which the caller has checked.
int16_t field_value(const View& v, Field f, int record);

// Prints what page `menu` has of these rows (the vertex menu whole).
void print_field_rows(const View& v, int menu);

// ---- the edits: each one step of the history over the records given
// (a number that names no record is passed over; none left, no step).

void set_sector_light(View& v, std::span<const int> sectors, int16_t light);
void set_sector_tag(View& v, std::span<const int> sectors, int16_t tag);
void set_line_tag(View& v, std::span<const int> lines, int16_t tag);
void set_thing_type(View& v, std::span<const int> things, int16_t type);
void set_thing_angle(View& v, std::span<const int> things, int16_t degrees);
// The vertexes' X and Y: place_vertexes (mapmode.h), a change of the shape.

// A click on row b of the page shown: true when the row is one of these,
// whose value is then typed and, once Enter takes it, set on the record
// the menu is open on.
bool field_row_click(View& v, int b);

} // namespace mv

// The one way a menu's edit reaches many records: a row of a menu page (a
// typed field, a flag bit, a name from a list, an entry of a list of codes
// or things) says what it does to one record, and these functions do it to
// every record it goes to, as one step of the history:
//
//   - the chosen records of the page's kind, when records of that kind
//     are chosen (for sidedefs also every sidedef facing a chosen sector:
//     a wall texture "applied to all sides");
//   - else the one record at hand, the one the menu was opened on.
//
// Edited together, the panel says how many records the edit changed
// ("Changed: n"); the one record at hand is edited as it always was.  A
// menu row added later calls one of them with the number at hand: a typed
// number type_field(v, row, v.sel.cnum, &wad::Sector::tag), a bit
// toggle_field(v, v.loop.it, &wad::Thing::flags, 4), anything else
// edit_each(v, doc::Kind::Things, v.loop.it, [&](int i) { ... }) with its
// change of one record.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mapdoc/selection.h"
#include "mapview/view.h"
#include "wad/map.h"

namespace mv {

// The records an edit of `kind` from the menus goes to, in increasing
// number; `at_hand` (when it names a record) only when none are chosen.
std::vector<int> edit_targets(const View& v, doc::Kind kind, int at_hand);

// `change` done to every target as one step.  Returns how many records it
// changed (their bytes differ afterwards).
int edit_each(View& v, doc::Kind kind, int at_hand, const std::function<void(int)>& change);

// A 16-bit field of every target typed once at row `row` of the menu
// panel (hexadecimal with `bits`, else as the view shows numbers),
// starting from the value of the record at hand (or the first target).
// `field` gives the field of record k.  Nothing typed, nothing changes.
int type_each(View& v, doc::Kind kind, int at_hand, int row,
              const std::function<int16_t&(int)>& field, bool bits = false);

// The same for a field of a record's type, named by its member:
// type_field(v, row, v.sel.cnum, &wad::Sector::light).
template <typename Record>
int type_field(View& v, int row, int at_hand, int16_t Record::*member, bool bits = false);

// Bit `mask` of a word of every target set to what the record at hand (or
// the first target) does not have: a mixed group all gets the bit or all
// loses it, as the one record at hand would.
int toggle_each(View& v, doc::Kind kind, int at_hand, const std::function<int16_t&(int)>& field,
                int mask);

template <typename Record>
int toggle_field(View& v, int at_hand, int16_t Record::*member, int mask);

// "what: n" on the info panel's row below the details, where a group
// edit says what it did.
void show_done_count(const char* what, int count);

// ---- the records of each kind, by their type

inline doc::Kind kind_of_record(const wad::Thing*)
{
    return doc::Kind::Things;
}
inline doc::Kind kind_of_record(const wad::Linedef*)
{
    return doc::Kind::Linedefs;
}
inline doc::Kind kind_of_record(const wad::Sidedef*)
{
    return doc::Kind::Sidedefs;
}
inline doc::Kind kind_of_record(const wad::Sector*)
{
    return doc::Kind::Sectors;
}
inline doc::Kind kind_of_record(const wad::Vertex*)
{
    return doc::Kind::Vertexes;
}
inline wad::Records<wad::Thing>& records_of(wad::Map& m, const wad::Thing*)
{
    return m.things;
}
inline wad::Records<wad::Linedef>& records_of(wad::Map& m, const wad::Linedef*)
{
    return m.lines;
}
inline wad::Records<wad::Sidedef>& records_of(wad::Map& m, const wad::Sidedef*)
{
    return m.sides;
}
inline wad::Records<wad::Sector>& records_of(wad::Map& m, const wad::Sector*)
{
    return m.sects;
}
inline wad::Records<wad::Vertex>& records_of(wad::Map& m, const wad::Vertex*)
{
    return m.verts;
}

template <typename Record>
int type_field(View& v, int row, int at_hand, int16_t Record::*member, bool bits)
{
    constexpr const Record* kType = nullptr;
    wad::Records<Record>& records = records_of(v.doc.map, kType);
    return type_each(
        v, kind_of_record(kType), at_hand, row,
        [&records, member](int r) -> int16_t& { return records[r].*member; }, bits);
}

template <typename Record>
int toggle_field(View& v, int at_hand, int16_t Record::*member, int mask)
{
    constexpr const Record* kType = nullptr;
    wad::Records<Record>& records = records_of(v.doc.map, kType);
    return toggle_each(
        v, kind_of_record(kType), at_hand,
        [&records, member](int r) -> int16_t& { return records[r].*member; }, mask);
}

} // namespace mv

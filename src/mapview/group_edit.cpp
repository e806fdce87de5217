/*
 * Applies one change to many records of a kind: the chosen ones, or the record at hand when none
 * are chosen. The typing and toggling edits first settle a single value or direction from a
 * reference record, then hand a small change to edit_each, which runs it over the targets in one
 * edit, marks the history and counts the records that really differ. When the edit was of chosen
 * records, the picture is redrawn and the count shown; otherwise redrawing is left to the caller.
 */
#include "mapview/group_edit.h"

#include <algorithm>
#include <cstring>

#include "mapview/draw.h"
#include "mapview/edit.h"
#include "mapview/panel.h"
#include "mapview/redraw.h"
#include "mapview/shown_value.h"
#include "toolkit/field_editor.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kDoneRow = 12; // below the details, where a refusal is said
constexpr int kStartWithValue = 1;
constexpr int kHexFieldLen = 5;

int lump_of(doc::Kind kind)
{
    switch (kind) {
    case doc::Kind::Things: return wad::MAPLUMP_THINGS;
    case doc::Kind::Linedefs: return wad::MAPLUMP_LINES;
    case doc::Kind::Sidedefs: return wad::MAPLUMP_SIDES;
    case doc::Kind::Sectors: return wad::MAPLUMP_SECTS;
    case doc::Kind::Vertexes: return wad::MAPLUMP_VERTS;
    }
    return wad::MAPLUMP_THINGS;
}

// Used as the stride through a lump's bytes when edit_each compares records, so it must match how
// lump_bytes lays them out.
size_t record_size(doc::Kind kind)
{
    switch (kind) {
    case doc::Kind::Things: return sizeof(wad::Thing);
    case doc::Kind::Linedefs: return sizeof(wad::Linedef);
    case doc::Kind::Sidedefs: return sizeof(wad::Sidedef);
    case doc::Kind::Sectors: return sizeof(wad::Sector);
    case doc::Kind::Vertexes: return sizeof(wad::Vertex);
    }
    return 1;
}

int record_count(const wad::Map& m, doc::Kind kind)
{
    // Indexed by the kind's numeric value, so the order here must stay that of doc::Kind.
    const int counts[] = {m.things.count(), m.lines.count(), m.sides.count(), m.sects.count(),
                          m.verts.count()};
    return counts[static_cast<size_t>(kind)];
}

// Many records are edited (so the panel says how many changed).
bool chosen_edit(const View& v, doc::Kind kind)
{
    // Choosing sectors counts as choosing their sidedefs.
    return !v.doc.selection.empty(kind) ||
           (kind == doc::Kind::Sidedefs && !v.doc.selection.empty(doc::Kind::Sectors));
}

// The record whose value a group edit starts from.
int reference(const std::vector<int>& targets, int at_hand)
{
    // The targets must not be empty. They come sorted, so the fallback is the lowest-numbered one.
    return std::find(targets.begin(), targets.end(), at_hand) != targets.end() ? at_hand
                                                                               : targets.front();
}

} // namespace

// The result is sorted, free of duplicates and within range, so callers can index with it. With
// sidedefs 7 and 3 chosen, and a chosen sector that sides 3 and 4 face, it is 3, 4, 7. The record
// at hand is used only when nothing is chosen: a chosen sector without sidedefs gives an empty
// list, not the side at hand.
std::vector<int> edit_targets(const View& v, doc::Kind kind, int at_hand)
{
    const wad::Map& m = v.doc.map;
    const int count = record_count(m, kind);
    std::vector<int> out;
    for (uint16_t r : v.doc.selection.of(kind)) out.push_back(r);
    if (kind == doc::Kind::Sidedefs)
        for (int s = 0; s < m.sides.count(); ++s)
            if (v.doc.selection.contains(doc::Kind::Sectors, m.sides[s].sect_idx)) out.push_back(s);
    if (!chosen_edit(v, kind) && at_hand >= 0) out.push_back(at_hand);
    std::erase_if(out, [count](int r) { return r < 0 || r >= count; });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

int edit_each(View& v, doc::Kind kind, int at_hand, const std::function<void(int)>& change)
{
    const std::vector<int> targets = edit_targets(v, kind, at_hand);
    if (targets.empty()) return 0;
    const int code = lump_of(kind);
    // Copied before the edit, as the count below needs the old bytes.
    const std::vector<std::byte> before = v.doc.map.lump_bytes(code);
    edit(v, code, [&] {
        for (int r : targets) change(r);
    });
    const std::vector<std::byte> after = v.doc.map.lump_bytes(code);
    const size_t size = record_size(kind);
    // Comparing bytes leaves out records that already had the new value: setting tag 7 on five
    // lines, two of which have it, counts 3.
    const int changed = static_cast<int>(std::count_if(targets.begin(), targets.end(), [&](int r) {
        const size_t at = static_cast<size_t>(r) * size;
        return at + size <= before.size() && at + size <= after.size() &&
               std::memcmp(before.data() + at, after.data() + at, size) != 0;
    }));
    if (v.loop.changed) v.doc.history.mark(code);
    if (chosen_edit(v, kind)) {
        draw_picture(v);
        show_done_count("Changed", changed);
    }
    return changed;
}

int type_each(View& v, doc::Kind kind, int at_hand, int row,
              const std::function<int16_t&(int)>& field, bool bits)
{
    const std::vector<int> targets = edit_targets(v, kind, at_hand);
    if (targets.empty()) return 0;
    // The editor works on this copy, so leaving it without a value accepted changes no record.
    int16_t value = field(reference(targets, at_hand));
    tk::vp_rowclr(tk::kMenuVP, row, row);
    // Hexadecimal fields of up to 5 characters, or decimal ones of 6.
    const int len = bits ? kHexFieldLen : field_length(v), hex = bits ? 1 : field_is_hex(v);
    if (tk::vp_int_edit(tk::kMenuVP, row, 0, len, &value, kStartWithValue, hex) == 0) return 0;
    return edit_each(v, kind, at_hand, [&](int r) { field(r) = value; });
}

int toggle_each(View& v, doc::Kind kind, int at_hand, const std::function<int16_t&(int)>& field,
                int mask)
{
    const std::vector<int> targets = edit_targets(v, kind, at_hand);
    if (targets.empty()) return 0;
    // Decided once, from the reference record, so that a mixed group ends up alike. With mask 4, a
    // reference of 1 and another record of 5, both become 5; flipping each on its own would only
    // swap them. If the mask has several bits, any one of them set means clear.
    const bool set = (field(reference(targets, at_hand)) & mask) == 0;
    return edit_each(v, kind, at_hand, [&](int r) {
        int16_t& word = field(r);
        word = static_cast<int16_t>(set ? (word | mask) : (word & ~mask));
    });
}

void show_done_count(const char* what, int count)
{
    // Cleared first, or the end of a longer message would stay behind a shorter one.
    tk::vp_rowclr(tk::kInfoVP, kDoneRow, kDoneRow);
    tk::vp_printf(tk::kInfoVP, kDoneRow, 0, kNormal, "%s: %d", what, count);
    tk::vp_switch(tk::kMapVP);
}

} // namespace mv

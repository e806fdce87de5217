#include "mapview/copy_paste.h"

#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "mapdoc/selection_kinds.h"
#include "mapedit/piece.h"
#include "mapedit/piece_text.h"
#include "mapgeom/sector_at.h"
#include "mapview/chosen_draw.h"
#include "mapview/edit.h"
#include "mapview/grid.h"
#include "mapview/highlight.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/pointing.h"
#include "mapview/scale.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/lump_codes.h"

namespace mv {

namespace {

constexpr int kDoneRow = 12; // where the group edits say what they did

void say_done(const char* what, size_t count)
{
    tk::vp_rowclr(tk::kInfoVP, kDoneRow, kDoneRow);
    tk::vp_printf(tk::kInfoVP, kDoneRow, 0, kNormal, "%s: %zu %s", what, count,
                  count == 1 ? "record" : "records");
    tk::vp_switch(tk::kMapVP);
}

size_t records_in(const shape::Piece& p)
{
    return p.vertexes.size() + p.linedefs.size() + p.sidedefs.size() + p.sectors.size() +
           p.things.size();
}

// The records of the mode to copy: the chosen ones, else the one the mode
// has picked (a thing: the one under the pointer).
std::vector<int> to_copy(View& v)
{
    const std::vector<uint16_t>& chosen = v.doc.selection.of(kind_of(v.sel.mode));
    if (!chosen.empty()) return {chosen.begin(), chosen.end()};
    const wad::Map& m = v.doc.map;
    int picked = -1, count = 0;
    switch (v.sel.mode) {
    case Mode::Things:
        picked = at_item(v, map_pos_x(v), map_pos_y(v));
        count = m.things.count();
        break;
    case Mode::Line: picked = v.sel.lnum, count = m.lines.count(); break;
    case Mode::Side: picked = v.sel.snum, count = m.sides.count(); break;
    case Mode::Sect: picked = v.sel.cnum, count = m.sects.count(); break;
    case Mode::Vertex: picked = v.sel.vnum, count = m.verts.count(); break;
    }
    if (!valid(picked, count)) return {};
    return {picked};
}

shape::Piece piece_of(View& v, const std::vector<int>& records)
{
    const wad::Map& m = v.doc.map;
    switch (v.sel.mode) {
    case Mode::Things: return shape::piece_of_things(m, records);
    case Mode::Vertex: return shape::piece_of_vertexes(m, records);
    case Mode::Line: return shape::piece_of_linedefs(m, records);
    case Mode::Sect: return shape::piece_of_sectors(m, v.doc.topology, records);
    case Mode::Side: {
        // A sidedef is copied with the linedefs that show it.
        doc::Selection sides;
        for (int s : records) sides.add(doc::Kind::Sidedefs, static_cast<uint16_t>(s));
        const doc::Selection lines =
            doc::converted(sides, doc::Kind::Sidedefs, doc::Kind::Linedefs, m, v.doc.topology);
        const std::vector<uint16_t>& l = lines.of(doc::Kind::Linedefs);
        return shape::piece_of_linedefs(m, {l.begin(), l.end()});
    }
    }
    return {};
}

// Copies; false when there was nothing to copy.
bool copy(View& v, const std::vector<int>& records)
{
    shape::Piece piece = piece_of(v, records);
    if (piece.empty()) {
        show_refusal("Not copied:", "nothing is chosen");
        return false;
    }
    v.copied_text = shape::piece_text(piece);
    v.copied = std::move(piece);
    const bool on_desktop = host::clipboard().set_text(v.copied_text);
    clear_refusal();
    say_done("Copied", records_in(v.copied));
    if (!on_desktop) show_refusal("Copied for this run:", "the desktop's clipboard refused it");
    return true;
}

void cut(View& v)
{
    const std::vector<int> records = to_copy(v);
    if (!copy(v, records)) return;
    // The group delete, of the records copied: those picked one at a time too.
    doc::Selection& chosen = v.doc.selection;
    const doc::Kind kind = kind_of(v.sel.mode);
    if (chosen.empty(kind)) {
        chosen.clear();
        for (int r : records) chosen.add(kind, static_cast<uint16_t>(r));
    }
    delete_chosen(v);
}

// What Ctrl+V puts in: the piece on the desktop's clipboard, which is the
// run's own when the text is the one its copy put there (or the desktop
// holds no text); false, with the panel saying why, for any other text.
bool piece_to_paste(View& v, shape::Piece& piece)
{
    const std::optional<std::string> text = host::clipboard().text();
    if (!text || text->empty() || *text == v.copied_text) {
        piece = v.copied;
        if (piece.empty()) show_refusal("Not pasted:", "nothing has been copied");
        return !piece.empty();
    }
    shape::PieceFromText read = shape::piece_from_text(*text);
    switch (read.fault) {
    case shape::PieceFromText::Fault::None: piece = std::move(read.piece); return true;
    case shape::PieceFromText::Fault::Foreign:
        show_refusal("Not pasted:", "the clipboard holds no KESTO records");
        return false;
    case shape::PieceFromText::Fault::Bad:
        show_refusal("Not pasted:", "the clipboard's records do not read: " + read.why);
        return false;
    }
    return false;
}

// The new records of the mode's kind, chosen alone (a mode change takes
// them along to the other kinds).
void choose_pasted(View& v, const shape::Piece& p, const shape::Pasted& at)
{
    const doc::Kind kind = kind_of(v.sel.mode);
    const auto [first, count] = [&]() -> std::pair<int, size_t> {
        switch (kind) {
        case doc::Kind::Things: return {at.first_thing, p.things.size()};
        case doc::Kind::Linedefs: return {at.first_linedef, p.linedefs.size()};
        case doc::Kind::Sidedefs: return {at.first_sidedef, p.sidedefs.size()};
        case doc::Kind::Sectors: return {at.first_sector, p.sectors.size()};
        case doc::Kind::Vertexes: return {at.first_vertex, p.vertexes.size()};
        }
        return {-1, 0};
    }();
    std::vector<uint16_t> records;
    for (size_t i = 0; i < count; ++i) records.push_back(static_cast<uint16_t>(first + i));
    v.doc.selection.clear();
    v.doc.selection.set(kind, std::move(records));
}

void paste(View& v)
{
    if (v.sel.mouse_vp != tk::kMapVP) { // it lands at the pointer
        show_refusal("Not pasted:", "point at the map first");
        return;
    }
    shape::Piece piece;
    if (!piece_to_paste(v, piece)) return;
    // The piece's middle lands at the pointer; with the grid shown, its
    // first point lands on the grid, so that a piece drawn on it stays on it.
    pixel_to_map(v, v.loop.px, v.loop.py);
    const shape::PiecePoint centre = shape::piece_centre(piece);
    const shape::PiecePoint first = shape::piece_first_point(piece);
    const int dx = snap(v, first.x + (v.mapx - centre.x)) - first.x;
    const int dy = snap(v, first.y + (v.mapy - centre.y)) - first.y;
    shape::Outcome done = shape::Outcome::made();
    shape::Pasted at;
    const auto put = [&] {
        done = shape::paste_piece(v.doc.map, v.doc.topology, piece, dx, dy, &at);
        return done.ok;
    };
    const bool shape = !piece.vertexes.empty() || !piece.sectors.empty() || !piece.sidedefs.empty();
    if (!shape)
        edit(v, wad::MAPLUMP_THINGS, put);
    else if (piece.things.empty())
        edit(v, {wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES, wad::MAPLUMP_SECTS},
             put);
    else
        edit(v,
             {wad::MAPLUMP_THINGS, wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
              wad::MAPLUMP_SECTS},
             put);
    if (!done) {
        show_refusal("Not pasted:", done.message);
        return;
    }
    choose_pasted(v, piece, at);
    after_shape_change(v);
    clear_refusal();
    say_done("Pasted", records_in(piece));
    v.loop.show_data = 1;
}

} // namespace

bool copy_paste_key(View& v, int scan, int shift)
{
    if (!v.additions.many_records || !(shift & pc::kCtrl) || (shift & pc::kAlt)) return false;
    switch (scan) {
    case pc::scan::C: copy(v, to_copy(v)); return true;
    case pc::scan::X:
        if (v.sel.cur_menu == MENU_NONE) cut(v);
        return true;
    case pc::scan::V:
        if (v.sel.cur_menu == MENU_NONE) paste(v);
        return true;
    default: return false;
    }
}

} // namespace mv

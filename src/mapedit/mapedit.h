// Changing a map's shape: finding the vertex, linedef, side or sector at a
// point, and the edits that move, split, join, delete and flip vertexes and
// linedefs.  Every edit works on the records of a wad::Map and leaves every
// index between them in range: removing a record renumbers the records
// after it and every reference to them (linedefs to vertexes and sidedefs,
// sidedefs to sectors).  An edit that is refused leaves the map as it was
// and says why; an edit that is made leaves the map's topology index (see
// mapgeom/topology.h) as one built afresh from the records, and the map's
// cross references (sideline, sectline, linelist) as a fresh load would
// build them, so the view can go on drawing from them.  Every edit takes
// the index it keeps; one without it builds one for the call, for a map
// that has none (a test's).  Undo and the nodes are not kept here:
// after any edit the node lumps (SEGS, SSECTORS, NODES) no longer fit the
// map, and their indexes of vertexes and linedefs may point past the end.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape {

// What an edit did: made (ok) or refused, with the text to show.  An
// outcome dropped is a refusal nobody hears of, so it must be looked at.
struct [[nodiscard]] Outcome {
    bool ok = true;
    // Why the edit was refused, "" when it was made: one sentence, whole;
    // the screen that shows it wraps it to its own width.
    std::string message;
    // The record the edit leaves the user on, in the numbering after the
    // edit: the new vertex of a split, the vertex joined into, the linedef
    // kept by a vertex deletion, the sector kept by a linedef deletion;
    // -1 when there is none.
    int index = -1;

    explicit operator bool() const { return ok; }
    static Outcome made(int index = -1) { return {true, "", index}; }
    static Outcome refused(std::string why) { return {false, std::move(why), -1}; }
};

// ---- where things are (map units; the picker and the sector lookup are
// the map geometry's: mapgeom/pick.h, mapgeom/sector_at.h)

// Which side of linedef `line` (x, y) lies on: 0 the front (right of the
// line from its from vertex to its to vertex, and on the line itself),
// 1 the back.
int side_of(const wad::Map& m, int line, double x, double y);
// Where a new vertex goes: right after the highest vertex a linedef uses.
// The vertexes after that one are those a node builder added for its segs
// (none in a map no builder has seen); they go when the nodes are built
// again, so a vertex of the map's own must not be put among them.
int new_vertex_slot(const wad::Map& m);
int new_vertex_slot(const wad::Map& m, const geo::Topology& t);
// How many linedefs use vertex v (a linedef using it at both ends counts once).
int lines_at_vertex(const geo::Topology& t, int v);
int lines_at_vertex(const wad::Map& m, int v);
// The vertexes of every linedef with a side in sector s, each once, in
// increasing number.
std::vector<int> vertexes_of_sector(const wad::Map& m, const geo::Topology& t, int s);
std::vector<int> vertexes_of_sector(const wad::Map& m, int s);

// ---- the edits

// Vertex v to (x, y).  Refused when a linedef of v would have length zero.
Outcome move_vertex(wad::Map& m, geo::Topology& t, int v, int16_t x, int16_t y);
// Every vertex in `vs` moved by (dx, dy), as dragging a linedef or a sector
// does.  Refused when one would leave the 16-bit range, or a linedef would
// have length zero.
Outcome move_vertexes(wad::Map& m, geo::Topology& t, const std::vector<int>& vs, int dx, int dy);
// The linedefs of `from` now use `into`; a linedef that becomes zero-length
// is removed with the sidedefs nothing else uses; `from` is removed.
// index: `into` in the new numbering.
Outcome join_vertex(wad::Map& m, geo::Topology& t, int from, int into);
// Linedef `line` split at (x, y): a new vertex there, the old linedef ends
// at it, and a new linedef (the last) runs from it to the old end, with
// the old one's flags, special and tag and copies of its sidedefs; the
// new front side's x offset is advanced by the first part's length, and on
// the back, which runs the other way, the old line's side by the second
// part's (when no other linedef shares it), so that textures do not jump.
// index: the new vertex (at new_vertex_slot).
Outcome split_linedef(wad::Map& m, geo::Topology& t, int line, int16_t x, int16_t y);
// Vertex v, where exactly two linedefs meet, removed and its two linedefs
// joined into one: the lower-numbered keeps its sides and its direction,
// the other is removed with the sidedefs nothing else uses.  index: the
// kept linedef.
Outcome delete_vertex(wad::Map& m, geo::Topology& t, int v);
// Linedef `line` removed with the sidedefs nothing else uses.  When it
// separated two different sectors, the back sector's sidedefs now point to
// the front sector, and the back sector is removed if nothing uses it.
// index: the front sector (-1 without one).
Outcome delete_linedef(wad::Map& m, geo::Topology& t, int line);
// Linedef `line` turned round: its vertexes swapped and its two sides, so
// that its front faces the other way and each sector stays where it is.
// A one-sided linedef keeps its only side in front (a linedef without a
// front side is not playable), so only its vertexes swap.
Outcome flip_linedef(wad::Map& m, geo::Topology& t, int line);

// The same edits on a map without an index.
Outcome move_vertex(wad::Map& m, int v, int16_t x, int16_t y);
Outcome move_vertexes(wad::Map& m, const std::vector<int>& vs, int dx, int dy);
Outcome join_vertex(wad::Map& m, int from, int into);
Outcome split_linedef(wad::Map& m, int line, int16_t x, int16_t y);
Outcome delete_vertex(wad::Map& m, int v);
Outcome delete_linedef(wad::Map& m, int line);
Outcome flip_linedef(wad::Map& m, int line);

// ---- record removal with renumbering (the cross references are left to
// the caller: write_cross_references)

// Refused while a linedef uses the vertex.
Outcome remove_vertex(wad::Map& m, geo::Topology& t, int v);
Outcome remove_vertex(wad::Map& m, int v);
// Removes the linedef; its sidedefs stay.
Outcome remove_linedef(wad::Map& m, geo::Topology& t, int line);
Outcome remove_linedef(wad::Map& m, int line);
// Refused while a linedef uses the sidedef.
Outcome remove_sidedef(wad::Map& m, geo::Topology& t, int side);
Outcome remove_sidedef(wad::Map& m, int side);
// Refused while a sidedef uses the sector.
Outcome remove_sector(wad::Map& m, geo::Topology& t, int sector);
Outcome remove_sector(wad::Map& m, int sector);
// The records nothing refers to, in increasing number.
std::vector<int> unused_vertexes(const wad::Map& m);
std::vector<int> unused_sidedefs(const wad::Map& m);
std::vector<int> unused_sectors(const wad::Map& m);
// The map's sideline, sectline and linelist as the loader builds them,
// taken from the index (a sidedef's linedefs, a sector's sidedefs).
void write_cross_references(wad::Map& m, const geo::Topology& t);
// The same from an index built afresh.
void rebuild_cross_references(wad::Map& m);

// ---- checking

// "" when every reference is in range (a linedef's sides may be -1), and no
// linedef has length zero or the same vertex twice; else the first fault,
// as "linedef 12 uses vertex 40, the map has 38".
std::string map_consistency(const wad::Map& m);

} // namespace shape

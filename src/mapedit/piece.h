// A piece of a map taken out whole, to be put in again elsewhere (copy and
// paste): records of every kind with each reference between them counted
// within the piece, so that it holds together on its own, whatever map it
// came from and whatever map it goes into.  Plain data: it outlives the map
// it was taken from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapedit/mapedit.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape {

struct Piece {
    std::vector<wad::Vertex> vertexes;
    std::vector<wad::Linedef> linedefs; // ends: vertexes; sides: sidedefs (kNoIndex: none)
    std::vector<wad::Sidedef> sidedefs; // sect_idx: sectors
    std::vector<wad::Sector> sectors;
    std::vector<wad::Thing> things;

    bool empty() const
    {
        return vertexes.empty() && linedefs.empty() && sidedefs.empty() && sectors.empty() &&
               things.empty();
    }
};
// Every record's bytes the same.
bool operator==(const Piece& a, const Piece& b);

// ---- taking a piece out: the records chosen and what they need, each
// kind in the order of the map's numbers.  Numbers the map does not have
// are passed over, and so is a linedef whose ends the map does not have.

// The things alone.
Piece piece_of_things(const wad::Map& m, const std::vector<int>& things);
// The vertexes alone.
Piece piece_of_vertexes(const wad::Map& m, const std::vector<int>& vertexes);
// The linedefs with their vertexes, their sidedefs and those sidedefs'
// sectors (whole: the records, not the sectors' other linedefs).
Piece piece_of_linedefs(const wad::Map& m, const std::vector<int>& lines);
// The sectors with every sidedef facing them, the linedefs of those
// sidedefs and their vertexes.  A linedef between a chosen sector and one
// left out keeps only its chosen side, as a wall: in front (the linedef
// turned round when it was the back), impassable and no longer two-sided,
// and with its lower (else upper, else another wall's of its sector)
// texture in the middle when it had none there, so that it is drawn.
Piece piece_of_sectors(const wad::Map& m, const geo::Topology& t, const std::vector<int>& sectors);

// "" when every reference names a record of the piece (a linedef's side
// may be kNoIndex) and no linedef has the same vertex at both ends; else
// the first fault, as "linedef 3 uses vertex 9, the piece has 4".
std::string piece_fault(const Piece& p);

// ---- putting a piece in

struct PiecePoint {
    int x = 0, y = 0;
};
// The middle of the box of the piece's vertexes (of its things when it has
// no vertex), rounded down: the point that lands at the pointer.
PiecePoint piece_centre(const Piece& p);
// Its first vertex (else its first thing): the point a paste puts on the
// grid, so that a piece drawn on the grid stays on it.
PiecePoint piece_first_point(const Piece& p);

// Where the records of a paste went: the first new record of each kind
// (those of a kind are numbered one after another), -1 for a kind the
// piece has none of.
struct Pasted {
    int first_vertex = -1, first_linedef = -1, first_sidedef = -1, first_sector = -1,
        first_thing = -1;
};

// The piece put into the map as new records, every place moved by (dx,
// dy) and every reference renumbered into the map's numbering: sectors,
// sidedefs, linedefs and things after the map's last, vertexes at
// new_vertex_slot (before a node builder's).  Nothing is joined to the
// records already there: a sector pasted over another stays a sector of
// its own.  Refused, with the map untouched, for a piece with a fault
// (piece_fault), one that would take a kind past kMaxRecords, or a place
// that would leave the 16-bit range.  index: how many records went in.
Outcome paste_piece(wad::Map& m, geo::Topology& t, const Piece& p, int dx, int dy,
                    Pasted* where = nullptr);

} // namespace shape

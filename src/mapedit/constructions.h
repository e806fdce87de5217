// The mapper's constructions, each made on chosen sectors or sidedefs in one
// call: a door, a lift, stairs, sectors joined into one, a light gradient,
// and walls whose textures line up.  Like the shape edits (mapedit.h), each
// checks everything before it changes a record, so that a refused one leaves
// the map as it was and says why, and each leaves the map's index and cross
// references as a fresh load would build them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapedit/mapedit.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape {

// ---- doors (door.cpp)

// The doors worked from their own side that Make door offers.
struct DoorKind {
    int special;
    const char* name;
};
inline constexpr DoorKind kDoorKinds[] = {
    {1, "Open, wait, close"}, {31, "Open, stay open"}, {117, "Fast"},
    {26, "Blue key"},         {27, "Yellow key"},      {28, "Red key"},
};

// The textures of a door: its face and its tracks; "" leaves a texture as
// it is (a WAD whose names are not known).
struct DoorTextures {
    std::string door;
    std::string track;
};
// From the WAD's texture names (upper case, sorted): BIGDOOR2 where it is
// there, else the first BIGDOOR* or DOOR*; DOORTRAK for the tracks.
DoorTextures door_textures(const std::vector<std::string>& textures);

// Each of `sectors` made a closed door worked by `special`: its ceiling
// down on its floor; each linedef between it and a sector outside
// `sectors` faces away from it (turned round where it faced in), with the
// special and the door texture as the upper texture of the face looking
// at the door (the upper unpegged flag cleared, so that the texture rises
// with the door); each wall between it and the void gets the track
// texture and lower unpegged, so the track stays put as the door moves.
// Refused when a sector touches no sector outside them, or a thing stands
// in one (the door would shut it in).  index: how many linedefs work the
// doors.
Outcome make_door(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors, int special,
                  const DoorTextures& textures);

// ---- lifts (lift.cpp)

inline constexpr int kLiftSwitched = 62; // SR Lift Lower Wait Raise
inline constexpr int kLiftWalked = 88;   // WR Lift Lower Wait Raise

// `sectors` made a lift worked by `special` with `tag`: every linedef
// between one of them and a sector outside them faces away from it and gets
// the special and the tag; the sectors get the tag; floors stay as they
// are.  Refused as make_door is.  index: how many linedefs work it.
Outcome make_lift(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors, int special,
                  int tag);

// ---- stairs (stairs.cpp)

// A player's height: a ceiling closer to the floor stops them.
inline constexpr int kPlayerHeight = 56;

// `sectors`, in that order, made a flight of stairs: each floor `step`
// above the one before (the first stays), each ceiling raised to at
// least kPlayerHeight above its floor, and every riser (the lower
// texture of a wall between two sectors whose floors now differ, one of
// them a step) given the texture of the first riser.  Refused for fewer than two
// sectors, one named twice, or heights past the 16-bit range.  index: the
// top floor's height.
Outcome make_stairs(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors, int step);

// ---- joined sectors (join.cpp)

// Every sector of `sectors` after the first becomes the first: their
// sidedefs face it, the linedefs between two of them go with the sidedefs
// nothing else uses (as a linedef deletion removes one), then those
// sectors.  index: the first sector in the new numbering.
Outcome join_sectors(wad::Map& m, geo::Topology& t, const std::vector<int>& sectors);

// ---- lights (light.cpp)

// The light of `sectors`, first to last, from `first` to `last` in even
// steps (rounded).  index: how many sectors.
Outcome light_gradient(wad::Map& m, const std::vector<int>& sectors, int first, int last);

// ---- textures that line up (align.cpp)

// Which texture of a sidedef the aligning follows: its middle one when it
// has one, else its upper, else its lower.
enum class Part { Middle, Upper, Lower };
Part aligned_part(const wad::Sidedef& s);
// That texture's name (upper case), "" for none.
std::string aligned_texture(const wad::Sidedef& s);

// From sidedef `side`, the walls joined end to end with the same texture
// in the same part, both ways, each with the x offset that continues the
// one before it (its offset plus its length, modulo `width`, the
// texture's width; 0 for unknown: no modulo); with `also_y`, their y
// offsets the first's.  A walk stops at a wall with another texture, at a
// vertex where more than one wall could follow (a fork), at a sidedef
// that several linedefs share, and where it comes round to the start.
// index: how many sidedefs changed (the first one included).
Outcome align_walls(wad::Map& m, const geo::Topology& t, int side, int width, bool also_y);

// The x offsets of `sides` set to 0.  index: how many.
Outcome reset_x_offsets(wad::Map& m, const std::vector<int>& sides);

} // namespace shape

// The texture and flat names a WAD defines, read from its directory: the
// textures of TEXTURE1 and TEXTURE2 (whose patches PNAMES names), and the
// flats between F_START and F_END, or FF_START and FF_END as PWADs mark
// them.  For the name lists of the map view and the checks of names.
#pragma once

#include <string>
#include <vector>

#include "wad/records.h"

namespace wad {

class Wad;

// Names in upper case, sorted and each once.  A WAD without texture lumps
// (a PWAD that takes them from its IWAD) has `textures_known` false; the
// same for flats without a flat marker.
struct ResourceNames {
    bool textures_known = false;
    bool flats_known = false;
    std::vector<std::string> textures;
    std::vector<std::string> flats;

    bool has_texture(const std::string& name) const;
    bool has_flat(const std::string& name) const;
};

ResourceNames resource_names(const Wad& w);
// The names of both: a PWAD's together with its IWAD's.  Known when either
// knows them.
ResourceNames merged(const ResourceNames& a, const ResourceNames& b);

// An 8-byte name as text, up to its first NUL, in upper case.
std::string upper_name8(const char (&name)[8]);

// Whether directory entry `e` is the flat marker that opens (or closes) a
// run of flats.
bool opens_flats(const DirEntry& e);
bool closes_flats(const DirEntry& e);

} // namespace wad

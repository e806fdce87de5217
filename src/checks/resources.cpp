// The texture and flat names a WAD defines, as the checks look them up:
// what the WAD library reads from its TEXTURE1/TEXTURE2 and flat markers.
#include "checks/checks.h"
#include "wad/resource_names.h"

namespace checks {

Resources resources_of(const wad::Wad& w)
{
    const wad::ResourceNames read = wad::resource_names(w);
    Resources names;
    names.textures_known = read.textures_known;
    names.flats_known = read.flats_known;
    names.textures.insert(read.textures.begin(), read.textures.end());
    names.flats.insert(read.flats.begin(), read.flats.end());
    return names;
}

} // namespace checks

// The texture and flat names a WAD defines, read from its directory: the
// textures of TEXTURE1 and TEXTURE2, the flats between F_START and F_END
// (or FF_START and FF_END, as PWADs mark them).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/groups.h"

namespace checks {

namespace {

std::string entry_name(const wad::DirEntry& e)
{
    return name8(e.name);
}

// The names of a TEXTURE1/TEXTURE2 lump: a count, the offsets of the
// textures, and each texture starting with its name.  A damaged lump gives
// the names it holds.
void read_texture_names(const wad::Wad& w, const wad::DirEntry& e, std::unordered_set<std::string>& out)
{
    std::vector<char> lump(e.size);
    if (lump.size() < 4 || !w.file().read_at(e.adr, lump.data(), lump.size())) return;
    int32_t count = 0;
    std::memcpy(&count, lump.data(), 4);
    for (int32_t i = 0; i < count && 4 + 4 * static_cast<size_t>(i) + 4 <= lump.size(); ++i) {
        int32_t at = 0;
        std::memcpy(&at, lump.data() + 4 + 4 * i, 4);
        if (at < 0 || static_cast<size_t>(at) + 8 > lump.size()) continue;
        char name[8];
        std::memcpy(name, lump.data() + at, 8);
        out.insert(name8(name));
    }
}

} // namespace

Resources resources_of(const wad::Wad& w)
{
    Resources names;
    bool in_flats = false;
    for (const wad::DirEntry& e : w.directory()) {
        const std::string name = entry_name(e);
        if (name == "TEXTURE1" || name == "TEXTURE2") {
            names.textures_known = true;
            read_texture_names(w, e, names.textures);
        } else if (name == "F_START" || name == "FF_START") {
            in_flats = true;
            names.flats_known = true;
        } else if (name == "F_END" || name == "FF_END") {
            in_flats = false;
        } else if (in_flats && e.size > 0) {
            names.flats.insert(name);
        }
    }
    return names;
}

} // namespace checks

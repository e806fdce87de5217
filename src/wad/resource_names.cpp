// Reading the names of textures and flats out of a WAD's lumps.
#include "wad/resource_names.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "wad/wad.h"

namespace wad {

namespace {

// What a lump name can hold: printable characters without blanks.  Bytes
// of a damaged lump read as a name give something else.
bool plausible_name(const std::string& name)
{
    if (name.empty()) return false;
    for (char c : name)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

bool named(const DirEntry& e, const char* name)
{
    return upper_name8(e.name) == name;
}

// The names of a TEXTURE1/TEXTURE2 lump: a count, the offsets of the
// textures, and each texture starting with its name.  A damaged lump gives
// the names it holds.
void read_texture_names(const Wad& w, const DirEntry& e, std::vector<std::string>& out)
{
    std::vector<char> lump(e.size);
    if (lump.size() < 4 || !w.file().read_at(e.adr, lump.data(), lump.size())) return;
    int32_t count = 0;
    std::memcpy(&count, lump.data(), 4);
    for (int32_t i = 0; i < count && 4 + 4 * static_cast<size_t>(i) + 4 <= lump.size(); ++i) {
        int32_t at = 0;
        std::memcpy(&at, lump.data() + 4 + 4 * static_cast<size_t>(i), 4);
        if (at < 0 || static_cast<size_t>(at) + 8 > lump.size()) continue;
        char name[8];
        std::memcpy(name, lump.data() + at, 8);
        const std::string text = upper_name8(name);
        if (plausible_name(text)) out.push_back(text);
    }
}

void sort_unique(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

bool sorted_has(const std::vector<std::string>& names, const std::string& name)
{
    return std::binary_search(names.begin(), names.end(), name);
}

} // namespace

std::string upper_name8(const char (&name)[8])
{
    std::string text(name, strnlen(name, sizeof name));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool opens_flats(const DirEntry& e)
{
    return named(e, "F_START") || named(e, "FF_START");
}

bool closes_flats(const DirEntry& e)
{
    return named(e, "F_END") || named(e, "FF_END");
}

bool ResourceNames::has_texture(const std::string& name) const
{
    return sorted_has(textures, name);
}

bool ResourceNames::has_flat(const std::string& name) const
{
    return sorted_has(flats, name);
}

ResourceNames resource_names(const Wad& w)
{
    ResourceNames names;
    bool in_flats = false;
    for (const DirEntry& e : w.directory()) {
        if (named(e, "TEXTURE1") || named(e, "TEXTURE2")) {
            names.textures_known = true;
            read_texture_names(w, e, names.textures);
        } else if (opens_flats(e)) {
            in_flats = true;
            names.flats_known = true;
        } else if (closes_flats(e)) {
            in_flats = false;
        } else if (in_flats && e.size > 0) {
            // The inner markers (F1_START ...) have no data.
            names.flats.push_back(upper_name8(e.name));
        }
    }
    sort_unique(names.textures);
    sort_unique(names.flats);
    return names;
}

ResourceNames merged(const ResourceNames& a, const ResourceNames& b)
{
    ResourceNames both;
    both.textures_known = a.textures_known || b.textures_known;
    both.flats_known = a.flats_known || b.flats_known;
    both.textures = a.textures;
    both.textures.insert(both.textures.end(), b.textures.begin(), b.textures.end());
    both.flats = a.flats;
    both.flats.insert(both.flats.end(), b.flats.begin(), b.flats.end());
    sort_unique(both.textures);
    sort_unique(both.flats);
    return both;
}

} // namespace wad

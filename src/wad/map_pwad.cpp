/*
 * Collects the lumps of maps, lays them out as one PWAD in memory and hands the finished image to
 * fileio::replace_whole. map_lumps gathers one map's lumps, from memory first and from the WAD
 * otherwise; pwad_image then measures the whole, allocates it once and fills it in. pwad_size uses
 * the same measurement, so the size it gives is that of the image.
 */
#include "wad/map_pwad.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "fileio/replacement_file.h"
#include "wad/wad.h"

namespace wad {

namespace {

// Zeros fill the rest of a short name; one of 8 characters fills the field with no terminator, and
// a longer one is cut.
void put_name(char (&field)[8], const std::string& name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
}

} // namespace

Result<MapLumps> map_lumps(const Wad& w, const Map& m)
{
    MapLumps out;
    out.marker = m.id.name();
    if (const FoundMap* found = w.at(m.id)) out.marker = found->name;
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_BLOCKMAP; ++code) {
        const size_t at = static_cast<size_t>(code);
        // Asked before the WAD is, so that a loaded lump emptied by edits goes out empty instead
        // of coming back with its old bytes from the file.
        if (m.loaded[at]) {
            out.lumps[at] = m.lump_bytes(code);
            continue;
        }
        if (!w.has_lump(m.id, code)) continue;
        // Read into a map of its own, which leaves m and its loaded flags as they were.
        Map from_file(m.id);
        if (Status read = w.load_lump(from_file, code); !read) return read;
        out.lumps[at] = from_file.lump_bytes(code);
    }
    return out;
}

namespace {

// Counted in 64 bits, so that a total past 4 GB is seen and not wrapped. One map with ten lumps of
// 1000 bytes together has 11 entries: directory at 1012, total 1188.
struct PwadShape {
    uint64_t data_size = 0, entries = 0;
    uint64_t dir_offset() const { return sizeof(WadHeader) + data_size; }
    uint64_t total() const { return dir_offset() + entries * sizeof(DirEntry); }
};

PwadShape shape_of(const std::vector<MapLumps>& maps)
{
    PwadShape shape;
    for (const MapLumps& map : maps) {
        ++shape.entries; // the marker
        // This counts slot 0 too, while pwad_image lays out codes 1-10 only, so the marker's slot
        // must stay without a value for the two to agree.
        for (const auto& lump : map.lumps) {
            if (!lump) continue;
            shape.data_size += lump->size();
            ++shape.entries;
        }
    }
    return shape;
}

} // namespace

uint64_t pwad_size(const std::vector<MapLumps>& maps)
{
    return shape_of(maps).total();
}

Result<std::vector<std::byte>> pwad_image(const std::vector<MapLumps>& maps)
{
    const PwadShape shape = shape_of(maps);
    const uint64_t dir_offset = shape.dir_offset();
    const uint64_t total = shape.total();
    // Must come before the casts below: each offset and size is at most the total, so they then
    // fit 32 bits.
    if (total > UINT32_MAX) return Status::failure("the PWAD would be larger than 4 GB");

    std::vector<std::byte> image;
    try {
        image.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc&) {
        return Status::fatal("not enough memory for the PWAD");
    }
    const WadHeader header{{'P', 'W', 'A', 'D'},
                           static_cast<uint32_t>(shape.entries),
                           static_cast<uint32_t>(dir_offset)};
    std::memcpy(image.data(), &header, sizeof header);

    std::vector<DirEntry> dir;
    uint64_t at = sizeof(WadHeader);
    for (const MapLumps& map : maps) {
        DirEntry marker{static_cast<uint32_t>(at), 0, {}};
        put_name(marker.name, map.marker);
        dir.push_back(marker);
        for (int code = MAPLUMP_THINGS; code <= MAPLUMP_BLOCKMAP; ++code) {
            const auto& lump = map.lumps[static_cast<size_t>(code)];
            if (!lump) continue;
            DirEntry e{static_cast<uint32_t>(at), static_cast<uint32_t>(lump->size()), {}};
            put_name(e.name, kLumpName[code]);
            dir.push_back(e);
            // An empty lump still gets its entry, but its data() may be null, which memcpy must
            // not be given even for 0 bytes.
            if (!lump->empty()) std::memcpy(image.data() + at, lump->data(), lump->size());
            at += lump->size();
        }
    }
    // With no maps the image is the header alone, naming 0 entries at offset 12.
    if (!dir.empty())
        std::memcpy(image.data() + dir_offset, dir.data(), dir.size() * sizeof(DirEntry));
    return image;
}

Result<std::vector<std::byte>> pwad_image(const MapLumps& map)
{
    return pwad_image(std::vector<MapLumps>{map});
}

Status write_pwad(const std::vector<MapLumps>& maps, const std::string& path, std::string* note,
                  uint32_t within)
{
    // Built whole before path is touched, so a failure here leaves the file there as it was.
    Result<std::vector<std::byte>> image = pwad_image(maps);
    if (!image) return image.status();
    return fileio::replace_whole(path, *image, path, within, note);
}

Status write_pwad(const MapLumps& map, const std::string& path, std::string* note, uint32_t within)
{
    return write_pwad(std::vector<MapLumps>{map}, path, note, within);
}

} // namespace wad

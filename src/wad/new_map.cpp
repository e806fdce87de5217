/*
 * Picks an unused map name, makes the empty lump set for it and appends that set to an open WAD.
 * first_free_map only searches, so add_empty_map checks the name again before it changes anything.
 * The new directory is built in memory from a copy of the old one, and the file changes only in
 * the final commit.
 */
#include "wad/new_map.h"

#include <cstring>
#include <vector>

#include "wad/journal.h"
#include "wad/wad.h"

namespace wad {

MapLumps empty_map_lumps(const MapId& id)
{
    MapLumps out;
    out.marker = id.name();
    // Starts past the marker, which is held by name; emplace() makes a lump present with no bytes,
    // not absent.
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_BLOCKMAP; ++code)
        out.lumps[static_cast<size_t>(code)].emplace();
    return out;
}

std::optional<MapId> first_free_map(const Wad& w)
{
    // A WAD without maps has no numbering to follow, so its first map becomes MAP01.
    const bool by_map = w.numbering() == Numbering::ByMap || w.maps().empty();
    if (by_map) {
        for (int map = 0; map < kMaxMapNumber; ++map)
            if (!w.find(MapId{0, map, Numbering::ByMap}.name()))
                return MapId{0, map, Numbering::ByMap};
        return std::nullopt;
    }
    for (int ep = 0; ep < kMaxEpisodes; ++ep)
        for (int map = 0; map < kMapsPerEpisode; ++map)
            if (!w.find(MapId{ep, map}.name())) return MapId{ep, map};
    return std::nullopt;
}

Status add_empty_map(Wad& w, const MapId& id)
{
    if (std::memcmp(w.header().name, "IWAD", 4) == 0)
        return Status::failure(w.name() + " is an IWAD: a new map goes into a PWAD of its own");
    if (w.find(id.name())) return Status::failure(w.name() + " already has a map " + id.name());

    // The new entries point at the new directory: an empty lump needs no
    // bytes of its own.
    const uint64_t end = w.file().size();
    if (end + (w.directory().size() + kLumpsPerMap) * sizeof(DirEntry) > UINT32_MAX)
        return Status::failure(w.name() + " would grow past 4 GB");
    std::vector<DirEntry> dir = w.directory();
    const MapLumps lumps = empty_map_lumps(id);
    for (int code = MAPLUMP_MARKER; code <= MAPLUMP_BLOCKMAP; ++code) {
        DirEntry e{static_cast<uint32_t>(end), 0, {}};
        const std::string name = code == MAPLUMP_MARKER ? lumps.marker : kLumpName[code];
        // The braces above zeroed the name, so THINGS ends in two NULs while BLOCKMAP fills all
        // eight bytes.
        std::memcpy(e.name, name.data(), std::min(name.size(), sizeof e.name));
        dir.push_back(e);
    }
    WadHeader header = w.header();
    header.entry_count = static_cast<uint32_t>(dir.size());
    header.dir_offset = static_cast<uint32_t>(end);
    // The spans point into dir and header, so both must stay unchanged until commit returns.
    const Write writes[] = {
        {end, std::as_bytes(std::span(dir)), "the directory of " + w.name()},
        {0, std::as_bytes(std::span(&header, 1)), "the header of " + w.name()},
    };
    return w.commit(writes);
}

} // namespace wad

/*
 * Turns a typed name into a map id, makes that empty map in a new or existing WAD file, and
 * rewrites the command so that the rest of the run opens the result. Refusals travel back as a
 * status, and the command-line entry ends the run on them.
 */
#include "driver/new_map.h"

#include <cctype>

#include "driver/program.h"
#include "wad/new_map.h"
#include "wad/wad.h"

namespace drv {

std::optional<wad::MapId> new_map_name(const std::string& typed)
{
    std::string name = typed;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return wad::map_named(name);
}

wad::Result<wad::MapId> make_empty_map(const std::string& path, std::optional<wad::MapId> id)
{
    wad::Wad existing;
    const wad::Status opened = existing.open(path);
    // Nothing but a missing file leads to a new one; another failure to open is returned below, so
    // a file that exists is not written over.
    if (!opened && opened.kind() == fileio::ErrorKind::not_found) {
        const wad::MapId made = id.value_or(wad::MapId{0, 0, wad::Numbering::ByMap});
        if (const wad::Status written = wad::write_pwad(wad::empty_map_lumps(made), path); !written)
            return written;
        return made;
    }
    if (!opened) return opened;
    if (!id) id = wad::first_free_map(existing);
    if (!id) return wad::Status::failure(path + " has no map name left for a new map");
    if (existing.read_only()) return existing.read_only_failure();
    if (const wad::Status added = wad::add_empty_map(existing, *id); !added) return added;
    return *id;
}

void make_new_map(Command& command)
{
    std::optional<wad::MapId> id;
    if (!command.new_map.empty()) {
        id = new_map_name(command.new_map);
        if (!id)
            end_batch_with(command.new_map + " is not a map name (MAP01 to MAP99, E1M1 to E9M9)");
    }
    const wad::Result<wad::MapId> made = make_empty_map(command.new_wad, id);
    if (!made) end_batch_with(made.error());
    command.wadname = command.new_wad;
    // Earlier -e and -m numbers would compete with the new map. Ids count from 0 and the options
    // from 1, so ep 1, map 2 gives "2" and "3".
    command.numbers.clear();
    if (!made->by_map())
        command.numbers.push_back({SelectionNumber::Episode, std::to_string(made->ep + 1)});
    command.numbers.push_back({SelectionNumber::Map, std::to_string(made->map + 1)});
}

} // namespace drv

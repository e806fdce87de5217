// Loading and saving the lumps of a map.  A lump is read as one block of
// bytes into the map's records, and it goes back to the file whole, at its
// own offset.  Every
// write of a map goes through Wad::save and Wad::write_lump, and from them
// through Wad::commit, the one place bytes go into the file.
#include <cstdio>
#include <deque>
#include <new>

#include "wad/lump_label.h"
#include "wad/wad.h"

namespace wad {

namespace {

// A lump buffer that cannot be had: the program cannot go on.
Status no_memory_for(int code)
{
    return Status::fatal("Far Malloc error for type: " + std::to_string(code));
}

Status no_such_code(int code)
{
    return Status::failure("there is no map lump of type " + std::to_string(code));
}

} // namespace

Status Wad::load_lump(Map& m, int code) const
{
    if (code < 0 || code > MAPLUMP_ALL) return no_such_code(code);
    if (!present(m.id)) return Status::failure(absent_map_message(m.id));
    // The marker has no data; loading it is a request for 0 bytes.
    if (code == MAPLUMP_MARKER) return no_memory_for(code);
    if (code == MAPLUMP_ALL) {
        // All the record lumps the map has: a map not built yet has no
        // SEGS, SSECTORS or NODES to load.
        for (int c = MAPLUMP_THINGS; c <= MAPLUMP_SECTS; ++c) {
            if (!has_lump(m.id, c)) continue;
            if (Status loaded = load_lump(m, c); !loaded) {
                m.release(MAPLUMP_ALL);
                return loaded;
            }
        }
        return {};
    }
    if (!has_lump(m.id, code)) return Status::failure(absent_lump_message(m.id, code));
    const DirEntry& lump = entry(m.id, code);
    std::vector<std::byte> buffer;
    try {
        buffer.resize(lump.size);
    } catch (const std::bad_alloc&) {
        return no_memory_for(code);
    }
    // A lump of no bytes is read from nowhere: its offset means nothing.
    if (Status read =
            buffer.empty() ? Status{} : file_.read_at(lump.adr, buffer.data(), buffer.size());
        !read)
        return read.led_by(lump_label(m.id, code) + ": ");
    m.set_lump(code, std::move(buffer));
    return {};
}

Result<Map> Wad::load(MapId id, int code) const
{
    Map m(id);
    if (Status loaded = load_lump(m, code); !loaded) return loaded;
    return m;
}

// Why lump `code` of `m` cannot be written over its map's entry.
Status Wad::unwritable(const Map& m, int code) const
{
    if (read_only_) return read_only_failure();
    if (!present(m.id)) return Status::failure(absent_map_message(m.id));
    if (!has_lump(m.id, code)) return Status::failure(absent_lump_message(m.id, code));
    if (m.lump_size(code) != entry(m.id, code).size)
        return Status::failure(lump_label(m.id, code) + ": not loaded, nothing was saved");
    return {};
}

Status Wad::write_lump(const Map& m, int code)
{
    if (code < MAPLUMP_THINGS || code > MAPLUMP_BLOCKMAP) return no_such_code(code);
    if (Status why = unwritable(m, code); !why) return why;
    std::vector<std::byte> bytes = m.lump_bytes(code);
    const Write w = lump_write(m, code, bytes);
    return commit({&w, 1});
}

Status Wad::write_lumps(std::span<const LoadedLump> lumps)
{
    std::vector<Write> writes;
    std::deque<std::vector<std::byte>> bytes; // what the writes point into
    for (const LoadedLump& lump : lumps) {
        if (lump.code < MAPLUMP_THINGS || lump.code > MAPLUMP_BLOCKMAP)
            return no_such_code(lump.code);
        if (Status why = unwritable(*lump.map, lump.code); !why) return why;
        if (lump.map->lump_size(lump.code) == 0) continue;
        writes.push_back(
            lump_write(*lump.map, lump.code, bytes.emplace_back(lump.map->lump_bytes(lump.code))));
    }
    return commit(writes);
}

Status Wad::save(const Map& m, const EditedFlags& edited)
{
    // The marker has no bytes; the block map is written only when a node
    // build made it anew.
    if (read_only_) return read_only_failure();
    if (!present(m.id)) return Status::failure(absent_map_message(m.id));
    // Records added or deleted: a lump no longer fits its place.
    if (resized(m, edited)) return save_resized(m, edited);
    std::vector<Write> writes;
    std::deque<std::vector<std::byte>> lumps; // what the writes point into
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_BLOCKMAP; ++code) {
        // A lump the map lacks stays absent until a node builder makes it.
        if (!saved_lump(edited, code) || !has_lump(m.id, code)) continue;
        if (Status why = unwritable(m, code); !why) return why;
        // Nothing to write, wherever the entry of an empty lump points.
        if (m.lump_size(code) == 0) continue;
        writes.push_back(lump_write(m, code, lumps.emplace_back(m.lump_bytes(code))));
    }
    return commit(writes);
}

Write Wad::lump_write(const Map& m, int code, std::span<const std::byte> bytes) const
{
    const DirEntry& lump = entry(m.id, code);
    return {lump.adr, bytes.first(lump.size), lump_label(m.id, code)};
}

Status Wad::check_writable() const
{
    if (read_only_) return read_only_failure();
    // Said alone: the edits stay in memory, and the user may save elsewhere.
    return file_.check_unchanged(name_);
}

Status Wad::commit(std::span<const Write> writes)
{
    if (Status writable = check_writable(); !writable) return writable;
    save_note_.clear();
    if (Status written = journaled_write(file_, name_, writes, &save_note_); !written)
        return written;
    for (const Write& w : writes)
        if (w.offset < sizeof(WadHeader) && !w.bytes.empty()) return read_tables();
    return {};
}

} // namespace wad

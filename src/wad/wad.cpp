// What the open WAD answers about itself and its maps.
#include <unistd.h>

#include "wad/wad.h"

namespace wad {

// These queries answer from what opening the WAD left behind: the lock and journal flags, and the
// map table that find_maps fills. Map lookups go through at(), a linear scan whose result can be a
// damaged map, so callers test present() before trusting its lumps. The pointers and references
// handed out reach into that table and go stale once read_tables() or close() clears it.
std::string Wad::basename() const
{
    return fileio::file_name_of(name_);
}

std::string Wad::read_only_message() const
{
    if (in_use_) return basename() + " is in use by another program: changes cannot be saved";
    if (!journal_in_the_way_.empty())
        return basename() + " is read-only while " + journal_in_the_way_ +
               " is beside it: changes cannot be saved";
    return basename() + " is read-only: changes cannot be saved";
}

Status Wad::read_only_failure() const
{
    return Status::failure(read_only_message(),
                           in_use_ ? fileio::ErrorKind::locked : fileio::ErrorKind::read_only);
}

uint32_t Wad::permission_bits() const
{
    const auto own = file_.ownership();
    return own ? own->mode : 07777;
}

const FoundMap* Wad::find(std::string_view marker) const
{
    for (const FoundMap& m : maps_)
        if (m.name == marker) return &m;
    return nullptr;
}

const FoundMap* Wad::at(MapId id) const
{
    if (!id.in_table()) return nullptr;
    for (const FoundMap& m : maps_)
        if (m.id == id) return &m;
    return nullptr;
}

const FoundMap* Wad::first_map() const
{
    // The table is sorted by map number, so directory order has to be found by comparing markers.
    // Being usable outranks standing earlier: with a damaged MAP01 at entry 5 and a usable MAP02
    // at entry 20, MAP02 is chosen.
    const FoundMap* first = nullptr;
    for (const FoundMap& m : maps_)
        if (!first || (m.present() && !first->present()) ||
            (m.present() == first->present() && m.marker < first->marker))
            first = &m;
    return first;
}

bool Wad::present(MapId id) const
{
    const FoundMap* m = at(id);
    return m && m->present();
}

const DirEntry& Wad::entry(MapId id, int code) const
{
    // Static because a reference to it is returned.
    static const DirEntry kNone{};
    const FoundMap* m = at(id);
    if (!m || code < 0 || code >= kLumpsPerMap) return kNone;
    return m->lumps[code];
}

MapId Wad::starting_map(MapId requested) const
{
    const MapId id = map_id(requested.ep, requested.map);
    // A damaged first map still counts as named and is returned, as is any other absent map, so
    // the caller can report it.
    if (id.ep != 0 || id.map != 0 || at(id)) return id;
    const FoundMap* first = first_map();
    return first ? first->id : id;
}

bool may_be_absent(int code)
{
    // find_map_lumps skips these codes when the next entry has another name; any other code
    // missing there makes the map damaged.
    return code == MAPLUMP_SEGS || code == MAPLUMP_SSECTS || code == MAPLUMP_NODES ||
           code == MAPLUMP_REJECT || code == MAPLUMP_BLOCKMAP;
}

std::string FoundMap::absent_lumps() const
{
    std::vector<std::string> absent;
    // A damaged map has every index at -1, so without present() all its lumps would be listed.
    for (int code = MAPLUMP_THINGS; code < kLumpsPerMap; ++code)
        if (present() && !has(code)) absent.push_back(kLumpName[code]);
    std::string text;
    for (size_t i = 0; i < absent.size(); ++i) {
        if (i > 0) text += i + 1 == absent.size() ? " and " : ", ";
        text += absent[i];
    }
    return text;
}

bool Wad::has_lump(MapId id, int code) const
{
    const FoundMap* m = at(id);
    return m && m->present() && m->has(code);
}

std::string Wad::map_in_wad(MapId id) const
{
    return id.name() + " in " + basename();
}

std::string Wad::absent_lump_message(MapId id, int code) const
{
    return map_in_wad(id) + " has no " + kLumpName[code] + " lump";
}

std::string Wad::maps_notice() const
{
    std::string notice;
    for (const FoundMap& m : maps_) {
        if (m.entries < 2) continue;
        if (!notice.empty()) notice += "; ";
        notice += basename() + " holds " + std::to_string(m.entries) + " entries of " + m.name +
                  ": the last is used";
    }
    return notice;
}

std::string Wad::absent_map_message(MapId id) const
{
    // Which map was asked for does not matter when there is none to have.
    if (maps_.empty()) return basename() + " holds no map";
    const FoundMap* m = at(id);
    // Tested before present(), since a refused format also sets a problem and would otherwise be
    // called damaged.
    if (m && m->format != MapFormat::Doom)
        return map_in_wad(id) + " is " + m->problem + ", which KESTO does not edit";
    if (m && !m->present()) return map_in_wad(id) + " is damaged: " + m->problem;
    return id.name() + " is not in " + basename();
}

long mem_left()
{
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long page_size = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell; that reads as no memory left.
    if (pages < 0 || page_size < 0) return 0;
    return pages * page_size;
}

} // namespace wad

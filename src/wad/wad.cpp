// What the open WAD answers about itself and its maps.
#include <unistd.h>

#include "wad/wad.h"

namespace wad {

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
    static const DirEntry kNone{};
    const FoundMap* m = at(id);
    if (!m || code < 0 || code >= kLumpsPerMap) return kNone;
    return m->lumps[code];
}

MapId Wad::starting_map(MapId requested) const
{
    const MapId id = map_id(requested.ep, requested.map);
    if (id.ep != 0 || id.map != 0 || at(id)) return id;
    const FoundMap* first = first_map();
    return first ? first->id : id;
}

std::string Wad::absent_map_message(MapId id) const
{
    const FoundMap* m = at(id);
    if (m && m->format != MapFormat::Doom)
        return id.name() + " in " + basename() + " is " + m->problem +
               ", which KESTO does not edit";
    if (m && !m->present()) return id.name() + " in " + basename() + " is damaged: " + m->problem;
    return id.name() + " is not in " + basename();
}

long mem_left()
{
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long page_size = ::sysconf(_SC_PAGESIZE);
    if (pages < 0 || page_size < 0) return 0;
    return pages * page_size;
}

} // namespace wad

// The typed views of a map's buffers.  The records are used in place: a
// typed pointer is the buffer's own bytes, so an edit through it is what a
// save writes back.
#include "wad/map.h"

#include <cstdio>

namespace wad {

namespace {

template <typename T>
void view(T*& records, int& count, std::vector<std::byte>& bytes, int code)
{
    records = bytes.empty() ? nullptr : reinterpret_cast<T*>(bytes.data());
    count = static_cast<int>(bytes.size() / static_cast<size_t>(kRecordSize[code]));
}

} // namespace

std::string MapId::name() const
{
    char text[32];
    if (by_map())
        std::snprintf(text, sizeof text, "MAP%02d", map + 1);
    else
        std::snprintf(text, sizeof text, "E%dM%d", ep + 1, map + 1);
    return text;
}

void Map::set_lump(int code, std::vector<std::byte> bytes)
{
    if (code < MAPLUMP_THINGS || code > MAPLUMP_BLOCKMAP) return;
    waddat[code] = std::move(bytes);
    loaded[static_cast<size_t>(code)] = true;
    std::vector<std::byte>& b = waddat[code];
    switch (code) {
    case MAPLUMP_THINGS: view(things, thingcnt, b, code); break;
    case MAPLUMP_LINES: view(lines, linecnt, b, code); break;
    case MAPLUMP_SIDES: view(sides, sidecnt, b, code); break;
    case MAPLUMP_VERTS: view(verts, vertcnt, b, code); break;
    case MAPLUMP_SEGS: view(segs, segcnt, b, code); break;
    case MAPLUMP_SSECTS: view(ssects, ssectcnt, b, code); break;
    case MAPLUMP_NODES: view(nodes, nodecnt, b, code); break;
    case MAPLUMP_SECTS: view(sects, sectcnt, b, code); break;
    default: break;
    }
}

void Map::release(int code)
{
    if (code == MAPLUMP_ALL) {
        for (int c = MAPLUMP_THINGS; c <= MAPLUMP_SECTS; ++c) release(c);
        std::vector<int>().swap(sideline);
        std::vector<int>().swap(sectline);
        std::vector<int>().swap(linelist);
        return;
    }
    if (code < MAPLUMP_THINGS || code > MAPLUMP_BLOCKMAP) return;
    std::vector<std::byte>().swap(waddat[code]);
    loaded[static_cast<size_t>(code)] = false;
    switch (code) {
    case MAPLUMP_THINGS: things = nullptr; break;
    case MAPLUMP_LINES: lines = nullptr; break;
    case MAPLUMP_SIDES: sides = nullptr; break;
    case MAPLUMP_VERTS: verts = nullptr; break;
    case MAPLUMP_SEGS: segs = nullptr; break;
    case MAPLUMP_SSECTS: ssects = nullptr; break;
    case MAPLUMP_NODES: nodes = nullptr; break;
    case MAPLUMP_SECTS: sects = nullptr; break;
    default: break;
    }
}

} // namespace wad

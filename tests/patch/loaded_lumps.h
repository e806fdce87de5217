// Test helpers for the patch writer and reader: records put in memory as if
// wadread had loaded them, and a dump captured as text.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "patch/patch.h"
#include "wad/mapdata.h"

namespace patch_test {

// Makes `bytes` the loaded lump of record type `code` (1-8), with the count
// a load would give it.
inline void put_lump(int code, std::vector<std::byte> bytes)
{
    wad::waddat[code] = std::move(bytes);
    std::byte* p = wad::waddat[code].data();
    const int n =
        static_cast<int>(wad::waddat[code].size() / static_cast<size_t>(wad::kRecordSize[code]));
    switch (code) {
    case wad::MAPLUMP_THINGS:
        wad::things = reinterpret_cast<wad::THING_TYPE*>(p);
        wad::thingcnt = n;
        break;
    case wad::MAPLUMP_LINES:
        wad::lines = reinterpret_cast<wad::LINED_TYPE*>(p);
        wad::linecnt = n;
        break;
    case wad::MAPLUMP_SIDES:
        wad::sides = reinterpret_cast<wad::SIDE_TYPE*>(p);
        wad::sidecnt = n;
        break;
    case wad::MAPLUMP_VERTS:
        wad::verts = reinterpret_cast<wad::VERT_TYPE*>(p);
        wad::vertcnt = n;
        break;
    case wad::MAPLUMP_SEGS:
        wad::segs = reinterpret_cast<wad::SEG_TYPE*>(p);
        wad::segcnt = n;
        break;
    case wad::MAPLUMP_SSECTS:
        wad::ssects = reinterpret_cast<wad::SSECT_TYPE*>(p);
        wad::ssectcnt = n;
        break;
    case wad::MAPLUMP_NODES:
        wad::nodes = reinterpret_cast<wad::NODE_TYPE*>(p);
        wad::nodecnt = n;
        break;
    case wad::MAPLUMP_SECTS:
        wad::sects = reinterpret_cast<wad::SECT_TYPE*>(p);
        wad::sectcnt = n;
        break;
    default: break;
    }
}

template <typename T>
void put_records(int code, const std::vector<T>& recs, size_t trailing_bytes = 0)
{
    std::vector<std::byte> bytes(recs.size() * sizeof(T) + trailing_bytes, std::byte{0x5a});
    if (!recs.empty()) std::memcpy(bytes.data(), recs.data(), recs.size() * sizeof(T));
    put_lump(code, std::move(bytes));
}

// What patchwrite(dtype) appends to a stream holding `before`.
inline std::string dump(int dtype, const std::string& before = "")
{
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* fp = open_memstream(&buf, &len);
    std::fwrite(before.data(), 1, before.size(), fp);
    patch::patchwrite(fp, dtype);
    std::fclose(fp);
    std::string text(buf, len);
    std::free(buf);
    return text;
}

inline void name8(char (&field)[8], const char* bytes, size_t n)
{
    std::memset(field, 0, 8);
    std::memcpy(field, bytes, n);
}

} // namespace patch_test

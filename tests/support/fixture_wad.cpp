/*
 * Builds WAD images in memory, reads them back and damages them in chosen ways for tests. Map
 * records become named lumps, a WadImage holds the lumps in order, and its bytes() lays them out
 * as one file image; the reading and damaging functions then work on such plain bytes. Lump order
 * matters throughout, because several functions take a map as its marker and the ten entries after
 * it by position. Functions that alter something take their own copy and return it, so a caller's
 * original stays as it was.
 */
#include "support/fixture_wad.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fixture {

namespace {

// Copies the value's memory as it stands, so any alignment of `at` works, but the bytes are in the
// host's order; WAD numbers are little-endian, so the host must be too. The caller makes sure that
// `at` plus the value's size lies inside `out`.
template <typename T>
void put(Bytes& out, size_t at, const T& value)
{
    std::memcpy(out.data() + at, &value, sizeof value);
}

// The counterpart of put(), with the same need for a little-endian host and for a range the caller
// has already checked.
template <typename T>
T get(const Bytes& in, size_t at)
{
    T value{};
    std::memcpy(&value, in.data() + at, sizeof value);
    return value;
}

// Pads short names with zeros and cuts long ones at 8 bytes. A name of exactly 8, such as
// COLORMAP, leaves no terminating zero, so readers must limit their scan to the field.
void set_name(char (&field)[8], const char* name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, std::min(std::strlen(name), sizeof field));
}

// Only the upper texture can differ between sides; the lower and middle ones are the same on all
// of them.
wad::Sidedef side(int16_t sector, const char* upper = "STARTAN3")
{
    wad::Sidedef s{};
    s.xoff = 0;
    s.yoff = 0;
    set_name(s.upper, upper);
    set_name(s.lower, "STARTAN3");
    set_name(s.middle, "STARTAN3");
    s.sect_idx = sector;
    return s;
}

wad::Sector sector(int16_t floor, int16_t ceil, const char* flat, const char* ceiling, int16_t f1,
                   int16_t f2)
{
    wad::Sector s{};
    s.floor_ht = floor;
    s.ceil_ht = ceil;
    set_name(s.floor_desc, flat);
    set_name(s.ceil_desc, ceiling);
    s.light = f1;
    s.special = f2;
    s.tag = 0;
    return s;
}

// Counts up from `seed` and wraps from 255 to 0, so lumps with different seeds can be told apart
// by their first byte.
Bytes filled(size_t n, uint8_t seed)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = std::byte(static_cast<uint8_t>(seed + i));
    return out;
}

const char* const kMapLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                 "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

// Takes 0-based numbers and gives 1-based names: (0, 0) is E1M1 and (2, 8) is E3M9.
std::string marker_name(int ep, int map)
{
    return "E" + std::to_string(ep + 1) + "M" + std::to_string(map + 1);
}

// The marker test looks only at the length and the letters E and M, so any characters pass in the
// two number places.
bool is_map_lump_name(const std::string& name)
{
    if (name.size() == 4 && name[0] == 'E' && name[2] == 'M') return true;
    for (const char* n : kMapLumps)
        if (name == n) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- maps

MapData sample_map(int ep, int map)
{
    // Numbers the maps 0 to 26 over three episodes of nine. It goes into the x of thing 2 and the
    // first blockmap byte, so a test can tell which slot a map came from: ep 1, map 2 gives slot
    // 11 and x 75.
    const int16_t slot = static_cast<int16_t>(ep * 9 + map);
    MapData m;
    m.things = {
        {1024, -512, 90, 1, 7},
        {0x440, -480, 0, 3001, 12},
        {static_cast<int16_t>(64 + slot), 64, 270, 3001, 4},
        {192, 64, 180, 2001, 1},
    };
    m.verts = {{0, 0}, {128, 0}, {256, 0}, {256, 128}, {128, 128}, {0, 128}};
    m.lines = {
        {0, 1, 1, 0, 0, 0, wad::kNoIndex}, {1, 4, 4, 0, 0, 1, 2},
        {4, 5, 1, 0, 0, 3, wad::kNoIndex}, {5, 0, 1, 0, 0, 4, wad::kNoIndex},
        {1, 2, 1, 0, 0, 5, wad::kNoIndex}, {2, 3, 1, 0, 0, 6, wad::kNoIndex},
        {3, 4, 1, 0, 0, 7, wad::kNoIndex},
    };
    m.sides = {side(0), side(0, "-"), side(1), side(0), side(0), side(1), side(1), side(1)};
    m.sects = {sector(0, 128, "FLOOR4_8", "CEIL3_5", 160, 0),
               sector(16, 112, "FLAT1", "F_SKY1", 255, 1)};
    m.segs = {{0, 1, 0, 0, 0, 0}, {1, 4, 16384, 1, 0, 0}};
    m.ssects = {{1, 0}, {1, 1}};
    m.nodes = {{128,
                0,
                0,
                128,
                {{128, 0, 0, 128}, {128, 256, 0, 128}},
                {wad::kSubsectorBit | 0, wad::kSubsectorBit | 1}}};
    m.reject = {std::byte{0x06}};
    m.blockmap = filled(12, static_cast<uint8_t>(slot));
    return m;
}

// Does not check `vertex`, since a bad one is the purpose; sample_map() has vertices 0 to 5, so 6
// is the first that does not exist. A `line` out of range throws from at().
MapData with_bad_vertex(MapData data, int line, uint16_t vertex)
{
    data.lines.at(static_cast<size_t>(line)).to = vertex;
    return data;
}

// ---------------------------------------------------------------- WADs

void WadImage::add(const std::string& name, Bytes data)
{
    lumps.push_back({name, std::move(data)});
}

// The order is part of the contract: map_lumps() copies by position, and as_hexen_map() expects
// THINGS at index 1 and LINEDEFS at index 2.
void WadImage::add_map(int ep, int map, const MapData& d)
{
    add(marker_name(ep, map));
    add("THINGS", to_bytes(d.things));
    add("LINEDEFS", to_bytes(d.lines));
    add("SIDEDEFS", to_bytes(d.sides));
    add("VERTEXES", to_bytes(d.verts));
    add("SEGS", to_bytes(d.segs));
    add("SSECTORS", to_bytes(d.ssects));
    add("NODES", to_bytes(d.nodes));
    add("SECTORS", to_bytes(d.sects));
    add("REJECT", d.reject);
    add("BLOCKMAP", d.blockmap);
}

// Sizes the whole image first and then fills it in, so the directory entries can be written
// alongside the data. Two lumps of 16 and 0 bytes put the directory at 12 + 16 = 28 and make an
// image of 28 + 2 * 16 = 60 bytes.
Bytes WadImage::bytes() const
{
    size_t data_size = 0;
    for (const Lump& l : lumps) data_size += l.data.size();
    const size_t dir_at = 12 + data_size;
    Bytes out(dir_at + lumps.size() * 16);
    std::memcpy(out.data(), ident.data(), std::min<size_t>(ident.size(), 4));
    put(out, 4, static_cast<uint32_t>(lumps.size()));
    put(out, 8, static_cast<uint32_t>(dir_at));
    size_t at = 12;
    for (size_t i = 0; i < lumps.size(); ++i) {
        const Lump& l = lumps[i];
        // An empty lump copies nothing and does not advance `at`, so its entry carries the same
        // address as the lump after it.
        if (!l.data.empty()) std::memcpy(out.data() + at, l.data.data(), l.data.size());
        wad::DirEntry e{};
        e.adr = static_cast<uint32_t>(at);
        e.size = static_cast<uint32_t>(l.data.size());
        set_name(e.name, l.name.c_str());
        put(out, dir_at + i * 16, e);
        at += l.data.size();
    }
    return out;
}

// Gives 6 + 27 * 11 = 303 lumps, with the leading ones filled from seeds 1 to 6 so that no two are
// alike.
WadImage classic_wad()
{
    WadImage w;
    const char* leading[] = {"PLAYPAL", "COLORMAP", "ENDOOM", "DEMO1", "DEMO2", "DEMO3"};
    uint8_t seed = 1;
    for (const char* name : leading) w.add(name, filled(16, seed++));
    for (int ep = 0; ep < 3; ++ep)
        for (int map = 0; map < 9; ++map) w.add_map(ep, map, sample_map(ep, map));
    return w;
}

// ---------------------------------------------------------------- files

std::vector<Entry> directory(const Bytes& wad)
{
    std::vector<Entry> dir;
    if (wad.size() < 12) return dir;
    // Held in 64 bits so that n * 16 cannot overflow for any 32-bit count in a damaged header.
    const uint64_t n = get<uint32_t>(wad, 4);
    const uint64_t at = get<uint32_t>(wad, 8);
    // Testing `at` first keeps the subtraction from wrapping below zero. Only the directory's own
    // place is checked; the address and size in each entry may still point outside the image.
    if (at > wad.size() || n * 16 > wad.size() - at) return dir;
    for (uint64_t i = 0; i < n; ++i) {
        const auto e = get<wad::DirEntry>(wad, static_cast<size_t>(at + i * 16));
        dir.push_back({e.adr, e.size, std::string(e.name, strnlen(e.name, 8))});
    }
    return dir;
}

// The search does not stop at the next marker, so a lump lacking in this map is found in a later
// one if that has it.
int find_map_lump(const Bytes& wad, const std::string& marker, const std::string& lump)
{
    const auto dir = directory(wad);
    size_t i = 0;
    while (i < dir.size() && dir[i].name != marker) ++i;
    // Starts past the marker itself. With no such marker `i` is already at the end, the loop does
    // not run and the result is -1.
    for (++i; i < dir.size(); ++i)
        if (dir[i].name == lump) return static_cast<int>(i);
    return -1;
}

Bytes map_lump(const Bytes& wad, const std::string& marker, const std::string& lump)
{
    const int i = find_map_lump(wad, marker, lump);
    if (i < 0) return {};
    const Entry e = directory(wad)[static_cast<size_t>(i)];
    // Compares by subtraction after the address is known to be inside, so a huge size is refused
    // without adding the two. An entry out of range gives the same empty result as a missing or
    // zero-length lump.
    if (e.adr > wad.size() || e.size > wad.size() - e.adr) return {};
    return Bytes(wad.begin() + e.adr, wad.begin() + e.adr + e.size);
}

// ---------------------------------------------------------------- damage

Bytes truncated(Bytes wad, size_t size)
{
    // The smaller size is taken so that a size beyond the end leaves the image alone instead of
    // padding it with zeros.
    wad.resize(std::min(size, wad.size()));
    return wad;
}

Bytes with_directory_past_end(Bytes wad)
{
    const uint32_t n = get<uint32_t>(wad, 4);
    // The directory needs n * 16 bytes, so starting it 8 bytes later than the last fitting place
    // makes it end 8 past the image. With 60 bytes and 2 entries it starts at 36 and would end at
    // 68.
    put(wad, 8, static_cast<uint32_t>(wad.size() - n * 16 + 8));
    return wad;
}

Bytes with_lump_past_end(Bytes wad, const std::string& marker, const std::string& lump)
{
    const int i = find_map_lump(wad, marker, lump);
    if (i < 0) throw std::runtime_error("no lump " + lump + " after " + marker);
    const size_t at = get<uint32_t>(wad, 8) + static_cast<size_t>(i) * 16;
    auto e = get<wad::DirEntry>(wad, at);
    // One byte more than fits, the smallest overrun: in a 1000-byte image a lump at 400 gets size
    // 601 and ends at 1001.
    e.size = static_cast<uint32_t>(wad.size() - e.adr + 1);
    put(wad, at, e);
    return wad;
}

Bytes with_lowercase_ident(Bytes wad)
{
    std::memcpy(wad.data(), "iwad", 4);
    return wad;
}

// ---------------------------------------------------------------- Freedoom

bool have_freedoom()
{
    return ::access(KESTO_FREEDOOM_WAD, R_OK) == 0;
}

std::string copy_freedoom(const TempDir& dir, const std::string& name)
{
    std::string path = dir.file(name);
    write_file(path, read_file(KESTO_FREEDOOM_WAD));
    return path;
}

// Rebuilds the layout of classic_wad() from real data, so lump indexes match between the two.
// Entries are copied without a range check, which relies on the source WAD being well formed.
std::string classic_freedoom(const TempDir& dir, const std::string& name)
{
    const Bytes src = read_file(KESTO_FREEDOOM_WAD);
    const auto dir_entries = directory(src);
    auto data_of = [&](const Entry& e) {
        return Bytes(src.begin() + e.adr, src.begin() + e.adr + e.size);
    };

    WadImage w;
    for (const Entry& e : dir_entries) {
        if (w.lumps.size() == 6) break;
        if (!is_map_lump_name(e.name)) w.add(e.name, data_of(e));
    }
    for (int ep = 0; ep < 3; ++ep) {
        for (int map = 0; map < 9; ++map) {
            const std::string marker = marker_name(ep, map);
            size_t i = 0;
            while (i < dir_entries.size() && dir_entries[i].name != marker) ++i;
            // Covers both a marker not found, where `i` equals the size, and one with fewer than
            // ten entries after it. The last index read is i + 10, so that must be below the size.
            if (i + 10 >= dir_entries.size())
                throw std::runtime_error(marker + " is not in freedoom1.wad");
            for (size_t k = 0; k <= 10; ++k)
                w.add(dir_entries[i + k].name, data_of(dir_entries[i + k]));
        }
    }
    std::string path = dir.file(name);
    write_file(path, w.bytes());
    return path;
}

// ---------------------------------------------------------------- Doom II maps, PWADs

bool have_freedoom2()
{
    return ::access(KESTO_FREEDOOM2_WAD, R_OK) == 0;
}

std::string copy_freedoom2(const TempDir& dir, const std::string& name)
{
    std::string path = dir.file(name);
    write_file(path, read_file(KESTO_FREEDOOM2_WAD));
    return path;
}

// Takes the ten entries by position and does not look at their names, so the map must be in the
// classic lump order. Throws when the marker is absent or fewer than ten entries follow it.
std::vector<Lump> map_lumps(const Bytes& wad, const std::string& marker, const std::string& as)
{
    const auto entries = directory(wad);
    size_t i = 0;
    while (i < entries.size() && entries[i].name != marker) ++i;
    if (i + 10 >= entries.size()) throw std::runtime_error(marker + " is not in the WAD");
    std::vector<Lump> out;
    for (size_t k = 0; k <= 10; ++k) {
        const Entry& e = entries[i + k];
        out.push_back({k == 0 && !as.empty() ? as : e.name,
                       Bytes(wad.begin() + e.adr, wad.begin() + e.adr + e.size)});
    }
    return out;
}

// Works on indexes 1 and 2, so the map must still have its marker, THINGS and LINEDEFS in front.
// Fields with no source in the Doom records stay zero, and a partial record at the end of a lump
// is dropped.
std::vector<Lump> as_hexen_map(std::vector<Lump> map)
{
    // Hexen things: tid, x, y, height, angle, type, flags, special and five
    // arguments (20 bytes); linedefs: the special and its five arguments
    // take the place of type and tag (16 bytes).
    const Bytes& things = map[1].data;
    // Collected apart because `things` refers to the very lump that is replaced after the loop.
    Bytes hthings;
    for (size_t at = 0; at + 10 <= things.size(); at += 10) {
        const std::byte* t = &things[at];
        Bytes rec(20);
        std::memcpy(&rec[2], t, 4);     // x, y
        std::memcpy(&rec[8], t + 4, 6); // angle, type, flags
        hthings.insert(hthings.end(), rec.begin(), rec.end());
    }
    map[1].data = hthings;
    const Bytes& lines = map[2].data;
    Bytes hlines;
    for (size_t at = 0; at + 14 <= lines.size(); at += 14) {
        const std::byte* l = &lines[at];
        Bytes rec(16);
        std::memcpy(&rec[0], l, 6);       // from, to, flags
        std::memcpy(&rec[12], l + 10, 4); // the two sidedefs
        hlines.insert(hlines.end(), rec.begin(), rec.end());
    }
    map[2].data = hlines;
    // Comes after the last use of `things` and `lines`, since growing the vector may move its
    // lumps and leave those references dangling.
    map.push_back({"BEHAVIOR", Bytes{std::byte{'A'}, std::byte{'C'}, std::byte{'S'}, std::byte{0},
                                     std::byte{8}, std::byte{0}, std::byte{0}, std::byte{0},
                                     std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0}}});
    return map;
}

std::vector<Lump> udmf_map(const std::string& marker)
{
    const std::string text = "namespace = \"doom\";\nthing { x = 0.0; y = 0.0; type = 1; }\n";
    Bytes data(text.size());
    std::memcpy(data.data(), text.data(), text.size());
    return {{marker, {}}, {"TEXTMAP", data}, {"ENDMAP", {}}};
}

// add_map() names the marker E1M1, which is then overwritten; this way the marker can have any
// name, such as one in the MAPxx style.
std::vector<Lump> lumps_of(const std::string& marker, const MapData& data)
{
    WadImage w;
    w.add_map(0, 0, data);
    w.lumps[0].name = marker;
    return w.lumps;
}

// The remaining lumps keep their order but move up, so positions counted from the marker no longer
// hold after a removed one.
std::vector<Lump> without(std::vector<Lump> map, const std::vector<std::string>& names)
{
    std::erase_if(map, [&](const Lump& l) {
        return std::find(names.begin(), names.end(), l.name) != names.end();
    });
    return map;
}

// Built when the program starts, so initialisers of globals in other source files must not rely on
// it being filled.
const std::vector<std::string> kNodeLumps = {"SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"};

// The address is the first field of a 16-byte entry, so writing 4 bytes there leaves the size and
// name alone. `index` is not checked against the lump count.
Bytes with_entry_offset(Bytes wad, int index, uint32_t adr)
{
    const uint32_t at = get<uint32_t>(wad, 8);
    std::memcpy(wad.data() + at + static_cast<size_t>(index) * 16, &adr, 4);
    return wad;
}

WadImage pwad_of(const std::vector<std::vector<Lump>>& maps)
{
    WadImage w;
    w.ident = "PWAD";
    for (const auto& map : maps) w.lumps.insert(w.lumps.end(), map.begin(), map.end());
    return w;
}

// With two names the offsets take 4 + 8 = 12 bytes, the textures start at 12 and 34, and the lump
// is 56 bytes long. `count_said` changes only the leading count, never the offsets or records, so
// the count can be made to disagree with the contents; any negative value gives the true count.
Bytes texture_lump(const std::vector<std::string>& names, int32_t count_said)
{
    const size_t head = 4 + 4 * names.size(), each = 22;
    Bytes b(head + each * names.size(), std::byte{0});
    const auto put32 = [&b](size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    put32(0, count_said >= 0 ? count_said : static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t at = head + each * i;
        put32(4 + 4 * i, static_cast<int32_t>(at));
        std::memcpy(b.data() + at, names[i].data(), std::min<size_t>(8, names[i].size()));
        // Width and height are 16-bit little-endian fields whose upper bytes are already zero, so
        // one byte each is enough for 64 and 128.
        b[at + 12] = std::byte{64};
        b[at + 14] = std::byte{128};
    }
    return b;
}

WadImage wad_with_names(const std::vector<std::string>& textures,
                        const std::vector<std::string>& flats)
{
    // The names go after the last map, so the lump indexes of classic_wad() hold here too.
    WadImage img = classic_wad();
    img.add("TEXTURE1", texture_lump(textures));
    img.add("F_START");
    for (const std::string& f : flats) img.add(f, Bytes(4096, std::byte{96}));
    img.add("F_END");
    return img;
}

} // namespace fixture

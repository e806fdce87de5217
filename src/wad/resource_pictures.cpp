// Reading flats, patches and texture definitions into pictures.  Every
// offset and count read from a lump is checked against its size: a damaged
// lump gives what it holds, never a read outside it.
#include "wad/resource_pictures.h"

#include <cstring>

#include "wad/resource_names.h"
#include "wad/wad.h"

namespace wad {

namespace {

constexpr int kFlatSide = 64;
constexpr int kMaxSide = 2048; // wider or taller than any texture the game takes

using Bytes = std::vector<uint8_t>;

Bytes read_lump(const Wad& w, const DirEntry& e)
{
    Bytes b(e.size);
    if (!b.empty() && !w.file().read_at(e.adr, b.data(), b.size())) b.clear();
    return b;
}

int u16(const Bytes& b, size_t at)
{
    return at + 2 <= b.size() ? b[at] | b[at + 1] << 8 : 0;
}
int s16(const Bytes& b, size_t at)
{
    return static_cast<int16_t>(u16(b, at));
}
int32_t s32(const Bytes& b, size_t at)
{
    if (at + 4 > b.size()) return 0;
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::string name_at(const Bytes& b, size_t at)
{
    if (at + 8 > b.size()) return "";
    char name[8];
    std::memcpy(name, b.data() + at, 8);
    return upper_name8(name);
}

// The last entry named `name` in `w` for which `take` holds, as the game
// finds lumps; null when none.
template <typename Take>
const DirEntry* last_named(const Wad& w, const std::string& name, Take take)
{
    const std::vector<DirEntry>& dir = w.directory();
    const DirEntry* found = nullptr;
    for (size_t i = 0; i < dir.size(); ++i)
        if (take(i) && upper_name8(dir[i].name) == name) found = &dir[i];
    return found;
}

// A lump of that name in the first WAD that has one.
Bytes lump_named(const Sources& wads, const std::string& name)
{
    for (const Wad* w : wads)
        if (w)
            if (const DirEntry* e = last_named(*w, name, [](size_t) { return true; }))
                return read_lump(*w, *e);
    return {};
}

// A patch in the picture format (a size, offsets, a column table and each
// column's posts) drawn into `out` with its top left corner at (x0, y0).
void draw_patch(const Bytes& p, int x0, int y0, Picture& out)
{
    const int width = u16(p, 0);
    if (width <= 0 || p.size() < 8 + 4 * static_cast<size_t>(width)) return;
    for (int c = 0; c < width; ++c) {
        const int x = x0 + c;
        size_t at = static_cast<size_t>(s32(p, 8 + 4 * static_cast<size_t>(c)));
        if (x < 0 || x >= out.width) continue;
        // Posts until 0xFF; a column that runs off the lump ends there.
        for (int posts = 0; at < p.size() && p[at] != 0xFF && posts < 256; ++posts) {
            const int top = p[at];
            if (at + 1 >= p.size()) break;
            const int len = p[at + 1];
            const size_t data = at + 3;
            for (int i = 0; i < len && data + static_cast<size_t>(i) < p.size(); ++i) {
                const int y = y0 + top + i;
                if (y >= 0 && y < out.height)
                    out.pixels[static_cast<size_t>(y * out.width + x)] =
                        p[data + static_cast<size_t>(i)];
            }
            at = data + static_cast<size_t>(len) + 1;
        }
    }
}

// The definition of `name` in a TEXTURE1/TEXTURE2 lump: its offset in the
// lump, or 0 when it is not there.
size_t find_texture(const Bytes& lump, const std::string& name)
{
    const int32_t count = s32(lump, 0);
    for (int32_t i = 0; i < count && 4 + 4 * static_cast<size_t>(i) + 4 <= lump.size(); ++i) {
        const int32_t at = s32(lump, 4 + 4 * static_cast<size_t>(i));
        if (at > 0 && static_cast<size_t>(at) + 22 <= lump.size() &&
            name_at(lump, static_cast<size_t>(at)) == name)
            return static_cast<size_t>(at);
    }
    return 0;
}

Picture compose(const Sources& wads, const Bytes& lump, size_t at, const Bytes& pnames)
{
    Picture pic;
    pic.width = s16(lump, at + 12);
    pic.height = s16(lump, at + 14);
    if (pic.width <= 0 || pic.height <= 0 || pic.width > kMaxSide || pic.height > kMaxSide)
        return {};
    pic.pixels.assign(static_cast<size_t>(pic.width * pic.height), -1);
    const int patches = s16(lump, at + 20);
    const int32_t names = s32(pnames, 0);
    for (int i = 0; i < patches; ++i) {
        const size_t p = at + 22 + 10 * static_cast<size_t>(i);
        if (p + 10 > lump.size()) break;
        const int index = s16(lump, p + 4);
        if (index < 0 || index >= names) continue;
        const Bytes patch = lump_named(wads, name_at(pnames, 4 + 8 * static_cast<size_t>(index)));
        draw_patch(patch, s16(lump, p), s16(lump, p + 2), pic);
    }
    return pic;
}

} // namespace

std::optional<std::array<std::array<uint8_t, 3>, 256>> palette_of(const Sources& wads)
{
    const Bytes b = lump_named(wads, "PLAYPAL");
    if (b.size() < 768) return std::nullopt;
    std::array<std::array<uint8_t, 3>, 256> pal{};
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 3; ++c) pal[i][c] = b[3 * i + c];
    return pal;
}

Picture flat_picture(const Sources& wads, const std::string& name)
{
    for (const Wad* w : wads) {
        if (!w) continue;
        const std::vector<DirEntry>& dir = w->directory();
        std::vector<bool> among_flats(dir.size(), false);
        bool in = false;
        for (size_t i = 0; i < dir.size(); ++i) {
            if (opens_flats(dir[i]))
                in = true;
            else if (closes_flats(dir[i]))
                in = false;
            else
                among_flats[i] = in;
        }
        const DirEntry* e =
            last_named(*w, name, [&among_flats](size_t i) { return among_flats[i]; });
        if (!e) continue;
        const Bytes b = read_lump(*w, *e);
        if (b.size() < kFlatSide * kFlatSide) return {};
        Picture pic{kFlatSide, kFlatSide, {}};
        pic.pixels.assign(b.begin(), b.begin() + kFlatSide * kFlatSide);
        return pic;
    }
    return {};
}

Picture texture_picture(const Sources& wads, const std::string& name)
{
    for (const Wad* w : wads) {
        if (!w) continue;
        // The texture lumps of a WAD count in the PNAMES beside them.
        Bytes pnames = lump_named({w}, "PNAMES");
        if (pnames.empty()) pnames = lump_named(wads, "PNAMES");
        for (const char* lump_name : {"TEXTURE1", "TEXTURE2"}) {
            const DirEntry* e = last_named(*w, lump_name, [](size_t) { return true; });
            if (!e) continue;
            const Bytes lump = read_lump(*w, *e);
            if (const size_t at = find_texture(lump, name)) return compose(wads, lump, at, pnames);
        }
    }
    return {};
}

} // namespace wad

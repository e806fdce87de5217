// Saving lumps whose size changed (records added or deleted), and saving a
// complete copy of the WAD under another name.  A lump that grew cannot be
// written over its old place: it goes after the end of the file, a complete
// new directory after it, and only once both are on the disk does the
// header point at the new directory.  Until that one write the file is the
// old WAD; after it, the new one.  A lump that shrank stays where it was and
// its directory entry's size is rewritten; the bytes it no longer uses stay
// in the file, unreferenced.

#include <cstddef>
#include <cstring>
#include <new>

#include "fileio/replacement_file.h"
#include "wad/compact.h"
#include "wad/lump_label.h"
#include "wad/wad.h"

namespace wad {

namespace {

constexpr uint64_t kHeaderCountOffset = offsetof(WadHeader, entry_count);
constexpr uint64_t kEntrySizeOffset = offsetof(DirEntry, size);

template <typename T>
std::vector<std::byte> bytes_of(const T* p, size_t n)
{
    std::vector<std::byte> out(n * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), p, out.size());
    return out;
}

std::vector<std::byte> u32_bytes(uint32_t v)
{
    return bytes_of(&v, 1);
}

} // namespace

bool saved_lump(const EditedFlags& edited, int code)
{
    if (code == MAPLUMP_BLOCKMAP) return edited[kBuiltBlockmapFlag] != 0;
    return code >= MAPLUMP_THINGS && code <= MAPLUMP_REJECT && edited[code];
}

long Wad::directory_index(MapId id, int code) const
{
    const FoundMap* found = at(id);
    if (!found || !found->present() || !found->has(code)) return -1;
    return found->index[static_cast<size_t>(code)];
}

bool Wad::resized(const Map& m, const EditedFlags& edited) const
{
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_BLOCKMAP; ++code) {
        if (!saved_lump(edited, code) || !m.loaded[static_cast<size_t>(code)]) continue;
        // A lump the map lacks, made by a node build, needs a new entry.
        if (!has_lump(m.id, code) || m.lump_size(code) != entry(m.id, code).size) return true;
    }
    return false;
}

Result<SavePlan> Wad::save_writes(const Map& m, const EditedFlags& edited) const
{
    if (!present(m.id)) return Status::failure(absent_map_message(m.id));
    SavePlan plan;
    const auto made = [&plan](std::vector<std::byte> bytes) -> std::span<const std::byte> {
        return plan.made.emplace_back(std::move(bytes));
    };
    std::vector<DirEntry> dir = directory_;
    std::vector<Write> entry_sizes; // shrunk lumps, when the directory stays
    uint64_t end = file_.size();
    bool moved = false;
    // Lumps the map lacks, made by a node build, get entries of their own
    // in the usual order after the map's lumps before them: `added` entries
    // so far, after `last`, the new index of the map's latest entry.
    long added = 0;
    long last = static_cast<long>(at(m.id)->marker);
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_BLOCKMAP; ++code) {
        if (!has_lump(m.id, code)) {
            if (!saved_lump(edited, code) || !m.loaded[static_cast<size_t>(code)]) continue;
            const std::vector<std::byte>& data = plan.made.emplace_back(m.lump_bytes(code));
            if (data.size() > UINT32_MAX || end + data.size() > UINT32_MAX)
                return Status::failure(lump_label(m.id, code) + ": the file would grow past 4 GB");
            DirEntry e{static_cast<uint32_t>(end), static_cast<uint32_t>(data.size()), {}};
            std::memcpy(e.name, kLumpName[code], std::strlen(kLumpName[code]));
            dir.insert(dir.begin() + last + 1, e);
            if (!data.empty()) plan.writes.push_back({end, data, lump_label(m.id, code)});
            end += data.size();
            ++last;
            ++added;
            moved = true;
            continue;
        }
        last = directory_index(m.id, code) + added;
        if (!saved_lump(edited, code)) continue;
        const std::string what = lump_label(m.id, code);
        const std::string label = what + ": ";
        if (!m.loaded[static_cast<size_t>(code)])
            return Status::failure(label + "not loaded, nothing was saved");
        const DirEntry& lump = entry(m.id, code);
        const std::vector<std::byte>& data = plan.made.emplace_back(m.lump_bytes(code));
        if (data.size() == lump.size) {
            if (!data.empty()) plan.writes.push_back({lump.adr, data, what});
            continue;
        }
        const long index = last;
        if (index < 0) return Status::failure(label + "its directory entry cannot be found");
        if (data.size() > UINT32_MAX || end + data.size() > UINT32_MAX)
            return Status::failure(label + "the file would grow past 4 GB");
        DirEntry& e = dir[static_cast<size_t>(index)];
        if (data.size() < lump.size) {
            plan.writes.push_back({lump.adr, data, what});
            e.size = static_cast<uint32_t>(data.size());
            entry_sizes.push_back({header_.dir_offset +
                                       static_cast<uint64_t>(index) * sizeof(DirEntry) +
                                       kEntrySizeOffset,
                                   made(u32_bytes(e.size)), "the directory entry of " + what});
        } else {
            plan.writes.push_back({end, data, what});
            e.adr = static_cast<uint32_t>(end);
            e.size = static_cast<uint32_t>(data.size());
            end += data.size();
            moved = true;
        }
    }
    if (!moved) {
        // The shorter lumps' data first: until the size changes, the entry
        // still covers the old length, which is all still file.
        for (Write& w : entry_sizes) plan.writes.push_back(std::move(w));
        return plan;
    }
    if (end + dir.size() * sizeof(DirEntry) > UINT32_MAX)
        return Status::failure("the file would grow past 4 GB");
    plan.writes.push_back({end, made(bytes_of(dir.data(), dir.size())), "the directory"});
    const uint32_t header[2] = {static_cast<uint32_t>(dir.size()), static_cast<uint32_t>(end)};
    plan.writes.push_back({kHeaderCountOffset, made(bytes_of(header, 2)), "the header"});
    return plan;
}

Status Wad::save_resized(const Map& m, const EditedFlags& edited)
{
    Result<SavePlan> plan = save_writes(m, edited);
    if (!plan) return plan.status();
    if (Status saved = commit(plan->writes); !saved) return saved;
    // A shorter lump changed its directory entry but not the header: the
    // table follows the file all the same.
    return read_tables();
}

Status Wad::save_copy(const Map& m, const EditedFlags& edited, const std::string& path,
                      std::string* note) const
{
    Result<SavePlan> plan = save_writes(m, edited);
    if (!plan) return plan.status();
    std::vector<std::byte> image;
    try {
        image.resize(file_.size());
    } catch (const std::bad_alloc&) {
        return Status::failure("not enough memory for a copy of " + basename());
    }
    if (Status read = file_.read_at(0, image.data(), image.size()); !read)
        return read.led_by("cannot read " + basename() + ": ");
    for (const Write& w : plan->writes) {
        if (w.bytes.empty()) continue; // an emptied lump: only its entry changes
        if (w.offset + w.bytes.size() > image.size()) image.resize(w.offset + w.bytes.size());
        std::memcpy(image.data() + w.offset, w.bytes.data(), w.bytes.size());
    }
    // A copy leaves behind none of the bytes that saves in place left
    // unused (compact.h).
    Result<std::vector<std::byte>> compact = compact_image(image, basename());
    if (!compact) return compact.status();
    image = std::move(*compact);

    // A file that only some may read is copied for no more of them.
    return fileio::replace_whole(path, image, "a copy beside " + path, permission_bits(), note);
}

} // namespace wad

// A lump outside the maps, by name (COMPLVL, UMAPINFO): read, and put into
// the WAD as one journaled change.  The new bytes go after the end of the
// file, a complete new directory after them, and last the header points at
// it, as a grown map lump is saved (relayout.cpp): until that one write the
// file is the old WAD.
#include <cstddef>
#include <cstring>

#include "wad/resource_names.h"
#include "wad/wad.h"

namespace wad {

namespace {

constexpr uint64_t kHeaderCountOffset = offsetof(WadHeader, entry_count);

// The last entry of that name, as engines take the last one; -1 for none.
long last_named(const std::vector<DirEntry>& dir, const std::string& name)
{
    for (size_t i = dir.size(); i-- > 0;)
        if (upper_name8(dir[i].name) == name) return static_cast<long>(i);
    return -1;
}

} // namespace

std::optional<std::vector<std::byte>> Wad::named_lump(const std::string& name) const
{
    const long i = last_named(directory_, name);
    if (i < 0) return std::nullopt;
    const DirEntry& e = directory_[static_cast<size_t>(i)];
    std::vector<std::byte> bytes(e.size);
    if (!bytes.empty() && !file_.read_at(e.adr, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

Status Wad::put_named_lump(const std::string& name, std::span<const std::byte> bytes)
{
    if (name.empty() || name.size() > 8) return Status::failure("a lump name has 1 to 8 letters");
    std::vector<DirEntry> dir = directory_;
    const uint64_t end = file_.size();
    const uint64_t dir_at = end + bytes.size();
    if (dir_at + (dir.size() + 1) * sizeof(DirEntry) > UINT32_MAX)
        return Status::failure("the file would grow past 4 GB");
    const long at = last_named(dir, name);
    DirEntry e{static_cast<uint32_t>(end), static_cast<uint32_t>(bytes.size()), {}};
    std::memcpy(e.name, name.data(), name.size());
    if (at >= 0)
        dir[static_cast<size_t>(at)] = e;
    else
        dir.push_back(e);
    std::vector<std::byte> table(dir.size() * sizeof(DirEntry));
    std::memcpy(table.data(), dir.data(), table.size());
    const uint32_t header[2] = {static_cast<uint32_t>(dir.size()), static_cast<uint32_t>(dir_at)};
    std::vector<std::byte> head(sizeof header);
    std::memcpy(head.data(), header, head.size());
    std::vector<Write> writes;
    if (!bytes.empty()) writes.push_back({end, bytes, name});
    writes.push_back({dir_at, table, "the directory"});
    writes.push_back({kHeaderCountOffset, head, "the header"});
    return commit(writes);
}

} // namespace wad

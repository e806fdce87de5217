/*
 * Rebuilds a WAD file without the bytes that no directory entry uses, storing lumps that share an
 * offset and size once. compact_image() works purely in memory: it checks the directory, plans the
 * new offsets, then writes header, lumps and directory in that order. compact_in_place() reads the
 * open file, has the image built and replaces the file only when the result differs. After a
 * replacement the Wad is closed; on a failure or when nothing changes, it is left open.
 */
#include "wad/compact.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "fileio/replacement_file.h"

namespace wad {

namespace {

template <typename T>
T read_value(std::span<const std::byte> image, uint64_t at)
{
    // Copied because the offset need not be aligned for T. The caller must have checked that the
    // bytes lie inside the image.
    T value;
    std::memcpy(&value, image.data() + at, sizeof value);
    return value;
}

std::string entry_name(const DirEntry& e)
{
    // A name that fills the whole field has no terminating zero, so its length is bounded by the
    // field.
    return std::string(e.name, strnlen(e.name, sizeof e.name));
}

// The file a name leads to, its links followed: the one to put the compact
// file in place of, beside the journal, never a link replaced by a file.
std::string real_file(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    // A path that cannot be resolved is used as given; any trouble with it then shows when the
    // replacement file is made.
    if (!real) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A file put in place of one name cannot be put in place of the others:
// they would go on naming the old file.
Status refuse_other_names(const std::string& name, uint64_t links)
{
    // Called only with more than one link, so this is at least 1.
    const uint64_t others = links - 1;
    return Status::failure(
        name + " has " + std::to_string(others) + (others == 1 ? " other name" : " other names") +
        " (hard links), which would keep the old file: compact a copy instead (Alt+A in the "
        "map view saves one)");
}

// The compact image in place of the file at `real`, which keeps its owner,
// group and permission bits.
Status put_in_place(const std::string& real, const std::string& name,
                    std::span<const std::byte> image, const fileio::FileOwnership& old,
                    std::string& note)
{
    fileio::ReplacementFile file(real);
    file.keep_within(old.mode);
    file.keep_owner(old.owner, old.group);
    if (Status created = file.create(); !created) {
        // A refusal over the owner is passed on in its own words; other failures are led by the
        // file's name.
        if (file.owner_refused()) return created;
        return created.led_by("cannot create a file beside " + name + ": ");
    }
    if (Status written = file.append(image.data(), image.size()); !written) return written;
    if (Status placed = file.put_in_place(); !placed) return placed;
    note = file.note();
    return {};
}

} // namespace

Result<std::vector<std::byte>> compact_image(std::span<const std::byte> image,
                                             const std::string& name)
{
    if (image.size() < sizeof(WadHeader))
        return Status::failure(name + " is too short to be a WAD file");
    WadHeader header = read_value<WadHeader>(image, 0);
    // In 64 bits, so that a huge entry count cannot wrap round and pass the check below. That
    // check also bounds the memory taken for the directory.
    const uint64_t dir_bytes = static_cast<uint64_t>(header.entry_count) * sizeof(DirEntry);
    if (header.dir_offset + dir_bytes > image.size())
        return Status::failure("the directory of " + name + " reaches past the end of the file");
    std::vector<DirEntry> dir(header.entry_count);
    if (dir_bytes) std::memcpy(dir.data(), image.data() + header.dir_offset, dir_bytes);

    // Where each lump's bytes go, found before anything is copied: the
    // first entry of an (offset, size) places it, later ones share it.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> placed;
    std::vector<std::pair<uint32_t, uint32_t>> copies; // (old offset, size), in order
    // Where the next new lump will land. With end at 100, a lump of 50 bytes gets offset 100 and
    // end becomes 150; a later entry with the same old offset and size also gets 100, and end
    // stays 150.
    uint64_t end = sizeof(WadHeader);
    for (size_t i = 0; i < dir.size(); ++i) {
        DirEntry& e = dir[i];
        // An empty lump has no bytes to copy, so its old offset is not checked, just replaced by
        // one inside the new layout.
        if (e.size == 0) {
            e.adr = static_cast<uint32_t>(end);
            continue;
        }
        if (static_cast<uint64_t>(e.adr) + e.size > image.size())
            return Status::failure("lump " + entry_name(e) + " (entry " + std::to_string(i) +
                                   ") of " + name + " reaches past the end of the file");
        // The size is part of the key: two entries with one offset but different sizes are copied
        // separately, each in full. Overlapping lumps can therefore make the result larger than
        // the input, hence the limit below.
        const auto key = std::make_pair(e.adr, e.size);
        if (const auto shared = placed.find(key); shared != placed.end()) {
            e.adr = shared->second;
            continue;
        }
        if (end + e.size > UINT32_MAX) return Status::failure(name + " would grow past 4 GB");
        placed.emplace(key, static_cast<uint32_t>(end));
        copies.push_back(key);
        e.adr = static_cast<uint32_t>(end);
        end += e.size;
    }
    // The directory follows the last lump, so its end must fit in 32 bits as well.
    if (end + dir_bytes > UINT32_MAX) return Status::failure(name + " would grow past 4 GB");
    header.dir_offset = static_cast<uint32_t>(end);

    std::vector<std::byte> out;
    try {
        out.resize(end + dir_bytes);
    } catch (const std::bad_alloc&) {
        return Status::failure("not enough memory for a compact copy of " + name);
    }
    std::memcpy(out.data(), &header, sizeof header);
    uint64_t at = sizeof(WadHeader);
    // Goes through the copies in the order they were planned, so `at` passes the same offsets the
    // entries were given and finishes at `end`, where the directory goes.
    for (const auto& [from, size] : copies) {
        std::memcpy(out.data() + at, image.data() + from, size);
        at += size;
    }
    if (dir_bytes) std::memcpy(out.data() + end, dir.data(), dir_bytes);
    return out;
}

Result<CompactOutcome> compact_in_place(Wad& w)
{
    if (Status writable = w.check_writable(); !writable) return writable;
    const fileio::CheckedFile& file = w.file();
    const fileio::Result<fileio::FileOwnership> old = file.ownership();
    if (!old) return old.status();
    CompactOutcome outcome;
    outcome.before = file.size();
    std::vector<std::byte> image;
    try {
        image.resize(file.size());
    } catch (const std::bad_alloc&) {
        return Status::failure("not enough memory to read " + w.basename());
    }
    if (Status read = file.read_at(0, image.data(), image.size()); !read)
        return read.led_by("cannot read " + w.basename() + ": ");
    Result<std::vector<std::byte>> compact = compact_image(image, w.basename());
    if (!compact) return compact.status();
    outcome.after = compact->size();
    // Already compact: nothing is written and the Wad stays open. As this comes before the link
    // test, such a file is not refused for having other names.
    if (*compact == image) return outcome;
    if (old->links > 1) return refuse_other_names(w.basename(), old->links);

    // Links are resolved for the file to replace, while messages keep the name the Wad was opened
    // by.
    if (Status written = put_in_place(real_file(w.name()), w.name(), *compact, *old, outcome.note);
        !written)
        return written;
    outcome.rewritten = true;
    // The Wad was opened on the old file, whose lump offsets need not match the new one.
    w.close();
    return outcome;
}

} // namespace wad

#include "wad/compact.h"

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
    T value;
    std::memcpy(&value, image.data() + at, sizeof value);
    return value;
}

std::string entry_name(const DirEntry& e)
{
    return std::string(e.name, strnlen(e.name, sizeof e.name));
}

} // namespace

Result<std::vector<std::byte>> compact_image(std::span<const std::byte> image,
                                             const std::string& name)
{
    if (image.size() < sizeof(WadHeader))
        return Status::failure(name + " is too short to be a WAD file");
    WadHeader header = read_value<WadHeader>(image, 0);
    const uint64_t dir_bytes = static_cast<uint64_t>(header.entry_count) * sizeof(DirEntry);
    if (header.dir_offset + dir_bytes > image.size())
        return Status::failure("the directory of " + name + " reaches past the end of the file");
    std::vector<DirEntry> dir(header.entry_count);
    if (dir_bytes) std::memcpy(dir.data(), image.data() + header.dir_offset, dir_bytes);

    // Where each lump's bytes go, found before anything is copied: the
    // first entry of an (offset, size) places it, later ones share it.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> placed;
    std::vector<std::pair<uint32_t, uint32_t>> copies; // (old offset, size), in order
    uint64_t end = sizeof(WadHeader);
    for (size_t i = 0; i < dir.size(); ++i) {
        DirEntry& e = dir[i];
        if (e.size == 0) {
            e.adr = static_cast<uint32_t>(end);
            continue;
        }
        if (static_cast<uint64_t>(e.adr) + e.size > image.size())
            return Status::failure("lump " + entry_name(e) + " (entry " + std::to_string(i) +
                                   ") of " + name + " reaches past the end of the file");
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
    if (*compact == image) return outcome;

    const auto source = file.ownership();
    if (Status written = fileio::replace_whole(w.name(), *compact, "a file beside " + w.name(),
                                               source ? source->mode : 07777, &outcome.note);
        !written)
        return written;
    outcome.rewritten = true;
    w.close();
    return outcome;
}

} // namespace wad

// The new lump's bytes take the place of the old directory, and the
// directory, one entry longer, follows them.
#include "wad/lump_append.h"

#include <cstring>

#include "wad/records.h"

namespace wad {

Result<std::vector<std::byte>> with_lump_added(std::vector<std::byte> image,
                                               const std::string& name,
                                               std::span<const std::byte> bytes)
{
    WadHeader head{};
    if (name.empty() || name.size() > 8) return Status::failure("a lump name has 1 to 8 letters");
    if (image.size() < sizeof head) return Status::failure("not a WAD image");
    std::memcpy(&head, image.data(), sizeof head);
    // Widened to 64 bits before the multiplication, so that a huge entry count cannot wrap round
    // and pass the check below.
    const uint64_t dir_size = uint64_t{head.entry_count} * sizeof(DirEntry);
    // The directory must end the image exactly: whatever follows dir_offset is moved as directory,
    // so trailing bytes would end up among the entries.
    if (head.dir_offset + dir_size != image.size()) return Status::failure("not a WAD image");
    if (image.size() + bytes.size() + sizeof(DirEntry) > UINT32_MAX)
        return Status::failure("the file would grow past 4 GB");
    // Copied before the resize cuts it off. With the directory at 112 and a new lump of 50 bytes,
    // the lump goes to 112 and the directory to 162.
    const std::vector<std::byte> dir(image.begin() + head.dir_offset, image.end());
    image.resize(head.dir_offset);
    // The empty braces zero the name, so one shorter than 8 letters ends in zeros.
    DirEntry added{static_cast<uint32_t>(image.size()), static_cast<uint32_t>(bytes.size()), {}};
    std::memcpy(added.name, name.data(), name.size());
    image.insert(image.end(), bytes.begin(), bytes.end());
    head.dir_offset = static_cast<uint32_t>(image.size());
    ++head.entry_count;
    image.insert(image.end(), dir.begin(), dir.end());
    const auto* entry = reinterpret_cast<const std::byte*>(&added);
    image.insert(image.end(), entry, entry + sizeof added);
    std::memcpy(image.data(), &head, sizeof head);
    return image;
}

} // namespace wad

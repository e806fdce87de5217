// Compact WADs: the header, then every lump one after another in the order
// of the directory, then the directory, and no byte that no entry reaches.
// Saves that grow a lump leave its old bytes behind in the file (see
// relayout.cpp); a compact copy leaves nothing behind, and --compact
// rewrites a WAD that way in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wad/status.h"
#include "wad/wad.h"

namespace wad {

// The whole WAD file `image` laid out compact.  Every lump keeps its bytes,
// and every directory entry its place, name and size; only the offsets
// change.  Entries that shared their bytes (the same offset and size) go on
// sharing them; an empty lump points where the next one begins.  A header,
// directory or lump that reaches past the end of `image` is refused,
// naming the file as `name`.
Result<std::vector<std::byte>> compact_image(std::span<const std::byte> image,
                                             const std::string& name);

struct CompactOutcome {
    uint64_t before = 0, after = 0; // the file's size
    bool rewritten = false;         // false: it was compact already, and was not written
    std::string note;               // "saved, but the folder could not be synced: ...", or ""
};

// Rewrites the open WAD `w` compact, in place of its file: written beside
// it, synced, and renamed over it, so that the name holds the old file or
// the whole new one.  A name that is a symbolic link leads to the file
// rewritten (the link stays a link).  The new file keeps the old one's
// owner, group and permission bits; one whose owner this process may not
// give a new file is refused before anything is written, as is a file of
// more than one name (hard links): a file put in place of one name leaves
// the others with the old one.  A WAD that cannot be written (read-only,
// held by another program, changed on disk since it was opened) is
// refused.  A file that
// is compact already is left as it is.  `w` is closed afterwards, as its
// file is no longer the one under its name.
Result<CompactOutcome> compact_in_place(Wad& w);

} // namespace wad

// Opening the WAD: header, directory, and the table of its maps.  Maps are
// found by their marker names, so any IWAD or PWAD whose maps each stand as
// a marker followed by their lumps in the usual order can be read, whatever
// else the directory holds around them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include <unistd.h>

#include "fileio/replacement_file.h"
#include "wad/lump_overlap.h"
#include "wad/wad.h"

namespace wad {

namespace {

// The most directory entries a WAD may claim.  The largest WADs made for
// DOOM have some tens of thousands; a header claiming more than this (a
// damaged or hostile file, sparse so that the file seems to hold it) would
// cost gigabytes and seconds to read before anything could be said.
constexpr uint32_t kMaxDirectoryEntries = 1u << 20;

bool name_is(const char (&field)[8], const char* name)
{
    return std::strncmp(field, name, 8) == 0;
}

// Finds the lumps of the map whose marker stands at `at`, in their usual
// order, into `found`; returns why they do not make a usable map, or "".
// A node lump not built yet is absent, as is every lump of a name that
// does not come next; whatever follows the last lump found is not the map's.
std::string find_map_lumps(const fileio::CheckedFile& file, const WadHeader& head,
                           const std::vector<DirEntry>& dir, size_t at, FoundMap& found)
{
    found.index = FoundMap::no_lumps();
    found.index[MAPLUMP_MARKER] = static_cast<long>(at);
    size_t next = at + 1;
    for (int code = 1; code < kLumpsPerMap; ++code) {
        if (next < dir.size() && name_is(dir[next].name, kLumpName[code])) {
            found.index[code] = static_cast<long>(next++);
            continue;
        }
        if (may_be_absent(code)) continue;
        if (next >= dir.size()) return std::string(kLumpName[code]) + " is missing";
        char name[9] = {};
        std::memcpy(name, dir[next].name, 8);
        return std::string(name) + " stands where " + kLumpName[code] + " should be";
    }
    found.last = next - 1;
    for (int code = 1; code < kLumpsPerMap; ++code) {
        if (!found.has(code)) continue;
        const DirEntry& lump = dir[static_cast<size_t>(found.index[code])];
        // A lump of no bytes is read from nowhere, whatever its offset says.
        if (lump.size == 0) continue;
        if (!file.holds(lump.adr, lump.size))
            return std::string(kLumpName[code]) + " lies outside the file";
        // Writing such a lump back would destroy the file.
        if (std::string over = lump_overlap(head, lump, kLumpName[code]); !over.empty())
            return over;
    }
    return "";
}

// The map a marker name stands for (map_named); nothing for any other name.
std::optional<MapId> marker_map(const char (&field)[8])
{
    return map_named(std::string_view(field, strnlen(field, 8)));
}

// The format of the map whose marker stands at `at`: UDMF when TEXTMAP
// follows the marker, Hexen when BEHAVIOR is among the lumps that follow it.
MapFormat map_format_at(const std::vector<DirEntry>& dir, size_t at)
{
    if (at + 1 < dir.size() && name_is(dir[at + 1].name, "TEXTMAP")) return MapFormat::Udmf;
    static const char* const kMapLumps[] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                            "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                            "REJECT", "BLOCKMAP", "SCRIPTS"};
    for (size_t i = at + 1; i < dir.size(); ++i) {
        if (name_is(dir[i].name, "BEHAVIOR")) return MapFormat::Hexen;
        bool map_lump = false;
        for (const char* name : kMapLumps) map_lump = map_lump || name_is(dir[i].name, name);
        if (!map_lump) break;
    }
    return MapFormat::Doom;
}

} // namespace

Status Wad::open(const std::string& path)
{
    if (Status opened = open_file(path); !opened) return opened;
    return read_tables();
}

Status Wad::open_file(const std::string& path, bool for_reading_only)
{
    // A WAD opened again starts from an empty table.
    close();
    name_ = path;
    // The message is the program's own; the system's reason gives its kind.
    const auto not_opened = [this](const Status& why) {
        return Status::failure("Error opening file " + name_, why.kind());
    };
    if (for_reading_only) {
        if (Status opened = file_.open_read_only(name_); !opened) return not_opened(opened);
        look_without_writing();
        return {};
    }
    if (Status opened = file_.open(name_); !opened) return not_opened(opened);
    read_only_ = file_.read_only();
    take_lock_and_recover();
    if (!read_only_) remove_stale_copies();
    if (file_.is_open() && !read_only_)
        if (const auto names = file_.ownership(); names && names->links > 1 && open_notice_.empty())
            open_notice_ = basename() + " has " + std::to_string(names->links) +
                           " names: a save interrupted here is undone only when it is opened "
                           "by this one";
    return {};
}

// A compact file, a copy or an extracted map put beside the WAD by a
// program killed before it renamed the file into place (a full copy, for a
// compact) is nobody's any more: it goes at the open for writing, not only
// at the next such write into the folder.  The folder of the file a link
// leads to too, where a compact puts its new file.
void Wad::remove_stale_copies() const
{
    fileio::remove_stale_beside(name_);
    fileio::remove_stale_beside(journal_path(name_)); // beside the real file
}

// A mode that only reads: the file as it is, a journal only said.  Whether
// it could be written, and whether another program holds it, are still
// told as an open for writing tells them.
void Wad::look_without_writing()
{
    in_use_ = file_.lock_holder() == fileio::LockState::held_by_other;
    read_only_ = in_use_ || ::access(name_.c_str(), W_OK) != 0;
    const Result<RecoveryOutcome> said = recover(name_, file_);
    if (said) open_notice_ = said->message;
}

void Wad::take_lock_and_recover()
{
    if (!file_.read_only() && file_.lock() == fileio::LockState::held_by_other) {
        // The other program may be in the middle of a save: its journal,
        // if any, is its own business.
        in_use_ = held_back_ = read_only_ = true;
        return;
    }
    const Result<RecoveryOutcome> recovered = recover(name_, file_);
    if (!recovered) {
        // The WAD may be half written and its journal is kept: nothing may
        // be written over it until an open plays the journal back.
        open_notice_ = recovered.error();
        held_back_ = read_only_ = true;
        return;
    }
    open_notice_ = recovered->message;
    if (recovered->what == Recovery::foreign || recovered->what == Recovery::stale) {
        // Saving would put a journal of ours where the other one is, or
        // the next open might take the other one for ours.
        journal_in_the_way_ = fileio::file_name_of(journal_path(name_));
        held_back_ = read_only_ = true;
    }
}

Status Wad::read_tables()
{
    const Status not_a_wad =
        Status::failure("Error! Not a valid WAD file", fileio::ErrorKind::not_a_wad);
    const auto unreadable = [this](const char* what, const Status& why) {
        return why.led_by(std::string("Error reading ") + what + " of " + name_ + ": ");
    };
    if (!file_.holds(0, sizeof header_)) return not_a_wad;
    if (Status read = file_.read_at(0, &header_, sizeof header_); !read)
        return unreadable("the header", read);
    // A PWAD holds some maps, in any order; both are found by name.
    if (std::memcmp(header_.name, "IWAD", 4) != 0 && std::memcmp(header_.name, "PWAD", 4) != 0)
        return not_a_wad;
    // Checked against the file's size before a byte of it is read.
    const uint64_t dir_bytes = uint64_t{header_.entry_count} * sizeof(DirEntry);
    if (!file_.holds(header_.dir_offset, dir_bytes) || header_.entry_count > kMaxDirectoryEntries)
        return not_a_wad;

    try {
        directory_.resize(header_.entry_count);
    } catch (const std::bad_alloc&) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Error: Unable to allocate %llu bytes of memory(using far)",
                      static_cast<unsigned long long>(dir_bytes));
        return Status::fatal(text);
    }
    if (Status read = file_.read_at(header_.dir_offset, directory_.data(),
                                    directory_.size() * sizeof(DirEntry));
        !read)
        return unreadable("the directory", read);

    maps_.clear(); // read again after a write that changed the header
    find_maps();
    return {};
}

// The maps are looked for by name, each at the last entry of its name, as
// engines play it.  A WAD that names any ExMy map is episodic and its MAPxx
// entries are not maps here; one that names none but some MAPxx is
// numbered by map alone.
void Wad::find_maps()
{
    struct Named {
        MapId id;
        size_t at;
        int entries;
    };
    std::vector<Named> named;
    bool episodic = false;
    for (size_t at = 0; at < directory_.size(); ++at) {
        const std::optional<MapId> id = marker_map(directory_[at].name);
        if (!id) continue;
        const auto same =
            std::find_if(named.begin(), named.end(), [&](const Named& n) { return n.id == *id; });
        if (same == named.end())
            named.push_back({*id, at, 1});
        else
            *same = {*id, at, same->entries + 1};
        episodic = episodic || !id->by_map();
    }
    numbering_ = episodic || named.empty() ? Numbering::Episodic : Numbering::ByMap;
    // Looked for in the order of their numbers, as the table has always been.
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return a.id.ep != b.id.ep ? a.id.ep < b.id.ep : a.id.map < b.id.map;
    });
    episodes_ = numbering_ == Numbering::ByMap ? 1 : kClassicEpisodes;
    map_count_ = kMapsPerEpisode;
    if (numbering_ == Numbering::ByMap) map_count_ = 0;
    other_numbering_.clear();
    for (const Named& n : named) {
        const MapId id = n.id;
        if (id.numbering != numbering_) {
            other_numbering_.push_back(id.name());
            continue;
        }
        FoundMap found;
        found.id = id;
        found.name = id.name();
        found.marker = found.last = n.at;
        found.entries = n.entries;
        found.format = map_format_at(directory_, n.at);
        switch (found.format) {
        case MapFormat::Hexen: found.problem = "in the Hexen format"; break;
        case MapFormat::Udmf: found.problem = "a UDMF map"; break;
        case MapFormat::Doom:
            found.problem = find_map_lumps(file_, header_, directory_, n.at, found);
            break;
        }
        if (found.present())
            for (int code = 0; code < kLumpsPerMap; ++code)
                if (found.has(code))
                    found.lumps[code] = directory_[static_cast<size_t>(found.index[code])];
        if (!found.present()) found.index = FoundMap::no_lumps();
        if (id.by_map())
            map_count_ = std::max(map_count_, id.map + 1);
        else
            episodes_ = std::max(episodes_, id.ep + 1);
        maps_.push_back(std::move(found));
    }
}

void Wad::close()
{
    file_.close();
    header_ = WadHeader{};
    directory_.clear();
    maps_.clear();
    other_numbering_.clear();
    episodes_ = kClassicEpisodes;
    map_count_ = kMapsPerEpisode;
    numbering_ = Numbering::Episodic;
    read_only_ = in_use_ = held_back_ = false;
    open_notice_.clear();
    journal_in_the_way_.clear();
    save_note_.clear();
}

} // namespace wad

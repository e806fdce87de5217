// Opening the WAD: header, directory, and the table of its maps.  Maps are
// found by their marker names, so any IWAD whose maps each stand as a marker
// followed by the ten lumps in their usual order can be read, whatever else
// the directory holds around them.
#include <cstdio>
#include <cstring>
#include <new>

#include "wad/lump_overlap.h"
#include "wad/wad.h"

namespace wad {

namespace {

bool name_is(const char (&field)[8], const char* name)
{
    return std::strncmp(field, name, 8) == 0;
}

// Why the entries from `at` (the marker) on do not make a usable map, or "".
std::string map_problem_at(const WadFile& fwad, const DM_HEAD& head, const std::vector<DM_PTR>& dir,
                           size_t at)
{
    for (int code = 1; code < kLumpsPerMap; ++code) {
        size_t i = at + code;
        if (i >= dir.size()) return std::string(kLumpName[code]) + " is missing";
        if (!name_is(dir[i].name, kLumpName[code])) {
            char found[9] = {};
            std::memcpy(found, dir[i].name, 8);
            return std::string(found) + " stands where " + kLumpName[code] + " should be";
        }
    }
    for (int code = 1; code < kLumpsPerMap; ++code) {
        const DM_PTR& lump = dir[at + code];
        if (!fwad.holds(lump.adr, lump.size))
            return std::string(kLumpName[code]) + " lies outside the file";
        // Writing such a lump back would destroy the file.
        if (std::string over = lump_overlap(head, lump, kLumpName[code]); !over.empty())
            return over;
    }
    return "";
}

} // namespace

Status Wad::open(const std::string& path)
{
    if (Status opened = open_file(path); !opened) return opened;
    return read_tables();
}

Status Wad::open_file(const std::string& path)
{
    // A WAD opened again starts from an empty table.
    close();
    wadname = path;
    if (!fwad.open(wadname).ok()) return Status::failure("Error opening file " + wadname);
    read_only_ = fwad.read_only();
    take_lock_and_recover();
    return {};
}

void Wad::take_lock_and_recover()
{
    if (!fwad.read_only() && fwad.lock() == LockState::held_by_other) {
        // The other program may be in the middle of a save: its journal,
        // if any, is its own business.
        in_use_ = held_back_ = read_only_ = true;
        return;
    }
    const Result<RecoveryOutcome> recovered = recover(wadname, fwad);
    if (!recovered) {
        // The WAD may be half written and its journal is kept: nothing may
        // be written over it until an open plays the journal back.
        open_notice_ = recovered.error();
        held_back_ = read_only_ = true;
        return;
    }
    open_notice_ = recovered->message;
}

Status Wad::read_tables()
{
    const Status not_a_wad = Status::failure("Error! Not a valid WAD file");
    const auto unreadable = [this](const char* what, const Status& why) {
        return Status::failure(std::string("Error reading ") + what + " of " + wadname + ": " +
                               why.error());
    };
    if (!fwad.holds(0, sizeof dhead)) return not_a_wad;
    if (Status read = fwad.read_at(0, &dhead, sizeof dhead); !read)
        return unreadable("the header", read);
    if (std::memcmp(dhead.name, "IWAD", 4) != 0) return not_a_wad;
    const uint64_t dir_bytes = uint64_t{dhead.entry_count} * sizeof(DM_PTR);
    if (!fwad.holds(dhead.dir_offset, dir_bytes)) return not_a_wad;

    try {
        directory_.resize(dhead.entry_count);
    } catch (const std::bad_alloc&) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Error: Unable to allocate %llu bytes of memory(using far)",
                      static_cast<unsigned long long>(dir_bytes));
        return Status::fatal(text);
    }
    if (Status read =
            fwad.read_at(dhead.dir_offset, directory_.data(), directory_.size() * sizeof(DM_PTR));
        !read)
        return unreadable("the directory", read);

    episodes_ = 3;
    mapstuff.clear(); // read again after a write that changed the header
    for (int e = 0; e < kMaxEpisodes; ++e) {
        for (int m = 0; m < kMapsPerEpisode; ++m) {
            FoundMap found;
            found.id = MapId{e, m};
            found.name = found.id.name();
            size_t at = 0;
            while (at < directory_.size() && !name_is(directory_[at].name, found.name.c_str()))
                ++at;
            if (at == directory_.size()) continue;
            if (e == 3) episodes_ = 4;
            found.problem = map_problem_at(fwad, dhead, directory_, at);
            if (found.present())
                for (int code = 0; code < kLumpsPerMap; ++code)
                    found.lumps[code] = directory_[at + code];
            mapstuff.push_back(std::move(found));
        }
    }
    return {};
}

void Wad::close()
{
    fwad.close();
    dhead = DM_HEAD{};
    directory_.clear();
    mapstuff.clear();
    episodes_ = 3;
    read_only_ = in_use_ = held_back_ = false;
    open_notice_.clear();
}

} // namespace wad

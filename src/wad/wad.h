// The open WAD: its file, header and directory, the table of the maps found
// in it, and whether it can be written.  Maps are loaded from it as wad::Map
// objects (map.h) and saved back through it, in place: lumps keep their
// offsets and sizes and the directory is never rewritten (but for a lump
// that grew or shrank, relayout.cpp).  Every write goes
// through commit(), as one change through the rollback journal (journal.h),
// while the WAD is held under its writer's lock.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/checked_file.h"
#include "wad/journal.h"
#include "wad/lump_codes.h"
#include "wad/map.h"
#include "wad/records.h"
#include "wad/status.h"

namespace wad {

// The map formats a directory can hold.  Only the Doom format is read; a
// Hexen map (its lumps followed by BEHAVIOR, with larger THINGS and
// LINEDEFS records) or a UDMF map (TEXTMAP) is named but refused.
enum class MapFormat : unsigned char { Doom, Hexen, Udmf };

// A map the directory names: its marker (ExMy or MAPxx) and the entries of
// the map lumps that follow it in their usual order.  The lumps a node
// builder makes (SEGS, SSECTORS, NODES, REJECT, BLOCKMAP) may be absent, as
// they are in a map not built yet; the other five must be there.  A map
// whose lumps do not follow its marker in order, or lie outside the file, is
// damaged: it has a problem and cannot be loaded.  Lumps after its last one
// (GL nodes, an editor's own) are not part of it.
struct FoundMap {
    std::string name;               // "E1M1", "MAP01"
    MapId id;                       // the slot it fills
    DirEntry lumps[kLumpsPerMap]{}; // by lump code; all zero while damaged or absent
    // Directory index of each lump, by code; -1 for a lump the map lacks.
    std::array<long, kLumpsPerMap> index = no_lumps();
    std::string problem; // why it cannot be used; "" when it can
    MapFormat format = MapFormat::Doom;
    size_t marker = 0; // directory index of its marker
    size_t last = 0;   // directory index of its last lump
    int entries = 1;   // entries of its name in the directory; the last is the map
    bool present() const { return problem.empty(); }
    // Whether the map has lump `code` (the marker always).
    bool has(int code) const { return code >= 0 && code < kLumpsPerMap && index[code] >= 0; }
    // The node lumps the map lacks, "SEGS, NODES and REJECT"; "" for none.
    std::string absent_lumps() const;

    static std::array<long, kLumpsPerMap> no_lumps()
    {
        std::array<long, kLumpsPerMap> none;
        none.fill(-1);
        return none;
    }
};

// Whether a save writes lump `code` of a map edited as `edited` says: the
// record lumps and REJECT when flagged, and the BLOCKMAP only when a node
// build made it (kBuiltBlockmapFlag).
bool saved_lump(const EditedFlags& edited, int code);

// Whether a map may lack lump `code`: a node builder makes it.
bool may_be_absent(int code);

// The writes of a save, and the bytes made for it (a directory, a header,
// an entry's size) that they point into.
struct SavePlan {
    std::vector<Write> writes;
    std::deque<std::vector<std::byte>> made;
};

class Wad {
public:
    Wad() = default;
    Wad(const Wad&) = delete;
    Wad& operator=(const Wad&) = delete;

    // Opens `path` (open_file), then reads its tables (read_tables): the
    // whole of the classic `init_wad`.
    Status open(const std::string& path);
    // Opens the file; "Error opening file <path>" when it cannot be.  A
    // file that can be written is taken under the writer's lock; when
    // another program holds it, the WAD is read-only.  Otherwise a save
    // interrupted last time is undone first (open_notice says so), and the
    // new files that killed programs left in its folder (and in the folder
    // of the file a link leads to) are removed.
    // Opened `for_reading_only` (the modes that only read), the file is
    // never written, no journal is played back (open_notice says that one
    // waits) and read_only() still says whether it could be written.
    Status open_file(const std::string& path, bool for_reading_only = false);
    // Reads the header, the directory and the map table of the open file.
    // The failure texts are the ones the program prints on its way out
    // ("Error! Not a valid WAD file", ...).
    Status read_tables();
    // Closes the file and forgets its tables; the name stays.
    void close();

    const std::string& name() const { return name_; }
    // The file name without its directories, as messages name it.
    std::string basename() const;
    // "freedoom1.wad is read-only: changes cannot be saved", or "freedoom1.wad
    // is in use by another program: changes cannot be saved"
    std::string read_only_message() const;
    // The same as a failure: of the kind locked when another program holds
    // the file, else read_only.
    Status read_only_failure() const;
    bool read_only() const { return read_only_; }
    // Another program holds the writer's lock.
    bool in_use_elsewhere() const { return in_use_; }
    // The line to say once the WAD is open, "" for none: an interrupted save
    // undone ("An interrupted save of doom.wad was undone"), or a journal
    // left alone or waiting, or one that could not be played back.
    const std::string& open_notice() const { return open_notice_; }
    // After a save that went through but whose folder could not be synced,
    // "saved, but the folder could not be synced: ..."; else "".
    const std::string& save_note() const { return save_note_; }
    // A seam for the tests alone, which the program never calls: keeps the
    // WAD from being written, as if it could only be read; allowing writes
    // again leaves a file that cannot be written (or that another program
    // holds) read-only.
    void forbid_writes_for_tests(bool forbid = true)
    {
        read_only_ = forbid || file_.read_only() || held_back_;
    }
    // Episodes the menu's E steps through: 3, or the highest episode the
    // WAD holds when that is more (4 with an E4 map); 1 for a WAD numbered
    // by map alone, where E has nothing to step.
    int episodes() const { return episodes_; }
    // Maps the menu's M steps through: 9 in an episode, or 1 to the highest
    // MAPxx present for a WAD numbered by map alone.
    int map_count() const { return map_count_; }
    // Episodic when the WAD holds any ExMy map; by map alone when it holds
    // none but at least one MAPxx map.
    Numbering numbering() const { return numbering_; }
    // The highest numbers -e and -m take: 4 episodes (more when the WAD holds
    // them) of 9 maps, or episode 1 and maps 1 to 99 by map alone.
    int episode_limit() const
    {
        return numbering_ == Numbering::ByMap ? 1 : std::max(kClassicEpisodeLimit, episodes_);
    }
    int map_limit() const
    {
        return numbering_ == Numbering::ByMap ? kMaxMapNumber : kMapsPerEpisode;
    }
    // Map `map` (0-based) of episode `ep` as this WAD numbers its maps.
    MapId map_id(int ep, int map) const { return MapId{ep, map, numbering_}; }
    // The first map in directory order that can be used, else the first
    // named; null when the WAD names no map.
    const FoundMap* first_map() const;
    // The map a run starts on when `requested` (ep, map) was asked for: that
    // map as this WAD numbers its maps, or, when the start (E1M1 or MAP01)
    // was asked for and the WAD does not name it, the first map it holds.
    MapId starting_map(MapId requested) const;
    const WadHeader& header() const { return header_; }
    const std::vector<DirEntry>& directory() const { return directory_; }
    const fileio::CheckedFile& file() const { return file_; }
    // The open file's permission bits, which a file written from it (a
    // copy, an extracted map, a picture) never exceeds; all of them when
    // unknown.
    uint32_t permission_bits() const;

    // The maps found, in the order they were looked for.
    const std::vector<FoundMap>& maps() const { return maps_; }
    const FoundMap* find(std::string_view marker) const;
    // The map of slot ep * 9 + map, present or damaged; null when the
    // directory does not name it.
    const FoundMap* at(MapId id) const;
    bool present(MapId id) const;
    // The directory entry of lump `code` of a map (maps_[slot][code]);
    // all zero for a map that cannot be used.
    const DirEntry& entry(MapId id, int code) const;
    // "E2M1 is not in doom1.wad", "E1M3 in doom1.wad is damaged: ...",
    // "MAP01 in foo.wad is in the Hexen format, which KESTO does not edit";
    // "foo.wad holds no map" for a WAD that names none at all
    std::string absent_map_message(MapId id) const;
    // Whether map `id` has lump `code` (false for a map that cannot be used).
    bool has_lump(MapId id, int code) const;
    // "MAP01 in foo.wad has no SEGS lump"
    std::string absent_lump_message(MapId id, int code) const;
    // "MAP01 in foo.wad" (the map and the WAD, as refusals name them).
    std::string map_in_wad(MapId id) const;
    // The line to say once about the maps of this WAD, "" for none: a map
    // named twice, "foo.wad holds 2 entries of MAP01: the last is used".
    std::string maps_notice() const;
    // The maps of the numbering this WAD does not use (the MAPxx maps of a
    // WAD that also holds ExMy maps): present, but not editable here.
    const std::vector<std::string>& other_numbering() const { return other_numbering_; }

    // Loads lump `code` of map `id` into a new Map (11: codes 1-8).  Code 0,
    // the marker with no data, fails as a lump that memory cannot be had for
    // (`wadread`).
    Result<Map> load(MapId id, int code) const;
    // Adds lump `code` (1-10, 11 for 1-8) of its own map to `m`.
    Status load_lump(Map& m, int code) const;
    // Loads records 1-8, checks that every vertex, sidedef and sector
    // reference is valid and builds the cross references.  A bad reference
    // is refused with a message naming the first bad record (`getmapmem`).
    Result<Map> load_map(MapId id) const;

    // Writes every lump of `m` flagged in `edited` back in place: all of
    // them or, when one cannot be written, none (`save_wad`).
    Status save(const Map& m, const EditedFlags& edited);
    // Writes one loaded lump of `m` back in place.
    Status write_lump(const Map& m, int code);
    // Writes loaded lumps of any maps back in place as one change: all of
    // them or, when one cannot be written, none.  No lump twice.
    struct LoadedLump {
        const Map* map;
        int code;
    };
    Status write_lumps(std::span<const LoadedLump> lumps);

    // The one way bytes go into the WAD: `writes` in order, as one change
    // that is all or nothing and on the device once this returns ok.  A
    // WAD renamed over, deleted, truncated or changed by another program
    // since it was loaded is not written ("doom.wad was changed on disk
    // since it was loaded: not saved").  The writes may reach past the end
    // (a lump and a directory added, then the header pointed at them); a
    // write that changes the header reads the tables again.
    Status commit(std::span<const Write> writes);
    // What commit checks before it writes: the WAD can be written and is
    // still the file that was loaded.  A change that leaves every byte as it
    // is asks only this, and costs no write.
    Status check_writable() const;

    // ---- lumps outside the maps, by name (named_lump.cpp)

    // The bytes of the last lump named `name` (upper case); none when the
    // WAD has no such lump or it cannot be read.
    std::optional<std::vector<std::byte>> named_lump(const std::string& name) const;
    // Puts `bytes` as the lump `name` (upper case, 1 to 8 letters) into the
    // WAD as one change: over the last lump of that name (its entry then
    // points at the new bytes), else as a new lump at the directory's end.
    // Every other lump keeps its bytes and its place.
    Status put_named_lump(const std::string& name, std::span<const std::byte> bytes);

    // ---- lumps whose size changed, and copies (relayout.cpp)

    // True when a lump of `m` flagged in `edited` no longer has its
    // entry's size, or has no entry yet (a node lump a build made for a map
    // that lacked it).
    bool resized(const Map& m, const EditedFlags& edited) const;
    // The writes that save every edited lump of `m` into this file: a lump
    // of its old size or shorter in place (a shorter one then gets its
    // directory entry's size rewritten), a longer one or one the map lacked
    // (given an entry after the map's lumps before it, in their usual order)
    // after the end of the file, followed by a complete new directory and last the header's
    // entry count and directory offset in one write.  So the file is a
    // valid WAD after every write, and every other lump keeps its bytes and
    // its offset.  The writes point into `m` and into the plan.
    Result<SavePlan> save_writes(const Map& m, const EditedFlags& edited) const;
    // Writes a complete copy of the file with every edited lump of `m`
    // saved into it, laid out compact (compact.h), to `path`: first to a
    // new file beside it, synced, then renamed over `path`.  On failure
    // nothing is left behind and `path` is as it was.  The WAD itself is
    // not changed (it may be read-only).  The copy has no permission bit
    // the WAD lacks.  `note`, when given, gets the copy's note
    // ("saved, but the folder could not be synced: ...", or "").
    Status save_copy(const Map& m, const EditedFlags& edited, const std::string& path,
                     std::string* note = nullptr) const;

private:
    std::string name_ = "doom.wad"; // `wadname`: as -w names it
    fileio::CheckedFile file_;      // `fwad`: every access goes through it
    WadHeader header_{};            // `dhead`
    std::vector<DirEntry> directory_;
    std::vector<FoundMap> maps_; // `mapstuff`: the map table
    std::vector<std::string> other_numbering_;
    int episodes_ = kClassicEpisodes;
    int map_count_ = kMapsPerEpisode;
    Numbering numbering_ = Numbering::Episodic;
    bool read_only_ = false; // the file could be read but not written
    bool in_use_ = false;    // another program holds the writer's lock
    bool held_back_ = false; // in use elsewhere, or a journal could not be played back
    std::string open_notice_;
    std::string journal_in_the_way_; // a journal left alone keeps the WAD read-only
    std::string save_note_;

    void take_lock_and_recover();
    void remove_stale_copies() const;
    void look_without_writing();
    Status unwritable(const Map& m, int code) const;
    // `bytes`, lump `code` of `m`, over its directory entry.
    Write lump_write(const Map& m, int code, std::span<const std::byte> bytes) const;
    // Fills the map table from the directory, finding the maps by name.
    void find_maps();
    Status save_resized(const Map& m, const EditedFlags& edited);
    // The directory index of lump `code` of map `id`, -1 when not found.
    long directory_index(MapId id, int code) const;
};

// Bytes of memory the system reports as available.
long mem_left();

} // namespace wad

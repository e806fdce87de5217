// Writes into the WAD that are all or nothing, and durable once reported
// done, through a rollback journal beside the WAD.
//
// The journal of "maps/doom.wad" is "maps/doom.wad.kesto-journal": in the
// WAD's own folder, so that it lives and dies with the WAD's file system,
// and named after it, so that one WAD has one journal.  A WAD opened through
// a symbolic link keeps it beside the file the link leads to, so that every
// name of the file finds the same journal.  It holds the old bytes of every
// range a write is about to change and a checksum of the new ones
// (journal_format.h).  Overlapping writes are merged first, so that each
// byte is written once.  A write goes:
//   1. the journal is created (0600, exclusive, never through a link),
//      written whole, synced, closed, and its folder synced;
//   2. the WAD is made as long as it will be, its ranges are written and
//      the WAD synced;
//   3. the journal is removed and the folder synced: the write is done.
// A crash before 3 leaves a whole journal (the WAD maybe half written) or
// a partial one (the WAD not yet touched); recover() at the next open tells
// them apart by the journal's checksum.  An error anywhere in 2 puts the old
// bytes back at once.  Once the journal's name is gone the write is
// committed: an error after that (the folder sync) is reported as a note,
// and the old bytes are never played back.
//
// A journal is played back only when it is provably this program's and
// matches the file as it is now: a regular file owned by the WAD's owner or
// by the running user, mode 0600, one name, no longer than a journal of
// the WAD can be, naming the WAD's device and inode, with the WAD's size
// its size before or after the save and every piece of every range holding
// either its old bytes or its new ones.  Anything else is left alone and
// said, and the WAD stays read-only while it is there.
//
// A write may also make the WAD longer (a lump and a new directory added
// after the end, then the header pointed at them).  The journal holds the
// WAD's size from before, and undoing cuts the file back to it, so the
// bytes added go with the rest.  The order of the writes inside step 2
// does not matter for safety: until the journal is gone, every one of them
// is undone together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fileio/checked_file.h"
#include "wad/status.h"

namespace wad {

// "maps/doom.wad" -> "maps/doom.wad.kesto-journal", beside the file a
// symbolic link leads to.
std::string journal_path(const std::string& wad_path);

// New bytes for the WAD at `offset`.  A range may reach past the end of
// the file, or start at the end left by the ranges before it; none may
// leave a gap after the end.
struct Write {
    uint64_t offset = 0;
    std::span<const std::byte> bytes;
    std::string label = {}; // what the bytes are ("THINGS of E1M1"), for messages
};

// Writes every range into `wad` (open for writing from `wad_path`) as one
// change.  First checks that `wad_path` still names the file as it was
// opened (the failure then is check_unchanged's message, and nothing is
// written).  Ok only when the new bytes are on the device and the journal
// is gone; on failure the WAD holds its old bytes, as the message says.
// Overlapping ranges are written in order, the last one winning.  When the
// write is done but the folder could not be synced, `note` (when given)
// gets "saved, but the folder could not be synced: ..." and the status is
// ok: the file is whole, the new bytes in.
Status journaled_write(fileio::CheckedFile& wad, const std::string& wad_path,
                       std::span<const Write> writes, std::string* note = nullptr);

enum class Recovery {
    nothing,   // no journal
    undone,    // a whole journal of this file was played back and removed
    discarded, // a partial journal (the WAD was never touched) was removed
    foreign,   // not this program's journal of this file: left alone
    stale,     // a journal of this file, which no longer matches it: left alone
    waiting,   // a journal is there, but the file is open read-only
};

struct RecoveryOutcome {
    Recovery what = Recovery::nothing;
    // The line to show ("" for nothing and discarded), e.g.
    // "An interrupted save of doom.wad was undone".
    std::string message;
};

// Looks for the journal of `wad_path` (open in `wad`, under its writer's
// lock) and acts on it as RecoveryOutcome says.  A read-only `wad` is never
// written.  Fails when a whole journal could not be played back; it is
// then kept for the next open.
Result<RecoveryOutcome> recover(const std::string& wad_path, fileio::CheckedFile& wad);

} // namespace wad

#include "wad/journal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <sys/stat.h>

#include "wad/journal_format.h"

namespace wad {

namespace {

JournaledFile journaled(const fileio::CheckedFile& wad)
{
    const fileio::FileIdentity& id = wad.identity();
    return {id.device, id.inode, id.size};
}

bool name_exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Puts every range's old bytes back, the first range last so that where
// ranges overlap the bytes from before the write win, cuts the file back to
// its size from before when it grew, and syncs.
Status put_back(fileio::CheckedFile& wad, const std::vector<OldBytes>& ranges, uint64_t old_size,
                bool grew)
{
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
        if (Status s = wad.write_at(r->offset, r->bytes.data(), r->bytes.size()); !s) return s;
    // A write that failed half way may have made the file longer than the
    // size this layer knows, so a write set that grows is always cut back.
    if (grew || wad.size() != old_size)
        if (Status s = wad.truncate(old_size); !s) return s;
    return wad.sync();
}

// Removes the journal and makes the removal durable.
Status remove_journal(const std::string& path)
{
    if (Status s = fileio::remove_file(path); !s) return s;
    return fileio::sync_directory_of(path);
}

// The system's reason at the end of a file layer message ("cannot write 88
// bytes at offset 0: File too large" -> "File too large"): the journal is
// named instead, and the message stays short enough for the info panel.
std::string reason_of(const Status& s)
{
    const std::string& text = s.error();
    const size_t colon = text.rfind(": ");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

Status write_journal(const std::string& path, const std::vector<std::byte>& bytes)
{
    fileio::CheckedFile journal;
    if (Status s = journal.create_new(path); !s)
        return Status::failure("cannot create the journal " + fileio::file_name_of(path) + ": " +
                               s.error());
    Status s = journal.write_at(0, bytes.data(), bytes.size());
    if (s) s = journal.sync();
    if (Status closed = journal.close_checked(); s && !closed) s = closed;
    if (s) s = fileio::sync_directory_of(path);
    if (!s) {
        // Nothing of the WAD has been touched: the journal only has to go.
        (void)remove_journal(path);
        return Status::failure("cannot write the journal " + fileio::file_name_of(path) + ": " +
                               reason_of(s));
    }
    return {};
}

// After a failure in the write phase: the old bytes back, the journal gone.
Status undo(fileio::CheckedFile& wad, const std::string& wad_path, const std::string& journal,
            const Journal& old, bool grew, const std::string& what_failed)
{
    const std::string name = fileio::file_name_of(wad_path);
    if (Status s = put_back(wad, old.ranges, old.file.size, grew); !s)
        return Status::failure(
            what_failed + "; undoing it failed too (" + s.error() + "): " +
            (name_exists(journal)
                 ? fileio::file_name_of(journal) + " undoes it when " + name + " is opened again"
                 : name + " may be damaged"));
    (void)remove_journal(journal);
    (void)wad.refresh_identity();
    return Status::failure(what_failed + "; undone, " + name + " is as it was");
}

} // namespace

std::string journal_path(const std::string& wad_path)
{
    return wad_path + ".kesto-journal";
}

Status journaled_write(fileio::CheckedFile& wad, const std::string& wad_path,
                       std::span<const Write> writes)
{
    if (!wad.is_open() || wad.read_only())
        return Status::failure(fileio::file_name_of(wad_path) + " is not open for writing");
    if (Status s = wad.check_unchanged(wad_path); !s) return s;

    Journal journal{journaled(wad), {}};
    const uint64_t old_size = journal.file.size;
    uint64_t end = old_size; // of the file once the ranges so far are written
    for (const Write& w : writes) {
        if (w.offset > end || w.bytes.size() > UINT64_MAX - w.offset)
            return Status::failure("a write lies outside " + fileio::file_name_of(wad_path) +
                                   ": nothing was written");
        end = std::max(end, w.offset + w.bytes.size());
        // Only the bytes the file already has are kept; those past its end
        // go when undoing cuts the file back.
        if (w.bytes.empty() || w.offset >= old_size) continue;
        const uint64_t kept = std::min<uint64_t>(w.bytes.size(), old_size - w.offset);
        OldBytes old{w.offset, std::vector<std::byte>(kept)};
        if (Status s = wad.read_at(w.offset, old.bytes.data(), old.bytes.size()); !s) return s;
        journal.ranges.push_back(std::move(old));
    }
    const bool grows = end > old_size;
    if (journal.ranges.empty() && !grows) return {};

    const std::string jpath = journal_path(wad_path);
    if (Status s = write_journal(jpath, encode_journal(journal)); !s) return s;

    const uint64_t written_before = wad.bytes_written();
    Status s;
    for (const Write& w : writes) {
        if (w.bytes.empty()) continue;
        s = wad.write_at(w.offset, w.bytes.data(), w.bytes.size());
        if (!s) {
            if (!w.label.empty()) s = Status::failure(w.label + ": " + s.error());
            break;
        }
    }
    if (s) s = wad.sync();
    // Removing the journal is the moment the write is done; until its
    // removal is on the device a crash would still undo the write.
    if (s) s = remove_journal(jpath);
    if (!s) {
        // A file that refuses every write (made immutable, say) is still as
        // it was: there is nothing to put back, and trying would fail.
        if (wad.bytes_written() == written_before) {
            (void)remove_journal(jpath);
            return Status::failure(s.error() + "; undone, " + fileio::file_name_of(wad_path) +
                                   " is as it was");
        }
        return undo(wad, wad_path, jpath, journal, grows, s.error());
    }
    return wad.refresh_identity();
}

Result<RecoveryOutcome> recover(const std::string& wad_path, fileio::CheckedFile& wad)
{
    const std::string jpath = journal_path(wad_path);
    const std::string name = fileio::file_name_of(wad_path);
    const std::string jname = fileio::file_name_of(jpath);
    if (!name_exists(jpath)) return RecoveryOutcome{};
    if (wad.read_only())
        return RecoveryOutcome{Recovery::waiting, "An interrupted save of " + name +
                                                      " waits to be undone: " + name +
                                                      " is read-only"};
    const RecoveryOutcome foreign{Recovery::foreign,
                                  jname + " is not a journal of " + name + ": left alone"};

    fileio::CheckedFile file;
    if (!file.open_for_reading(jpath)) return foreign; // a link, a folder, unreadable
    std::vector<std::byte> bytes(file.size());
    if (Status s = file.read_at(0, bytes.data(), bytes.size()); !s)
        return Status::failure("cannot read " + jname + ": " + s.error());
    file.close();

    const std::optional<Journal> journal = decode_journal(bytes);
    if (!journal) {
        // Cut short before it was synced: the WAD was not yet written.
        if (Status s = remove_journal(jpath); !s) return s;
        return RecoveryOutcome{Recovery::discarded, ""};
    }
    // The file may have grown by the interrupted write, never shrunk.
    const JournaledFile now = journaled(wad);
    if (journal->file.device != now.device || journal->file.inode != now.inode ||
        journal->file.size > now.size)
        return foreign;
    for (const OldBytes& r : journal->ranges)
        if (r.offset > journal->file.size || r.bytes.size() > journal->file.size - r.offset)
            return foreign;

    if (Status s =
            put_back(wad, journal->ranges, journal->file.size, now.size > journal->file.size);
        !s)
        return Status::failure("cannot undo the interrupted save of " + name + ": " + s.error());
    if (Status s = remove_journal(jpath); !s) return s;
    if (Status s = wad.refresh_identity(); !s) return s;
    return RecoveryOutcome{Recovery::undone, "An interrupted save of " + name + " was undone"};
}

} // namespace wad

#include "wad/journal.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// One range as the WAD is written: the final bytes of a stretch that one
// write or several overlapping ones cover.
struct MergedWrite {
    uint64_t offset = 0;
    std::span<const std::byte> bytes;
    std::vector<std::byte> owned = {}; // where several writes were merged
    std::string label = {};
};

// The writes as stretches that do not overlap, in the order of the file,
// each holding what the writes in order leave there.
std::vector<MergedWrite> merge(std::span<const Write> writes)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < writes.size(); ++i)
        if (!writes[i].bytes.empty()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return writes[a].offset < writes[b].offset; });
    std::vector<MergedWrite> merged;
    for (size_t k = 0; k < order.size();) {
        uint64_t begin = writes[order[k]].offset, end = begin + writes[order[k]].bytes.size();
        size_t last = k + 1;
        while (last < order.size() && writes[order[last]].offset < end) {
            end = std::max(end, writes[order[last]].offset + writes[order[last]].bytes.size());
            ++last;
        }
        MergedWrite m{begin, writes[order[k]].bytes, {}, writes[order[k]].label};
        if (last > k + 1) {
            // Applied in their given order, so that the last one wins.
            std::vector<size_t> group(order.begin() + static_cast<long>(k),
                                      order.begin() + static_cast<long>(last));
            std::sort(group.begin(), group.end());
            m.owned.resize(end - begin);
            for (size_t i : group)
                std::copy(writes[i].bytes.begin(), writes[i].bytes.end(),
                          m.owned.begin() + static_cast<long>(writes[i].offset - begin));
            m.bytes = m.owned;
            m.label = writes[group.front()].label;
        }
        merged.push_back(std::move(m));
        k = last;
    }
    return merged;
}

Status write_journal(const std::string& path, const std::vector<std::byte>& bytes)
{
    fileio::CheckedFile journal;
    if (Status s = journal.create_new(path); !s)
        return s.led_by("cannot create the journal " + fileio::file_name_of(path) + ": ");
    Status s = journal.write_at(0, bytes.data(), bytes.size());
    if (s) s = journal.sync();
    if (Status closed = journal.close_checked(); s && !closed) s = closed;
    if (s) s = fileio::sync_directory_of(path);
    if (!s) {
        // Nothing of the WAD has been touched: the journal only has to go.
        // The system's reason alone follows the journal's name, so that the
        // message stays short enough for the info panel.
        (void)remove_journal(path);
        return Status::failure("cannot write the journal " + fileio::file_name_of(path), s.reason(),
                               s.kind());
    }
    return {};
}

// After a failure in the write phase: the old bytes back, the journal gone.
Status undo(fileio::CheckedFile& wad, const std::string& wad_path, const std::string& journal,
            const Journal& old, bool grew, const Status& what_failed)
{
    const std::string name = fileio::file_name_of(wad_path);
    if (Status s = put_back(wad, old.ranges, old.file.size, grew); !s)
        return what_failed.followed_by(
            "; undoing it failed too (" + s.error() + "): " +
            (name_exists(journal)
                 ? fileio::file_name_of(journal) + " undoes it when " + name + " is opened again"
                 : name + " may be damaged"));
    (void)remove_journal(journal);
    (void)wad.refresh_identity();
    return what_failed.followed_by("; undone, " + name + " is as it was");
}

// "KESTOJNL" with another version number: a journal of an older program.
bool is_journal_of_another_version(std::span<const std::byte> bytes)
{
    const std::vector<std::byte> ours = encode_journal({});
    return bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 8, ours.begin()) &&
           !std::equal(bytes.begin() + 8, bytes.begin() + 12, ours.begin() + 8);
}

// Why the journal file open in `file` cannot be one this program wrote for
// `wad`, or "": its owner, its mode, its names and its length.
std::string why_not_ours(const fileio::CheckedFile& file, const fileio::CheckedFile& wad)
{
    const fileio::Result<fileio::FileOwnership> j = file.ownership();
    const fileio::Result<fileio::FileOwnership> w = wad.ownership();
    if (!j || !w) return "cannot be looked at";
    if (j->owner != w->owner && j->owner != ::geteuid()) return "belongs to another user";
    if (j->mode != 0600) return "has other permissions than a journal";
    if (j->links != 1) return "has other names";
    std::byte header[kJournalHeaderSize] = {};
    uint64_t ranges = 0;
    if (file.size() >= sizeof header && file.read_at(0, header, sizeof header))
        ranges = journal_range_count(header).value_or(0);
    if (file.size() > journal_size_limit(wad.size(), ranges)) return "is too long";
    return "";
}

// Whether the WAD holds the old or the new bytes in every piece of every
// range of `journal`, its size being its size before or after.
Result<bool> matches(const fileio::CheckedFile& wad, const Journal& journal)
{
    const uint64_t size = wad.size();
    if (size != journal.file.size && size != journal.size_after) return false;
    for (const OldBytes& r : journal.ranges) {
        if (r.offset > journal.file.size || r.bytes.size() > journal.file.size - r.offset)
            return false;
        std::vector<std::byte> now(r.bytes.size());
        if (Status s = wad.read_at(r.offset, now.data(), now.size()); !s) return s;
        size_t at = 0;
        for (size_t i = 0; i < r.new_sums.size(); ++i) {
            const size_t len = chunk_length(r.offset, r.bytes.size(), i);
            const auto piece = std::span(now).subspan(at, len);
            const bool old =
                std::equal(piece.begin(), piece.end(), r.bytes.begin() + static_cast<long>(at));
            if (!old && checksum_of(piece) != r.new_sums[i]) return false;
            at += len;
        }
    }
    return true;
}

} // namespace

std::string journal_path(const std::string& wad_path)
{
    // Resolved, so that a link and the file it leads to share one journal.
    if (char* real = ::realpath(wad_path.c_str(), nullptr)) {
        std::string resolved(real);
        std::free(real);
        return resolved + ".kesto-journal";
    }
    return wad_path + ".kesto-journal";
}

Status journaled_write(fileio::CheckedFile& wad, const std::string& wad_path,
                       std::span<const Write> writes, std::string* note)
{
    if (!wad.is_open() || wad.read_only())
        return Status::failure(fileio::file_name_of(wad_path) + " is not open for writing",
                               fileio::ErrorKind::read_only);
    if (Status s = wad.check_unchanged(wad_path); !s) return s;

    const uint64_t old_size = wad.identity().size;
    uint64_t end = old_size; // of the file once the ranges so far are written
    for (const Write& w : writes) {
        if (w.offset > end || w.bytes.size() > UINT64_MAX - w.offset)
            return Status::failure("a write lies outside " + fileio::file_name_of(wad_path) +
                                   ": nothing was written");
        end = std::max(end, w.offset + w.bytes.size());
    }
    const std::vector<MergedWrite> merged = merge(writes);
    Journal journal{journaled(wad), {}, end};
    for (const MergedWrite& w : merged) {
        // Only the bytes the file already has are kept; those past its end
        // go when undoing cuts the file back.
        if (w.offset >= old_size) continue;
        const uint64_t kept = std::min<uint64_t>(w.bytes.size(), old_size - w.offset);
        OldBytes old{w.offset, std::vector<std::byte>(kept),
                     chunk_sums(w.offset, w.bytes.first(kept))};
        if (Status s = wad.read_at(w.offset, old.bytes.data(), old.bytes.size()); !s) return s;
        journal.ranges.push_back(std::move(old));
    }
    const bool grows = end > old_size;
    if (journal.ranges.empty() && !grows) return {};

    const std::string jpath = journal_path(wad_path);
    if (Status s = write_journal(jpath, encode_journal(journal)); !s) return s;

    const uint64_t written_before = wad.bytes_written();
    bool touched = false;
    // The file takes its new length at once, so that a crash finds it at
    // its length from before or after and nothing between.
    Status s = grows ? wad.truncate(end) : Status{};
    touched = grows && s;
    for (const MergedWrite& w : merged) {
        if (!s) break;
        s = wad.write_at(w.offset, w.bytes.data(), w.bytes.size());
        if (!s && !w.label.empty()) s = s.led_by(w.label + ": ");
    }
    if (s) s = wad.sync();
    // The moment the journal's name goes is the commit point: from then on
    // the new bytes stay, whatever fails after.
    bool committed = false;
    if (s) {
        s = fileio::remove_file(jpath);
        committed = s || !name_exists(jpath);
    }
    if (committed) {
        if (Status synced = fileio::sync_directory_of(jpath); !synced && note)
            *note = "saved, but the folder could not be synced: " + synced.reason();
        return wad.refresh_identity();
    }
    // A file that refuses every write (made immutable, say) is still as it
    // was: there is nothing to put back, and trying would fail.
    if (!touched && wad.bytes_written() == written_before) {
        (void)remove_journal(jpath);
        return s.followed_by("; undone, " + fileio::file_name_of(wad_path) + " is as it was");
    }
    return undo(wad, wad_path, jpath, journal, grows, s);
}

Result<RecoveryOutcome> recover(const std::string& wad_path, fileio::CheckedFile& wad)
{
    const std::string jpath = journal_path(wad_path);
    const std::string name = fileio::file_name_of(wad_path);
    const std::string jname = fileio::file_name_of(jpath);
    if (!name_exists(jpath)) return RecoveryOutcome{};
    if (wad.read_only()) {
        // A file this user could write was opened read-only by a mode that
        // only reads: it was read as it is, and the journal waits.
        const bool writable = ::access(wad_path.c_str(), W_OK) == 0;
        return RecoveryOutcome{Recovery::waiting,
                               "An interrupted save of " + name + " waits to be undone: " + name +
                                   (writable ? " was read as it is" : " is read-only")};
    }
    const RecoveryOutcome foreign{Recovery::foreign,
                                  jname + " is not a journal of " + name + ": left alone"};

    fileio::CheckedFile file;
    // A link, a folder, a FIFO, unreadable: never followed, never waited on.
    if (!file.open_for_reading(jpath)) return foreign;
    if (!why_not_ours(file, wad).empty()) return foreign;
    std::vector<std::byte> bytes(file.size());
    if (Status s = file.read_at(0, bytes.data(), bytes.size()); !s)
        return s.led_by("cannot read " + jname + ": ");
    file.close();

    const std::optional<Journal> journal = decode_journal(bytes);
    if (!journal) {
        // Another version's journal is not ours to judge.
        if (is_journal_of_another_version(bytes)) return foreign;
        // Cut short before it was synced: the WAD was not yet written.
        if (Status s = remove_journal(jpath); !s) return s;
        return RecoveryOutcome{Recovery::discarded, ""};
    }
    const JournaledFile now = journaled(wad);
    if (journal->file.device != now.device || journal->file.inode != now.inode) return foreign;
    const Result<bool> same = matches(wad, *journal);
    if (!same) return same.status().led_by("cannot read " + name + ": ");
    if (!*same)
        return RecoveryOutcome{Recovery::stale,
                               jname + " does not match " + name + " as it is now: left alone"};

    if (Status s =
            put_back(wad, journal->ranges, journal->file.size, now.size > journal->file.size);
        !s)
        return s.led_by("cannot undo the interrupted save of " + name + ": ");
    if (Status s = remove_journal(jpath); !s) return s;
    if (Status s = wad.refresh_identity(); !s) return s;
    return RecoveryOutcome{Recovery::undone, "An interrupted save of " + name + " was undone"};
}

} // namespace wad

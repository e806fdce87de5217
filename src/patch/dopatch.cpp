// Applying a patch file.  Every block is checked whole before its lump goes
// back into the WAD: a record is stored only when all of its fields
// converted, and a block with any refused record, or a header that names no
// map of the WAD, leaves the file as it was.  The reader then passes over the
// rest of that block and goes on with the next one.  The file is read in one
// pass while its blocks are applied.
//
// The blocks that apply go into the WAD together: each is held until the
// next message that is not a block's own, a block for a lump already held,
// 16 MiB of held lumps or the end of the file, and then all held blocks
// are written as one journaled change, after which each one's message is
// said as it always was.  A crash or a failed write anywhere leaves the
// WAD the original with some first blocks applied (those of the changes
// before), never part of a block, and a refused block is refused on its
// own.  So memory is at most 16 MiB of lumps and one chunk of text, and a
// long patch costs a few syncs instead of four a block.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "patch/patch.h"
#include "patch/patch_fields.h"
#include "patch/patch_tokens.h"
#include "patch/record_layout.h"
#include "patch/reporter.h"
#include "wad/lump_label.h"
#include "wad/wad.h"

namespace patch {

namespace {

// True when strtod takes the whole token (the header's version field).
bool is_number(std::string_view tok)
{
    // strtod wants a terminated string: a short token is copied on the
    // stack, only an odd long one into a string.
    char small[64];
    std::string large;
    const char* s = small;
    if (tok.size() < sizeof small) {
        std::memcpy(small, tok.data(), tok.size());
        small[tok.size()] = '\0';
    } else {
        large.assign(tok);
        s = large.c_str();
    }
    char* end = nullptr;
    std::strtod(s, &end);
    return end == s + tok.size();
}

class Applier {
public:
    Applier(std::FILE* fp, wad::Wad& w, wad::MapId& selection, const Reporter& report)
        : in_(fp), wad_(w), sel_(selection), report_(report)
    {
    }

    wad::Result<bool> run()
    {
        if (wad_.read_only()) {
            say(wad_.basename() + " is read-only");
            return false;
        }
        Token first;
        bool more = in_.next(first);
        while (fatal_.ok() && !write_failed_ && more) {
            if (is_comment(first)) {
                // The rest of its line goes with it; the next line's first
                // token stays valid, as no other token is read before it.
                const int line = first.line;
                while ((more = in_.next(first)) && first.line == line) {}
                continue;
            }
            apply_block(first);
            more = in_.next(first);
        }
        write_held();
        if (!fatal_) return fatal_;
        // A stop ends the run inside a block, which is then not written.  It
        // is always shown, however many refusals the menu has only counted.
        if (in_.stopped() == TokenReader::Stop::TokenTooLong)
            say("Line " + std::to_string(in_.line()) + ": word too long (more than " +
                std::to_string(TokenReader::kMaxToken) + " characters)");
        if (in_.stopped() != TokenReader::Stop::None) all_applied_ = false;
        return all_applied_;
    }

private:
    // Every other message comes after the blocks before it are written
    // and said, so the user reads them in the file's order.
    void say(const std::string& text)
    {
        write_held();
        report_.say(text);
    }

    void refuse(int line, const std::string& why)
    {
        write_held();
        report_.refused(std::string("Line ") + std::to_string(line) + ": " + why);
        all_applied_ = false;
    }

    // A block that applied, waiting for the change that writes it.
    struct Held {
        std::optional<wad::Map> lump; // none when the block changed no byte
        int code = 0;
        std::string message; // "" for an empty block
    };
    static constexpr size_t kHeldBytes = 16u << 20;

    bool holds(const wad::MapId& id, int code) const
    {
        return std::any_of(held_.begin(), held_.end(), [&](const Held& h) {
            return h.lump && h.code == code && h.lump->id == id;
        });
    }

    void hold(Held block)
    {
        if (block.lump) held_bytes_ += block.lump->lump_size(block.code);
        held_.push_back(std::move(block));
        if (held_bytes_ >= kHeldBytes) write_held();
    }

    // Writes the held blocks as one change and says their messages; when
    // the change fails none of them is in and the run stops.
    void write_held()
    {
        if (held_.empty()) return;
        std::vector<Held> blocks = std::move(held_);
        held_.clear();
        held_bytes_ = 0;
        std::vector<wad::Wad::LoadedLump> lumps;
        for (const Held& h : blocks)
            if (h.lump) lumps.push_back({&*h.lump, h.code});
        const wad::Status written = lumps.empty() ? wad::Status{} : wad_.write_lumps(lumps);
        if (!written) {
            report_.say(std::string("Not patched: ") + written.error());
            all_applied_ = false;
            // None after it is tried: the WAD is always the file with some
            // first blocks of the patch in.
            write_failed_ = true;
            return;
        }
        for (const Held& h : blocks) {
            if (!h.message.empty()) report_.say(h.message);
            // Saved and whole, but maybe not yet for good: the user hears so.
            if (!wad_.save_note().empty()) report_.say(wad_.save_note());
        }
    }

    // Passes over the tokens up to and including the block's % line.
    void skip_block()
    {
        Token t;
        while (in_.next(t) && !is_terminator(t)) {}
    }

    bool stopped() const { return in_.stopped() != TokenReader::Stop::None; }

    void apply_block(const Token& first)
    {
        const int header_line = first.line;
        // Each token is converted as it is read: the reader holds only the
        // latest one.
        std::optional<long> ep, map, type;
        bool version = false;
        Token tok = first;
        for (int i = 0; i < 4; ++i) {
            if ((i > 0 && !in_.next(tok)) || is_terminator(tok)) {
                if (stopped()) return;
                // The block (or the file) ended inside its header.
                refuse(header_line, "header is not four numbers");
                return;
            }
            switch (i) {
            case 0: ep = parse_decimal(tok.text); break;
            case 1: map = parse_decimal(tok.text); break;
            case 2: type = parse_decimal(tok.text); break;
            default: version = is_number(tok.text); break;
            }
        }
        if (!ep || !map || !type || !version) {
            refuse(header_line, "header is not four numbers");
            skip_block();
            return;
        }
        if (const std::string why = absent_map(*ep, *map); !why.empty()) {
            refuse(header_line, why);
            skip_block();
            return;
        }
        sel_ = wad_.map_id(static_cast<int>(*ep), static_cast<int>(*map));
        const int code = *type >= wad::MAPLUMP_THINGS && *type <= wad::MAPLUMP_SECTS
                             ? static_cast<int>(*type)
                             : -1;
        if (!layout_of(code)) {
            write_held();
            report_.refused_type();
            all_applied_ = false;
            skip_block();
            return;
        }
        apply_records(code, header_line);
    }

    // "" when the WAD holds map (ep, map), else the reason it does not.  A
    // header names a map of a WAD numbered by map alone as episode 0, map
    // xx - 1; any other episode names no map of it.
    std::string absent_map(long ep, long map) const
    {
        // Counted from 1 as the user counts; a saturated number stays as it is.
        const auto shown = [](long v) { return std::to_string(v < LONG_MAX ? v + 1 : v); };
        // A WAD without maps says so whatever the header names.
        if (wad_.maps().empty()) return wad_.absent_map_message(wad_.map_id(0, 0));
        const bool by_map = wad_.numbering() == wad::Numbering::ByMap;
        if (by_map && ep == 0 && map >= 0) {
            if (map >= wad::kMaxMapNumber)
                return "MAP" + shown(map) + " is not in " + wad_.basename();
            const wad::MapId id = wad_.map_id(0, static_cast<int>(map));
            return wad_.present(id) ? "" : wad_.absent_map_message(id);
        }
        // No episode has a map outside 1 to 9, whichever episodes the WAD has.
        if (!by_map && (map < 0 || map >= wad::kMapsPerEpisode))
            return "map number " + shown(map) + " is out of range (1 to " +
                   std::to_string(wad::kMapsPerEpisode) + ")";
        if (by_map || ep < 0 || ep >= wad::kMaxEpisodes) {
            return std::string("E") + shown(ep) + "M" + shown(map) + " is not in " +
                   wad_.basename();
        }
        const wad::MapId id = wad_.map_id(static_cast<int>(ep), static_cast<int>(map));
        return wad_.present(id) ? "" : wad_.absent_map_message(id);
    }

    struct Outcome {
        std::string why; // "" when the record was read whole
        int line = 0;
        bool block_ended = false;
        bool stopped = false; // the reader stopped inside the record
    };

    // Reads the fields of the record whose index token is `index` into
    // `staged`; the record number goes to `pnum`.
    Outcome read_record(const Token& index, int code, int count, std::byte* staged, long& pnum)
    {
        const RecordLayout& lay = *layout_of(code);
        const auto v = parse_decimal(index.text);
        if (!v)
            return {std::string("record index ") + quoted(index.text) + " is not a decimal number",
                    index.line};
        pnum = *v;
        if (pnum < 0 || pnum >= count)
            return {std::string("no record ") + std::to_string(pnum) + " in " +
                        wad::lump_label(sel_, code) + " (" + std::to_string(count) + " records)",
                    index.line};
        const auto rec = [pnum] { return std::string("record ") + std::to_string(pnum); };
        // A file cut short is blamed on the record's last line, not on the
        // line after the file's final line end.
        int last_line = index.line;
        for (int f = 0; f < lay.nfields; ++f) {
            Token t;
            if (!in_.next(t)) {
                if (stopped()) return {"", last_line, true, true};
                return {std::string("end of file inside ") + rec(), last_line, true};
            }
            last_line = t.line;
            const FieldLayout& field = lay.fields[f];
            // A name is read as the name it is, % and all (the dump writes
            // names of eight characters); only the % line itself, or a %
            // where a number is due, ends the block inside the record.
            if (is_terminator(t) && (field.kind != FieldKind::Name || t.text.size() == 1))
                return {rec() + " has too few fields", t.line, true};
            if (const FieldError why = convert_field(field.kind, t.text, staged + field.offset);
                why != FieldError::None)
                return {rec() + ": " + field_refusal(why, t.text), t.line};
        }
        return {};
    }

    void apply_records(int code, int header_line)
    {
        // A second block for a lump starts from the first one's records,
        // as they are in the file.
        if (holds(sel_, code)) write_held();
        if (write_failed_) return;
        wad::Result<wad::Map> loaded = wad_.load(sel_, code);
        if (!loaded) {
            if (loaded.status().is_fatal()) {
                fatal_ = loaded.status();
                return;
            }
            refuse(header_line, loaded.error());
            skip_block();
            return;
        }
        wad::Map& m = *loaded;
        const RecordLayout& lay = *layout_of(code);
        std::byte* records = records_of(m, code);
        const int count = count_of(m, code);
        int patchcnt = 0;
        bool bytes_changed = false;
        Token t;
        // End of file between records ends the block as a % line would.
        while (in_.next(t) && !is_terminator(t)) {
            std::byte staged[kMaxRecordSize];
            long pnum = 0;
            const Outcome got = read_record(t, code, count, staged, pnum);
            if (got.stopped) return;
            if (!got.why.empty()) {
                refuse(got.line, got.why);
                if (!got.block_ended) skip_block();
                return;
            }
            std::byte* record = records + pnum * lay.size;
            const auto size = static_cast<size_t>(lay.size);
            bytes_changed = bytes_changed || std::memcmp(record, staged, size) != 0;
            std::memcpy(record, staged, size);
            ++patchcnt;
        }
        if (stopped()) return;
        std::string message;
        if (patchcnt > 0) {
            char msg[64];
            std::snprintf(msg, sizeof msg, "%d %.8s patched for %s", patchcnt, wad::kLumpName[code],
                          sel_.name().c_str());
            message = msg;
        }
        if (bytes_changed) {
            hold({std::move(m), code, std::move(message)});
            return;
        }
        // A block that gives every record the bytes it has needs no write
        // (nor its syncs), though the WAD must still be one that could take it.
        if (const wad::Status writable = wad_.check_writable(); !writable) {
            write_held(); // which may have failed already, and said so
            if (write_failed_) return;
            report_.say(std::string("Not patched: ") + writable.error());
            all_applied_ = false;
            write_failed_ = true;
            return;
        }
        hold({std::nullopt, code, std::move(message)});
    }

    TokenReader in_;
    wad::Wad& wad_;
    wad::MapId& sel_;
    const Reporter& report_;
    bool all_applied_ = true;
    bool write_failed_ = false; // the WAD refused a block: the run stops
    std::vector<Held> held_;    // blocks applied, not yet written
    size_t held_bytes_ = 0;
    wad::Status fatal_; // memory for a lump could not be had: the run stops
};

} // namespace

wad::Result<bool> dopatch(std::FILE* fp, wad::Wad& w, wad::MapId& selection, const Reporter& report)
{
    const wad::Result<bool> applied = Applier(fp, w, selection, report).run();
    if (applied.ok() && std::ferror(fp)) {
        // The file is read as it is applied: the block a read error cuts is
        // not written, those before it were whole and stay.
        report.say("The patch file could not be read");
        return false;
    }
    return applied;
}

} // namespace patch

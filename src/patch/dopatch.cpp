// Applying a patch file.  Every block is checked whole before its lump goes
// back into the WAD: a record is stored only when all of its fields
// converted, and a block with any refused record, or a header that names no
// map of the WAD, leaves the file as it was.  The reader then passes over the
// rest of that block and goes on with the next one.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "patch/patch.h"
#include "patch/patch_fields.h"
#include "patch/patch_tokens.h"
#include "patch/record_layout.h"
#include "toolkit/msgout.h"
#include "wad/mapdata.h"

namespace patch {

namespace {

std::string map_label(int ep, int map)
{
    return std::string("E") + std::to_string(ep + 1) + "M" + std::to_string(map + 1);
}

// The directory name of lump `code` of the current map ("THINGS" ...).
std::string lump_label(int code)
{
    const char* name = wad::mapstuff[wad::current_slot()][code].name;
    const size_t n = strnlen(name, 8);
    return n > 0 ? std::string(name, n) : std::string(wad::kLumpName[code]);
}

bool is_number(std::string_view tok)
{
    const std::string s(tok);
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

class Applier {
public:
    Applier(std::string_view text, bool quiet) : in_(text), quiet_(quiet) {}

    bool run()
    {
        if (wad::read_only) {
            say(wad::wad_basename() + " is read-only");
            return false;
        }
        Token first;
        while (in_.next(first)) apply_block(first);
        return all_applied_;
    }

private:
    void say(const std::string& text)
    {
        if (quiet_)
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            con::msgout(20, 20, text.c_str());
    }

    void refuse(int line, const std::string& why)
    {
        say(std::string("Line ") + std::to_string(line) + ": " + why);
        all_applied_ = false;
    }

    // Passes over the tokens up to and including the block's % line.
    void skip_block()
    {
        Token t;
        while (in_.next(t) && !is_terminator(t)) {}
    }

    void apply_block(const Token& first)
    {
        Token tok[4] = {first};
        for (int i = 0; i < 4; ++i) {
            if ((i > 0 && !in_.next(tok[i])) || is_terminator(tok[i])) {
                // The block (or the file) ended inside its header.
                refuse(first.line, "header is not four numbers");
                return;
            }
        }
        const auto ep = parse_decimal(tok[0].text);
        const auto map = parse_decimal(tok[1].text);
        const auto type = parse_decimal(tok[2].text);
        if (!ep || !map || !type || !is_number(tok[3].text)) {
            refuse(first.line, "header is not four numbers");
            skip_block();
            return;
        }
        if (const std::string why = absent_map(*ep, *map); !why.empty()) {
            refuse(first.line, why);
            skip_block();
            return;
        }
        wad::ep = static_cast<int>(*ep);
        wad::map = static_cast<int>(*map);
        const int code = *type >= wad::MAPLUMP_THINGS && *type <= wad::MAPLUMP_SECTS
                             ? static_cast<int>(*type)
                             : -1;
        if (!layout_of(code)) {
            say(quiet_ ? "Type Not Valid (or not supported)" : "Not yet supported");
            all_applied_ = false;
            skip_block();
            return;
        }
        apply_records(code, first.line);
    }

    // "" when the WAD holds map (ep, map), else the reason it does not.
    static std::string absent_map(long ep, long map)
    {
        if (ep < 0 || ep >= wad::kMaxEpisodes || map < 0 || map >= wad::kMapsPerEpisode) {
            // Counted from 1 as the user counts; a saturated number stays as it is.
            const auto shown = [](long v) { return std::to_string(v < LONG_MAX ? v + 1 : v); };
            return std::string("E") + shown(ep) + "M" + shown(map) + " is not in " +
                   wad::wad_basename();
        }
        const int slot = static_cast<int>(ep) * wad::kMapsPerEpisode + static_cast<int>(map);
        if (wad::map_present[slot]) return "";
        const int old_ep = wad::ep, old_map = wad::map;
        wad::ep = static_cast<int>(ep);
        wad::map = static_cast<int>(map);
        std::string why = wad::absent_map_message();
        wad::ep = old_ep;
        wad::map = old_map;
        return why;
    }

    struct Outcome {
        std::string why; // "" when the record was read whole
        int line = 0;
        bool block_ended = false;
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
            return {std::string("no record ") + std::to_string(pnum) + " in " + lump_label(code) +
                        " of " + map_label(wad::ep, wad::map) + " (" + std::to_string(count) +
                        " records)",
                    index.line};
        const auto rec = [pnum] { return std::string("record ") + std::to_string(pnum); };
        // A file cut short is blamed on the record's last line, not on the
        // line after the file's final line end.
        int last_line = index.line;
        for (int f = 0; f < lay.nfields; ++f) {
            Token t;
            if (!in_.next(t)) return {std::string("end of file inside ") + rec(), last_line, true};
            last_line = t.line;
            if (is_terminator(t)) return {rec() + " has too few fields", t.line, true};
            const FieldLayout& field = lay.fields[f];
            if (std::string why = convert_field(field.kind, t.text, staged + field.offset);
                !why.empty())
                return {rec() + ": " + why, t.line};
        }
        return {};
    }

    void apply_records(int code, int header_line)
    {
        if (const std::string failed = wad::wadread(code); !failed.empty()) {
            refuse(header_line, failed);
            skip_block();
            wad::freetype(code);
            return;
        }
        const RecordLayout& lay = *layout_of(code);
        std::byte* records = records_of(code);
        const int count = count_of(code);
        int patchcnt = 0;
        Token t;
        // End of file between records ends the block as a % line would.
        while (in_.next(t) && !is_terminator(t)) {
            std::byte staged[kMaxRecordSize];
            long pnum = 0;
            const Outcome got = read_record(t, code, count, staged, pnum);
            if (!got.why.empty()) {
                refuse(got.line, got.why);
                if (!got.block_ended) skip_block();
                wad::freetype(code);
                return;
            }
            std::memcpy(records + pnum * lay.size, staged, static_cast<size_t>(lay.size));
            ++patchcnt;
        }
        const std::string failed = wad::write_lump(code);
        if (!failed.empty()) {
            say(std::string("Not patched: ") + failed);
            all_applied_ = false;
        } else if (patchcnt > 0) {
            char msg[64];
            std::snprintf(msg, sizeof msg, "%d %.8s patched for E%dM%d", patchcnt,
                          lump_label(code).c_str(), wad::ep + 1, wad::map + 1);
            say(msg);
        }
        wad::freetype(code);
    }

    TokenReader in_;
    bool quiet_;
    bool all_applied_ = true;
};

} // namespace

bool dopatch(std::FILE* fp, int quiet)
{
    const std::string text = read_all(fp);
    if (std::ferror(fp)) {
        // Half a file would apply half a change: apply none of it.
        const char* why = "The patch file could not be read";
        if (quiet)
            std::fprintf(stderr, "%s\n", why);
        else
            con::msgout(20, 20, why);
        return false;
    }
    return Applier(text, quiet != 0).run();
}

} // namespace patch

/*
 * Turns a Piece into clipboard text and back. Writing puts one line of counts before the record
 * lines of the five kinds; reading takes the counts from that line and then reads just so many
 * records of each kind. The table kKinds fixes the order and the words for both directions, and
 * its index k ties together the counts and the reading calls. One Lines object passes through the
 * whole reading and stands just past the last line taken, so the kinds must be read in table
 * order. The first reason found stops the rest.
 */
#include "mapedit/piece_text.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "patch/patch.h"
#include "patch/patch_fields.h"
#include "patch/record_layout.h"
#include "wad/lump_codes.h"

namespace shape {

namespace {

// Parts the two faults of reading: a text that does not begin with exactly these characters, the
// closing space included, is Foreign, and one that does can only turn out Bad or None.
constexpr std::string_view kStart = "KESTO clipboard: ";

// The kinds in the order the text holds them, with the lump code whose
// record lines they are written as.
struct KindText {
    int code;
    const char* one;
    const char* many;
};
constexpr std::array<KindText, 5> kKinds = {{
    {wad::MAPLUMP_VERTS, "vertex", "vertexes"},
    {wad::MAPLUMP_LINES, "linedef", "linedefs"},
    {wad::MAPLUMP_SIDES, "sidedef", "sidedefs"},
    {wad::MAPLUMP_SECTS, "sector", "sectors"},
    {wad::MAPLUMP_THINGS, "thing", "things"},
}};

using Counts = std::array<size_t, kKinds.size()>;

// The order must be that of kKinds, since header() and piece_from_text() take count k to belong to
// kind k.
Counts counts_of(const Piece& p)
{
    return {p.vertexes.size(), p.linedefs.size(), p.sidedefs.size(), p.sectors.size(),
            p.things.size()};
}

// Only a count of 1 takes the singular word: "0 things", "1 sector", "4 vertexes". The comma and
// space between kinds are spelt out in counts_named() as well, so the two must change together.
std::string header(const Counts& n)
{
    std::string line(kStart);
    for (size_t k = 0; k < kKinds.size(); ++k) {
        if (k) line += ", ";
        line += std::to_string(n[k]) + " " + (n[k] == 1 ? kKinds[k].one : kKinds[k].many);
    }
    return line;
}

// The records are handed over as the bytes they have in memory, so T must be the record type that
// belongs to `code`; nothing here checks that they match.
template <typename T>
std::string lines_of(int code, const std::vector<T>& records)
{
    return patch::record_lines(code, reinterpret_cast<const std::byte*>(records.data()),
                               static_cast<int>(records.size()));
}

// Each line of a text, without its end (LF, or CR LF).
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    bool next(std::string_view& line)
    {
        // A text that ends in LF gives no empty line after it, while an empty line in the middle
        // does come out as a line and is counted.
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }
    int number() const { return number_; }
    bool only_blank_left() const
    {
        return rest_.find_first_not_of("\r\n") == std::string_view::npos;
    }

private:
    std::string_view rest_;
    int number_ = 0;
};

std::vector<std::string_view> tokens(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > i) out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// The counts of a first line that is exactly one header() writes.
std::optional<Counts> counts_named(std::string_view line)
{
    // The caller has already matched kStart, so the line is long enough for this substr, which
    // would throw on a shorter one.
    std::string_view rest = line.substr(kStart.size());
    Counts n{};
    for (size_t k = 0; k < kKinds.size(); ++k) {
        size_t digits = 0;
        unsigned long value = 0;
        // Stopping after six digits keeps value at 999999 or less, so it cannot overflow. A
        // seventh digit stays in rest, where it cannot match the space that the word below begins
        // with.
        while (digits < rest.size() && digits < 6 && rest[digits] >= '0' && rest[digits] <= '9')
            value = value * 10 + static_cast<unsigned long>(rest[digits++] - '0');
        if (digits == 0 || value > static_cast<unsigned long>(wad::kMaxRecords))
            return std::nullopt;
        n[k] = value;
        const std::string word = std::string(" ") + (value == 1 ? kKinds[k].one : kKinds[k].many) +
                                 (k + 1 < kKinds.size() ? ", " : "");
        rest.remove_prefix(digits);
        if (rest.substr(0, word.size()) != word) return std::nullopt;
        rest.remove_prefix(word.size());
    }
    // Writing the counts out again catches what the loop lets through: "04 vertexes" reads as 4,
    // but header() writes "4 vertexes", so the line is refused.
    if (!rest.empty() || header(n) != line) return std::nullopt;
    return n;
}

// Three digits are the least, not the most: 7 gives "007" and 1000 gives "1000".
std::string index_text(size_t i)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03zu", i);
    return text;
}

// One record line of lump type `code`, number `i`, into `record`; "" or
// why not.
std::string read_record(std::string_view line, int code, size_t i, std::byte* record)
{
    const patch::RecordLayout& lay = *patch::layout_of(code);
    const std::vector<std::string_view> tok = tokens(line);
    if (tok.empty()) return "a blank line where a record was expected";
    if (tok[0] != index_text(i))
        return "record " + patch::quoted(tok[0]) + " where " + index_text(i) + " was expected";
    // Must come before the loop, which takes token f + 1 for field f and relies on there being
    // one.
    if (tok.size() != static_cast<size_t>(lay.nfields) + 1)
        return std::to_string(tok.size() - 1) + " fields where the record has " +
               std::to_string(lay.nfields);
    // Fields go straight into the record, so after a refusal the earlier ones are already filled
    // in and the caller has to drop it.
    for (int f = 0; f < lay.nfields; ++f) {
        const patch::FieldLayout& field = lay.fields[f];
        const std::string_view t = tok[static_cast<size_t>(f) + 1];
        if (const patch::FieldError e =
                patch::convert_field_in_full(field.kind, t, record + field.offset);
            e != patch::FieldError::None)
            return patch::field_refusal(e, t);
    }
    return "";
}

template <typename T>
std::string read_kind(Lines& lines, size_t k, size_t count, std::vector<T>& out)
{
    for (size_t i = 0; i < count; ++i) {
        std::string_view line;
        if (!lines.next(line))
            return "the text ends after " + std::to_string(i) + " of " + std::to_string(count) +
                   " " + kKinds[k].many;
        // Zeroed first, so that any byte no field writes has a known value.
        T record{};
        if (std::string why =
                read_record(line, kKinds[k].code, i, reinterpret_cast<std::byte*>(&record));
            !why.empty())
            return "line " + std::to_string(lines.number()) + ": " + why;
        out.push_back(record);
    }
    return "";
}

} // namespace

std::string piece_text(const Piece& p)
{
    return header(counts_of(p)) + "\n" + lines_of(wad::MAPLUMP_VERTS, p.vertexes) +
           lines_of(wad::MAPLUMP_LINES, p.linedefs) + lines_of(wad::MAPLUMP_SIDES, p.sidedefs) +
           lines_of(wad::MAPLUMP_SECTS, p.sectors) + lines_of(wad::MAPLUMP_THINGS, p.things);
}

PieceFromText piece_from_text(std::string_view text)
{
    PieceFromText out;
    Lines lines(text);
    std::string_view first;
    if (!lines.next(first) || first.substr(0, kStart.size()) != kStart) {
        out.fault = PieceFromText::Fault::Foreign;
        return out;
    }
    // Clears the piece, so the records read before the fault do not reach the caller.
    const auto bad = [&out](std::string why) {
        out.fault = PieceFromText::Fault::Bad;
        out.why = std::move(why);
        out.piece = Piece{};
        return out;
    };
    const std::optional<Counts> n = counts_named(first);
    if (!n) return bad("line 1 does not name the records as a copy names them");
    Piece& p = out.piece;
    std::string why = read_kind(lines, 0, (*n)[0], p.vertexes);
    if (why.empty()) why = read_kind(lines, 1, (*n)[1], p.linedefs);
    if (why.empty()) why = read_kind(lines, 2, (*n)[2], p.sidedefs);
    if (why.empty()) why = read_kind(lines, 3, (*n)[3], p.sectors);
    if (why.empty()) why = read_kind(lines, 4, (*n)[4], p.things);
    if (why.empty() && !lines.only_blank_left())
        why = "line " + std::to_string(lines.number() + 1) + ": more lines than line 1 names";
    // References wait until all kinds are in, because linedefs are read before the sidedefs they
    // name and sidedefs before their sectors.
    if (why.empty()) why = piece_fault(p);
    if (!why.empty()) return bad(std::move(why));
    return out;
}

} // namespace shape

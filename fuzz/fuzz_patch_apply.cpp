// Fuzz target: the fuzz input is a patch file, applied in batch form to a
// fixture WAD.  Besides crashes, hangs and undefined behaviour it checks the
// promises a patch makes about the file:
//
//   - a block that is refused changes nothing;
//   - a block that is accepted changes no byte outside the one lump its
//     header names, and only for a map that the WAD really holds;
//   - applying the file at once does exactly what applying its blocks one
//     after another does, with the same overall result.
//
// To know which block was accepted, each block is applied on its own as a
// file of its own: a block runs from the end of the previous block's %
// token to the end of its own (or to the end of the input), which is how a
// patch file is divided into blocks.  The lumps are located by the fixture
// code, independently of the program's own directory reading.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dos/program_exit.h"
#include "driver/patch_reports.h"
#include "fuzz_fixture.h"
#include "patch/patch.h"
#include "wad/wad.h"

namespace {

using fixture::Bytes;

std::string wad_path;
Bytes original;             // the fixture WAD as written before every input
bool dirty = true;          // the file on disk may differ from `original`
wad::Wad* target = nullptr; // the WAD the patches are applied to

[[noreturn]] void finding(const std::string& what)
{
    std::fprintf(stderr, "PROPERTY FAILED: %s\n", what.c_str());
    std::abort();
}

Bytes file_bytes()
{
    std::FILE* f = std::fopen(wad_path.c_str(), "rb");
    if (!f) finding("cannot read the WAD back");
    Bytes out(original.size() + 1);
    out.resize(std::fread(out.data(), 1, out.size(), f));
    std::fclose(f);
    return out;
}

void restore()
{
    if (!dirty) return;
    if (!fuzzfix::put_file(wad_path, original.data(), original.size()))
        finding("cannot restore the WAD");
    dirty = false;
    // Written behind the WAD's back, the file is no longer the one loaded
    // (a save would be refused for it): it is opened again.
    if (target && !target->open(wad_path).ok()) finding("the fixture WAD could not be opened");
}

bool blank(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> tokens(std::string_view text, size_t at_most)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (out.size() < at_most) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size()) break;
        size_t start = i;
        while (i < text.size() && !blank(text[i])) ++i;
        out.push_back(text.substr(start, i - start));
    }
    return out;
}

// The input cut after each token that begins with %.
std::vector<std::string_view> blocks(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t begin = 0, i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size()) break;
        const bool terminator = text[i] == '%';
        while (i < text.size() && !blank(text[i])) ++i;
        if (terminator) {
            out.push_back(text.substr(begin, i - begin));
            begin = i;
        }
    }
    if (begin < text.size()) out.push_back(text.substr(begin));
    return out;
}

// Whether blocks() cuts the text where the reader ends its blocks.  The
// reader reads a name field that begins with % as a name, and a # where a
// header is due starts a comment line in which % means nothing; blocks()
// knows neither, so a text with such tokens is cut elsewhere.
bool cut_as_read(std::string_view text)
{
    if (text.find('#') != std::string_view::npos) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && (i == 0 || blank(text[i - 1])) && i + 1 < text.size() &&
            !blank(text[i + 1]))
            return false;
    return true;
}

bool apply(std::string_view text)
{
    // A stream over no bytes at all cannot be had; a blank is the same file.
    static const char space = ' ';
    std::FILE* fp = text.empty() ? fmemopen(const_cast<char*>(&space), 1, "r")
                                 : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!fp) finding("fmemopen failed");
    wad::MapId selection;
    dirty = true;
    bool ok = false;
    const wad::Result<bool> applied =
        patch::dopatch(fp, *target, selection, drv::ErrorStreamReport());
    if (!applied) {
        std::fclose(fp);
        finding("applying a patch failed for good: " + applied.error());
    }
    ok = *applied;
    std::fclose(fp);
    return ok;
}

bool decimal(std::string_view tok, long& out)
{
    std::string s(tok);
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end == s.c_str() + s.size();
}

// The block past the comment lines before its header, which the reader
// passes over: a line whose first token begins with #.
std::string_view past_comments(std::string_view block)
{
    for (;;) {
        size_t i = 0;
        while (i < block.size() && blank(block[i])) ++i;
        if (i == block.size() || block[i] != '#') return block.substr(i);
        const size_t end = block.find('\n', i);
        if (end == std::string_view::npos) return {};
        block.remove_prefix(end + 1);
    }
}

// The byte range of the lump an accepted block names; false when the block
// names no lump that a patch may change.
bool named_lump(std::string_view block, size_t& from, size_t& to)
{
    const auto head = tokens(past_comments(block), 3);
    long ep = 0, map = 0, type = 0;
    if (head.size() < 3 || !decimal(head[0], ep) || !decimal(head[1], map) ||
        !decimal(head[2], type))
        return false;
    if (ep < 0 || ep > 3 || map < 0 || map > 8 || type < 1 || type > 8) return false;
    if ((ep == 1 && map == 4) || (ep == 2 && map == 2) || (ep == 3 && map > 0))
        return false; // absent or damaged
    static const char* const names[] = {"",     "THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                        "SEGS", "SSECTORS", "NODES",    "SECTORS"};
    const std::string marker = "E" + std::to_string(ep + 1) + "M" + std::to_string(map + 1);
    const int i = fixture::find_map_lump(original, marker, names[type]);
    if (i < 0) return false;
    const fixture::Entry e = fixture::directory(original)[static_cast<size_t>(i)];
    from = e.adr;
    to = size_t{e.adr} + e.size;
    return true;
}

// Bytes [from, to) of a and b are the same.
bool same(const Bytes& a, const Bytes& b, size_t from, size_t to)
{
    return from >= to || std::memcmp(a.data() + from, b.data() + from, to - from) == 0;
}

std::string excerpt(std::string_view block)
{
    std::string s(block.substr(0, 80));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '.';
    return "\"" + s + "\"";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wad_path = fuzzfix::scratch_file("kesto-fuzz-patch");
    original = fuzzfix::patch_target_wad();
    target = new wad::Wad;
    restore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    restore();
    const bool whole_ok = apply(text);
    const Bytes whole = file_bytes();

    restore();
    Bytes before = original;
    bool all_ok = true;
    for (std::string_view block : blocks(text)) {
        const bool ok = apply(block);
        all_ok = all_ok && ok;
        Bytes after = file_bytes();
        if (after.size() != before.size())
            finding("a block changed the size of the WAD: " + excerpt(block));
        size_t from = 0, to = 0;
        if (!(ok && named_lump(block, from, to))) from = to = after.size();
        if (!same(before, after, 0, from) || !same(before, after, to, after.size())) {
            size_t i = 0;
            while (i < after.size() && (after[i] == before[i] || (i >= from && i < to))) ++i;
            finding(std::string(ok ? "an accepted" : "a refused") + " block changed byte " +
                    std::to_string(i) + " outside the lump it names: " + excerpt(block));
        }
        before = std::move(after);
    }
    if (!cut_as_read(text)) return 0;
    if (before.size() != whole.size() || !same(before, whole, 0, whole.size()))
        finding("applying the file at once differs from applying its blocks in turn");
    if (all_ok != whole_ok) finding("the file's result differs from its blocks' results");
    return 0;
}

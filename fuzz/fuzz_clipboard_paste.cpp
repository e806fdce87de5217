// Fuzz target: the fuzz input is the text on the desktop's clipboard, as
// Ctrl+V reads it.  Besides crashes, hangs and undefined behaviour it
// checks the promises a paste makes:
//
//   - a text that reads is a piece that holds together, and its text
//     reads back as the same piece;
//   - a piece pasted into a map leaves every reference of the map in range
//     and its index as one built afresh, or is refused with the map as it
//     was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mapedit/mapedit.h"
#include "mapedit/piece.h"
#include "mapedit/piece_text.h"
#include "wad/map.h"

namespace {

[[noreturn]] void finding(const std::string& what)
{
    std::fprintf(stderr, "PROPERTY FAILED: %s\n", what.c_str());
    std::abort();
}

// A square room: the map a piece is pasted into.
wad::Map room()
{
    wad::Map m;
    const wad::Vertex corners[] = {{0, 0}, {0, 128}, {128, 128}, {128, 0}};
    for (const wad::Vertex& v : corners) m.verts.insert(m.verts.count(), v);
    for (int i = 0; i < 4; ++i) {
        m.lines.insert(i, wad::Linedef{static_cast<uint16_t>(i), static_cast<uint16_t>((i + 1) % 4),
                                       1, 0, 0, static_cast<uint16_t>(i), wad::kNoIndex});
        m.sides.insert(i, wad::Sidedef{});
    }
    m.sects.insert(0, wad::Sector{});
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shape::PieceFromText read = shape::piece_from_text(text);
    if (read.fault != shape::PieceFromText::Fault::None) {
        if (!read.piece.empty()) finding("a text that does not read gave records");
        return 0;
    }
    if (!shape::piece_fault(read.piece).empty())
        finding("a piece read that does not hold together");
    const shape::PieceFromText again = shape::piece_from_text(shape::piece_text(read.piece));
    if (again.fault != shape::PieceFromText::Fault::None || !(again.piece == read.piece))
        finding("a piece's text does not read back as the piece");

    wad::Map m = room();
    geo::Topology t(m);
    const std::vector<std::byte> lines = m.lines.bytes(), verts = m.verts.bytes();
    const int dx = size > 0 ? static_cast<int8_t>(data[0]) * 256 : 0;
    const shape::Outcome done = shape::paste_piece(m, t, read.piece, dx, -dx);
    if (done) {
        if (const std::string fault = shape::map_consistency(m); !fault.empty()) finding(fault);
        if (!(t == geo::Topology(m))) finding("the index differs from one built afresh");
    } else if (m.lines.bytes() != lines || m.verts.bytes() != verts) {
        finding("a refused paste changed the map");
    }
    return 0;
}

// Pieces of a map taken out and put in again: what each kind of choice
// brings along, the records a paste adds (the piece moved, its references
// renumbered into the map's), and the text form the desktop's clipboard
// carries, read strictly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mapedit/piece.h"
#include "mapedit/piece_text.h"
#include "rooms.h"
#include "support/fixture_wad.h"
#include "wad/wad.h"

namespace {

// Takes pieces out of a map by sector, linedef, vertex or thing, then pastes them back or carries
// them through the text form. A piece numbers its records from 0, so its references mean nothing
// in a map until paste_piece renumbers them. The main check is a round trip: the pasted sectors,
// taken out again, must equal the piece shifted by moved(). paste_piece changes the map and its
// geo::Topology together, so that index has to be built from the same map first and must still
// match a fresh one afterwards. Refusals are checked by their exact message.
template <typename T>
std::vector<std::byte> bytes_of(const wad::Records<T>& records)
{
    return records.bytes();
}

// Works on its own copy, so the caller's piece stays as it was. Only vertexes and things carry
// coordinates; linedefs, sidedefs and sectors refer to other records by number and need no change.
// The sums are narrowed back to 16 bits without a check, so callers must keep the result in range.
shape::Piece moved(shape::Piece p, int dx, int dy)
{
    for (wad::Vertex& v : p.vertexes) {
        v.x = static_cast<int16_t>(v.x + dx);
        v.y = static_cast<int16_t>(v.y + dy);
    }
    for (wad::Thing& t : p.things) {
        t.x = static_cast<int16_t>(t.x + dx);
        t.y = static_cast<int16_t>(t.y + dy);
    }
    return p;
}

// The run of sector numbers a paste adds, for taking the pasted sectors out again: numbers(10, 3)
// gives 10, 11, 12.
std::vector<int> numbers(int first, size_t count)
{
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i) out.push_back(first + static_cast<int>(i));
    return out;
}

// A name of eight letters, such as STARTAN3, fills the field and has no terminating zero, so the
// length is capped at 8. Taking the array by reference makes the compiler refuse a field of
// another size.
std::string name_of(const char (&field)[8])
{
    return std::string(field, strnlen(field, 8));
}

TEST(Piece, ASectorBringsItsSidesLinesAndVertexesWithTheSharedWallTurnedRound)
{
    const wad::Map m = rooms::two_rooms();
    const geo::Topology t(m);
    const shape::Piece p = shape::piece_of_sectors(m, t, {1});
    ASSERT_EQ(p.sectors.size(), 1u);
    // In two_rooms a floor of 24 belongs to sector 1, so this shows the right sector came.
    EXPECT_EQ(p.sectors[0].floor_ht, 24);
    // Linedefs 2 (the wall between the rooms, sector 1 behind it), 4, 5, 6.
    ASSERT_EQ(p.linedefs.size(), 4u);
    // One sidedef to each linedef: of the shared wall's two, only the one facing sector 1 comes
    // along.
    ASSERT_EQ(p.sidedefs.size(), 4u);
    ASSERT_EQ(p.vertexes.size(), 4u);
    EXPECT_EQ(shape::piece_fault(p), "");
    // Vertexes 2, 3, 4, 5 of the map are 0 to 3 of the piece; the shared wall
    // ran 2 -> 3 with sector 1 behind: now 3 -> 2 (piece 1 -> 0), its side in front.
    const wad::Linedef& wall = p.linedefs[0];
    EXPECT_EQ(wall.from, 1);
    EXPECT_EQ(wall.to, 0);
    // Sidedefs are numbered afresh as well: the map's sidedef 3, once the back of the wall, is the
    // piece's sidedef 0 and its front.
    EXPECT_EQ(wall.side_idx, 0);
    EXPECT_EQ(wall.side2_idx, wad::kNoIndex);
    EXPECT_EQ(wall.flag, 1);           // impassable, no longer two-sided
    EXPECT_EQ(p.sidedefs[0].xoff, 12); // the map's sidedef 3
    // The map's sector 1 is the single sector of the piece, so every reference to it becomes 0.
    for (const wad::Sidedef& s : p.sidedefs) EXPECT_EQ(s.sect_idx, 0);
    EXPECT_EQ(p.linedefs[3].from, 3); // linedef 6: 5 -> 3
    EXPECT_EQ(p.linedefs[3].to, 1);
}

TEST(Piece, ABlankMiddleOfANewWallTakesTheLowerElseTheUpperElseAnotherWallsTexture)
{
    wad::Map m = rooms::two_rooms();
    // The whole field is cleared first so that nothing of the old name is left behind the "-",
    // which stands for no texture.
    std::memset(m.sides[3].middle, 0, 8);
    std::memcpy(m.sides[3].middle, "-", 1);
    // Each literal is written out to fill the eight bytes memcpy reads: six letters, the zero
    // given here and the terminating one.
    std::memcpy(m.sides[5].middle, "BRICK1\0", 8); // the first other wall of sector 1
    const shape::Piece neither = shape::piece_of_sectors(m, geo::Topology(m), {1});
    EXPECT_EQ(name_of(neither.sidedefs[0].middle), "BRICK1");
    // The fields are filled from the least preferred to the most, and none is cleared again. Each
    // new name must therefore win over those set before it.
    std::memcpy(m.sides[3].upper, "BROWN1\0", 8);
    const shape::Piece upper = shape::piece_of_sectors(m, geo::Topology(m), {1});
    EXPECT_EQ(name_of(upper.sidedefs[0].middle), "BROWN1");
    std::memcpy(m.sides[3].lower, "STEP1\0\0", 8);
    const shape::Piece lower = shape::piece_of_sectors(m, geo::Topology(m), {1});
    EXPECT_EQ(name_of(lower.sidedefs[0].middle), "STEP1");
}

TEST(Piece, LinedefsBringTheirSidesAndSectorsThingsAndVertexesComeAlone)
{
    const wad::Map m = rooms::two_rooms();
    // Linedef 99 does not exist and is passed over, and the repeated 2 counts once, which leaves
    // one linedef.
    const shape::Piece lines = shape::piece_of_linedefs(m, {2, 99, 2});
    ASSERT_EQ(lines.linedefs.size(), 1u);
    EXPECT_EQ(lines.linedefs[0].side_idx, 0);
    EXPECT_EQ(lines.linedefs[0].side2_idx, 1);
    EXPECT_EQ(lines.linedefs[0].flag, 4); // two-sided as it was
    // The wall has a sidedef on each room, so both sectors come, though neither was chosen.
    ASSERT_EQ(lines.sectors.size(), 2u);
    EXPECT_EQ(lines.sidedefs[1].sect_idx, 1);
    EXPECT_EQ(lines.vertexes.size(), 2u);

    const shape::Piece verts = shape::piece_of_vertexes(m, {5, 0});
    ASSERT_EQ(verts.vertexes.size(), 2u);
    // The vertexes come in the map's order, not the order asked for: vertex 5, at x 256, is
    // second.
    EXPECT_EQ(verts.vertexes[1].x, 256);
    EXPECT_TRUE(verts.linedefs.empty());

    wad::Map with_things = rooms::two_rooms();
    with_things.things.insert(0, wad::Thing{10, 20, 90, 3004, 7});
    with_things.things.insert(1, wad::Thing{30, 60, 0, 1, 7});
    const shape::Piece things = shape::piece_of_things(with_things, {1, 0});
    ASSERT_EQ(things.things.size(), 2u);
    EXPECT_TRUE(things.vertexes.empty());
    // Halfway between the two things: (10 + 30) / 2 = 20 across and (20 + 60) / 2 = 40 up.
    EXPECT_EQ(shape::piece_centre(things).x, 20);
    EXPECT_EQ(shape::piece_centre(things).y, 40);
    // Asked for as {1, 0}, the things are still in the map's order, so the first point is thing 0
    // at x 10.
    EXPECT_EQ(shape::piece_first_point(things).x, 10);
}

TEST(Piece, PastedRoomIsThePieceMovedWithItsReferencesRenumbered)
{
    wad::Map m = rooms::two_rooms();
    // Stands inside the first room to show that choosing sectors does not bring the things in
    // them; first_thing is -1 below for that reason.
    m.things.insert(0, wad::Thing{64, 64, 90, 1, 7});
    geo::Topology t(m);
    const shape::Piece p = shape::piece_of_sectors(m, t, {0, 1});
    shape::Pasted at;
    const shape::Outcome done = shape::paste_piece(m, t, p, 512, -64, &at);
    ASSERT_TRUE(done) << done.message;
    // For a paste the index is the count of records added: 6 vertexes, 7 linedefs, 8 sidedefs and
    // 2 sectors, 23 in all.
    EXPECT_EQ(done.index, 6 + 7 + 8 + 2);
    EXPECT_EQ(at.first_vertex, 6);
    EXPECT_EQ(at.first_linedef, 7);
    EXPECT_EQ(at.first_sidedef, 8);
    EXPECT_EQ(at.first_sector, 2);
    EXPECT_EQ(at.first_thing, -1);
    EXPECT_EQ(shape::map_consistency(m), "");
    // The index passed in was updated along with the records, not left as it stood before the
    // paste.
    EXPECT_TRUE(t == geo::Topology(m));
    // The pasted rooms are two sectors of their own, and taken out again
    // they are the piece moved.
    EXPECT_EQ(rooms::sector_at(m, 512 + 64, 0), 2);
    // (192,64) in the second room moves by (512,-64) to (704,0), and its sector 1 follows the
    // map's own two as number 3.
    EXPECT_EQ(rooms::sector_at(m, 512 + 192, 0), 3);
    EXPECT_TRUE(shape::piece_of_sectors(m, t, {2, 3}) == moved(p, 512, -64));
    // The wall between them is two-sided as it was.
    EXPECT_EQ(m.lines[7 + 2].side2_idx, 8 + 3);
}

TEST(Piece, RefusedWithTheMapUntouched)
{
    wad::Map m = rooms::two_rooms();
    geo::Topology t(m);
    // Taken once, before the loop: each case runs on the same map, so a refusal that left
    // something behind would show in its own case or a later one.
    const std::vector<std::byte> verts = bytes_of(m.verts), lines = bytes_of(m.lines);
    const shape::Piece room = shape::piece_of_sectors(m, t, {0});
    shape::Piece broken = room;
    broken.linedefs[1].to = 9;
    shape::Piece twice = room;
    twice.linedefs[0].to = twice.linedefs[0].from;
    shape::Piece no_sector = room;
    // The piece holds one sector, number 0, so 1 is the first number out of range.
    no_sector.sidedefs[2].sect_idx = 1;
    // Two vertexes at one place: a linedef of no length, which no map holds.
    shape::Piece zero_length = room;
    // Found through the linedef's own ends, so the check does not depend on how the piece orders
    // its vertexes. Both numbers stay different, which sets this case apart from the one with the
    // same vertex twice.
    zero_length.vertexes[zero_length.linedefs[0].to] =
        zero_length.vertexes[zero_length.linedefs[0].from];
    // The pieces are held by reference, so they must outlive the table. The last case uses a sound
    // piece: its right edge at x 128 would land on 32828, past 32767.
    const struct {
        const shape::Piece& piece;
        int dx;
        const char* message;
    } kCases[] = {
        {broken, 0,
         "The records to paste do not hold together: linedef 1 uses vertex 9, the piece has 4"},
        {twice, 0,
         "The records to paste do not hold together: linedef 0 has the same vertex twice"},
        {no_sector, 0,
         "The records to paste do not hold together: sidedef 2 uses sector 1, the piece has 1"},
        {zero_length, 0, "The records to paste do not hold together: linedef 0 has length zero"},
        {room, 32700, "The paste would reach past the edge of the map's coordinates"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        const shape::Outcome done = shape::paste_piece(m, t, c.piece, c.dx, 0);
        EXPECT_FALSE(done);
        EXPECT_EQ(done.message, c.message);
        EXPECT_EQ(bytes_of(m.verts), verts);
        EXPECT_EQ(bytes_of(m.lines), lines);
    }
    // Only the sectors are full here; one kind of record without room is enough to refuse the
    // whole paste.
    wad::Map full = rooms::two_rooms();
    while (full.sects.count() < wad::kMaxRecords)
        full.sects.insert(full.sects.count(), full.sects[0]);
    // Built after the sectors are added, since the index has to describe the map it is passed
    // with.
    geo::Topology full_index(full);
    EXPECT_EQ(shape::paste_piece(full, full_index, room, 0, 0).message,
              "The map has no room for more records");
}

TEST(Piece, VertexesGoBeforeANodeBuildersOwn)
{
    wad::Map m = rooms::two_rooms();
    m.verts.insert(m.verts.count(), wad::Vertex{100, 100}); // a node builder's
    geo::Topology t(m);
    shape::Pasted at;
    ASSERT_TRUE(shape::paste_piece(m, t, shape::piece_of_linedefs(m, {0}), 0, 256, &at));
    // The two new vertexes go in as 6 and 7, right after those the linedefs use, and push the
    // loose one from 6 to 8. No linedef names the loose vertex, so no reference has to follow it.
    EXPECT_EQ(at.first_vertex, 6);
    EXPECT_EQ(m.verts[8].x, 100);
    EXPECT_EQ(m.lines[7].from, 6);
    EXPECT_TRUE(t == geo::Topology(m));
}

TEST(PieceText, RoundTripsEveryKind)
{
    wad::Map m = rooms::two_rooms();
    // A negative coordinate, an angle above 255 and a type above 255 show how each field is
    // written.
    m.things.insert(0, wad::Thing{-64, 64, 270, 3004, 7});
    shape::Piece p = shape::piece_of_sectors(m, geo::Topology(m), {0, 1});
    p.things = shape::piece_of_things(m, {0}).things;
    p.vertexes[0].x = -1;
    const std::string text = shape::piece_text(p);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "KESTO clipboard: 6 vertexes, 7 linedefs, 8 sidedefs, 2 sectors, 1 thing");
    // Coordinates are written as 16-bit two's complement in hexadecimal, so -1 is ffff.
    EXPECT_NE(text.find("\n000 ffff 0000\n"), std::string::npos);
    // -64 is ffc0, 64 is 0040 and type 3004 is 0bbc, while the angle 270 stays decimal.
    EXPECT_NE(text.find("\n000 ffc0 0040 270 0bbc 07\n"), std::string::npos);
    const shape::PieceFromText back = shape::piece_from_text(text);
    ASSERT_EQ(back.fault, shape::PieceFromText::Fault::None) << back.why;
    EXPECT_TRUE(back.piece == p);
    // Line ends of another desktop, and blank lines after the last record.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(shape::piece_from_text(crlf + "\r\n\n").piece == p);
    const shape::Piece none;
    // An empty piece still gives the first line, with each count written out.
    EXPECT_EQ(shape::piece_text(none),
              "KESTO clipboard: 0 vertexes, 0 linedefs, 0 sidedefs, 0 sectors, 0 things\n");
}

TEST(PieceText, ForeignAndBadTextsPasteNothing)
{
    const std::string head =
        "KESTO clipboard: 2 vertexes, 1 linedef, 1 sidedef, 1 sector, 0 things\n";
    // The record number at the start of each line begins again at 000 for each kind.
    const std::string good = head + "000 0000 0000\n001 0040 0000\n"
                                    "000 0000 0001 0001 0000 0000 0000 ffff\n"
                                    "000 0000 0000 -@@@@@@@ -@@@@@@@ STARTAN3 000\n"
                                    "000 0000 0080 FLOOR4_8 CEIL3_5@ 00a0 0000 0000\n";
    // The bad texts below are variations on this one, so it has to read without fault first, or
    // they could fail for a reason other than the one meant.
    ASSERT_EQ(shape::piece_from_text(good).fault, shape::PieceFromText::Fault::None)
        << shape::piece_from_text(good).why;
    using F = shape::PieceFromText::Fault;
    const struct {
        std::string text;
        F fault;
        const char* why;
    } kCases[] = {
        {"", F::Foreign, ""},
        {"hello world", F::Foreign, ""},
        {"0 0 1 0.11\n000 0400 fe00 090 0001 07\n%\n", F::Foreign, ""},
        {"KESTO clipboard: 1 vertexes, 0 linedefs, 0 sidedefs, 0 sectors, 0 things\n000 0 0\n",
         F::Bad, "line 1 does not name the records as a copy names them"},
        {"KESTO clipboard: 0 vertexes, 0 linedefs, 0 sidedefs, 0 sectors\n", F::Bad,
         "line 1 does not name the records as a copy names them"},
        {"KESTO clipboard: 65536 vertexes, 0 linedefs, 0 sidedefs, 0 sectors, 0 things\n", F::Bad,
         "line 1 does not name the records as a copy names them"},
        {"KESTO clipboard: 01 vertex, 0 linedefs, 0 sidedefs, 0 sectors, 0 things\n000 0 0\n",
         F::Bad, "line 1 does not name the records as a copy names them"},
        {"KESTO clipboard: 99999999999999999999 vertexes", F::Bad,
         "line 1 does not name the records as a copy names them"},
        {head + "000 0000 0000\n", F::Bad, "the text ends after 1 of 2 vertexes"},
        {head + "000 0000 0000\n000 0040 0000\n", F::Bad,
         "line 3: record \"000\" where 001 was expected"},
        {head + "000 0000 0000\n001 0040\n", F::Bad, "line 3: 1 fields where the record has 2"},
        {head + "000 0000 0000\n\n", F::Bad, "line 3: a blank line where a record was expected"},
        {head + "000 0000 0000\n001 0040 0bbz\n", F::Bad,
         "line 3: \"0bbz\" is not a hexadecimal number"},
        {head + "000 0000 0000\n001 10000 0000\n", F::Bad,
         "line 3: \"10000\" does not fit in 16 bits"},
        {good + "000 0000 0000\n", F::Bad, "line 7: more lines than line 1 names"},
        {head + "000 0000 0000\n001 0040 0000\n"
                "000 0000 0005 0001 0000 0000 0000 ffff\n"
                "000 0000 0000 -@@@@@@@ -@@@@@@@ STARTAN3 000\n"
                "000 0000 0080 FLOOR4_8 CEIL3_5@ 00a0 0000 0000\n",
         F::Bad, "linedef 0 uses vertex 5, the piece has 2"},
        {head + "000 0000 0000\n001 0040 0000\n"
                "000 0000 0001 0001 0000 0000 0000 ffff\n"
                "000 0000 0000 -@@@@@@@ -@@@@@@@ STARTAN3XX 000\n"
                "000 0000 0080 FLOOR4_8 CEIL3_5@ 00a0 0000 0000\n",
         F::Bad, "line 5: name \"STARTAN3XX\" is longer than 8 characters"},
        {std::string("KESTO clipboard: \0\n", 19), F::Bad,
         "line 1 does not name the records as a copy names them"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const shape::PieceFromText read = shape::piece_from_text(c.text);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.why, c.why);
        // Whatever was read before the fault must not be handed back, or a caller could paste half
        // a piece.
        EXPECT_TRUE(read.piece.empty());
    }
}

TEST(Piece, FreedoomRoomsPasteAsThemselvesMovedAndAsText)
{
    if (!fixture::have_freedoom2()) GTEST_SKIP() << "no freedoom2.wad";
    wad::Wad w;
    ASSERT_TRUE(w.open(KESTO_FREEDOOM2_WAD));
    wad::Result<wad::Map> loaded = w.load_map(w.find("MAP01")->id);
    ASSERT_TRUE(loaded);
    // A reference into loaded, which therefore has to live as long as m is used.
    wad::Map& m = *loaded;
    geo::Topology t(m);
    std::vector<int> chosen;
    // Taking every third sector leaves out many neighbours, so walls shared with sectors not
    // chosen have to become one-sided.
    for (int k = 0; k < m.sects.count(); k += 3) chosen.push_back(k);
    const shape::Piece p = shape::piece_of_sectors(m, t, chosen);
    ASSERT_EQ(p.sectors.size(), chosen.size());
    EXPECT_EQ(shape::piece_fault(p), "");
    const shape::PieceFromText back = shape::piece_from_text(shape::piece_text(p));
    ASSERT_EQ(back.fault, shape::PieceFromText::Fault::None) << back.why;
    EXPECT_TRUE(back.piece == p);

    // Read before the paste, since the first pasted sector takes the number that was the count
    // until then.
    const int sectors = m.sects.count();
    shape::Pasted at;
    // Pastes the piece read back from the text, so this covers the text form and the paste in one
    // go.
    ASSERT_TRUE(shape::paste_piece(m, t, back.piece, 8192, 4096, &at));
    EXPECT_EQ(shape::map_consistency(m), "");
    EXPECT_TRUE(t == geo::Topology(m));
    EXPECT_EQ(at.first_sector, sectors);
    // The pasted sectors follow one another in the piece's order, so a plain run of numbers picks
    // them all out.
    EXPECT_TRUE(shape::piece_of_sectors(m, t, numbers(sectors, p.sectors.size())) ==
                moved(p, 8192, 4096));
}

} // namespace

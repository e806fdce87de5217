// Whole sessions of the map view: the program run in-process on a fixture
// WAD, V pressed at the main menu, then a list of steps.  Each step runs
// when the program waits for input and none is queued; it may look at the
// screen and queue the next input.  Once the steps are used up the program
// is expected to be back at the main menu, where Q ends it.  The output is
// not captured, so that failures inside the steps show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "support/fixture_wad.h"
#include "support/session.h"
#include "wad/records.h"

namespace mmtest {

using Step = std::function<void(host::HeadlessHost&)>;

// The fixture's known map with its things replaced.
fixture::Bytes wad_with_things(const std::vector<wad::Thing>& things);
fixture::Bytes wad_with_map(const fixture::MapData& data);
// Two rooms side by side, every front facing into its room: sector 0 on
// the left (0..128), sector 1 on the right (128..256), 128 high; linedef 2
// (from (128,128) down to (128,0)) is the wall between them.  Sidedef j
// has x offset j, so that each can be told from the others.
fixture::MapData two_rooms();

class ViewRun {
public:
    explicit ViewRun(const fixture::Bytes& wad);

    ViewRun& step(Step s);
    // A step that only queues this key (with the shift state held).
    ViewRun& key(uint8_t scan, uint8_t shift = 0);
    // A step that checks the view has been left for the main menu.
    ViewRun& expect_menu(const char* why = "");

    // Options given after -w <file> (-i iwad).
    ViewRun& options(std::vector<std::string> more);
    // Runs kesto -w <file>; the view is entered with V unless `open_view`
    // is false.  Hands back the run's result; steps that were never reached
    // count as a failure.
    support::RunResult run(bool open_view = true);

    const std::string& path() const { return path_; }
    fixture::Bytes file() const { return fixture::read_file(path_); }
    const fixture::Bytes& original() const { return original_; }
    bool unchanged() const { return fixture::read_file(path_) == original_; }
    support::Session& session() { return session_; }

private:
    fixture::TempDir dir_;
    std::string path_;
    fixture::Bytes original_;
    std::vector<Step> steps_;
    std::vector<std::string> options_;
    support::Session session_;
};

// ---- the map view's screen at 640 x 480

// The screen point of map point (x, y) in the full view of the fixture map
// (extents -80..336 by -80..208), as a thing is drawn there.
struct Point {
    int x, y;
};
Point screen_of(int x, int y);
// Where the open view draws map point (x, y) now, whatever its window.
Point screen_at(double x, double y);
// The map point (truncated) under screen point (px, py) in that view.
Point map_of(int px, int py);

// Text in text cells of a viewport slot, read back from the pixels of
// colour `fg` ('?' where no character of the 8 x 8 font matches).
std::string cell_text(const host::HeadlessHost& h, int vp, int row, int col, int len, int fg = 15);
// A whole row of the menu panel or info panel (19 cells), blanks trimmed.
std::string menu_row(const host::HeadlessHost& h, int row);
std::string info_row(const host::HeadlessHost& h, int row);

// A press at map point (x1, y1) of the open view dragged to (x2, y2)
// with `shift` held, as one step: a rubber band on empty map space, or a
// drag of what lies there.
Step drag_on_map(double x1, double y1, double x2, double y2, uint8_t shift = 0);

// Yellow (thing) pixels within 4 pixels of a screen point.
int yellow_near(const host::HeadlessHost& h, Point p);

// Screen points over menu panel row `row` and in the map area.
Point menu_point(int row);
// A click on menu panel row `row`.
void click_row(host::HeadlessHost& h, int row);
// A thing's symbol as a 9 x 9 mask of yellow pixels around its centre.
std::vector<bool> symbol_at(const host::HeadlessHost& h, Point c);

// ---- the editing tests' map

// Thing 0 stands alone in the left room, thing 1 in the right one.
inline const std::vector<wad::Thing> kTwoThings = {
    {64, 64, 90, 3001, 7},
    {192, 64, 0, 2001, 1},
};
// Where thing 0 is dropped unless a test says otherwise: map (180, 155),
// inside the map area.
inline constexpr Point kDrop{300, 100};
// Drags thing 0 of kTwoThings from its place to screen point `to`.
void drag_thing0_to(host::HeadlessHost& h, Point to);
// The same to kDrop, as one step of a session.
void drag_thing0(host::HeadlessHost& h);
// The info panel's save report, rows 12 to 16 joined with blanks.
std::string save_report(const host::HeadlessHost& h);

// ---- the WAD file afterwards

// Byte positions where two files differ, as [first, last] ranges.
struct Range {
    size_t first, last;
};
std::vector<Range> differences(const fixture::Bytes& a, const fixture::Bytes& b);
// Where lump `lump` of E1M1 lies in the file.
Range lump_range(const fixture::Bytes& wad, const std::string& lump);
template <typename Record>
std::vector<Record> records(const fixture::Bytes& wad, const std::string& lump)
{
    const fixture::Bytes bytes = fixture::map_lump(wad, "E1M1", lump);
    std::vector<Record> out(bytes.size() / sizeof(Record));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Record));
    return out;
}

} // namespace mmtest

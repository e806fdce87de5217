/*
 * Drives whole sessions of the program on a headless host and reads the results back from its
 * screen and its files. A ViewRun writes a prepared WAD to a temporary path and stores steps;
 * run() then feeds them in from the host's wait callback, one at a time, each after the input of
 * the last is consumed. Map positions are turned into pixels either by fixed arithmetic for the
 * fixture map's full view or through the live view. Text is read by matching pixels with the font,
 * so the readers need a drawn screen.
 */
#include "mapmode_session.h"

#include <cmath>
#include <cstring>

#include "catalogue/catalogue.h"
#include "driver/program.h"
#include "mapview/scale.h"
#include "pc/font.h"
#include "pc/keymap.h"
#include "support/program_session.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace mmtest {

namespace {

constexpr int kMarkerIndex = 6; // E1M1's marker in the classic layout

// The fixture map's full view: vertexes 0..256 x 0..128 widened by 80.
constexpr double kSx = -80, kBx = 336, kSy = -80, kBy = 208;
// Distances between the first and last pixel of the map area: columns 0 to 479 and rows 15 to 479.
constexpr double kW = 479, kH = 464, kTop = 15;

} // namespace

// Keeps the lumps before the marker, puts the given map in the old one's place and copies the
// rest, so the other lumps stay in their order.
fixture::Bytes wad_with_map(const fixture::MapData& data)
{
    fixture::WadImage img = fixture::classic_wad();
    fixture::WadImage out;
    for (int i = 0; i < kMarkerIndex; ++i) out.lumps.push_back(img.lumps[static_cast<size_t>(i)]);
    out.add_map(0, 0, data);
    // Skips the marker and the ten lumps of the map being replaced.
    for (size_t i = kMarkerIndex + 11; i < img.lumps.size(); ++i) out.lumps.push_back(img.lumps[i]);
    return out.bytes();
}

fixture::Bytes wad_with_things(const std::vector<wad::Thing>& things)
{
    fixture::MapData data = fixture::sample_map(0, 0);
    data.things = things;
    return wad_with_map(data);
}

// path_ is named by dir_, so dir_ has to be constructed first.
ViewRun::ViewRun(const fixture::Bytes& wad) : path_(dir_.file("doom.wad")), original_(wad)
{
    fixture::write_file(path_, wad);
}

ViewRun& ViewRun::step(Step s)
{
    steps_.push_back(std::move(s));
    return *this;
}

ViewRun& ViewRun::key(uint8_t scan, uint8_t shift)
{
    return step([scan, shift](host::HeadlessHost& h) { h.key(scan, shift); });
}

// Queues no input. The pointer is kept, not the text, so why must stay valid until run().
ViewRun& ViewRun::expect_menu(const char* why)
{
    return step([why](host::HeadlessHost& h) { EXPECT_TRUE(h.text_mode()) << why; });
}

// Replaces options set earlier instead of adding to them, and has to be called before run().
ViewRun& ViewRun::options(std::vector<std::string> more)
{
    options_ = std::move(more);
    return *this;
}

// With open_view false the V that opens the view is not pressed, and the first step meets the
// program's main screen.
support::RunResult ViewRun::run(bool open_view)
{
    size_t next = 0;
    bool opened = !open_view;
    session_.host().on_wait([&](host::HeadlessHost& h) {
        // A step that only looks at the screen queues nothing: go on to the
        // next one at once.
        while (h.pending() == 0) {
            if (!opened) {
                opened = true;
                h.key(pc::scan::V);
            } else if (next < steps_.size()) {
                // Counts the step before running it. If it queued nothing, the loop goes straight
                // on to the next.
                steps_[next++](h);
            } else {
                if (h.text_mode()) h.key(pc::scan::Q);
                return;
            }
        }
    });
    std::vector<std::string> args{"-w", path_};
    args.insert(args.end(), options_.begin(), options_.end());
    support::RunResult r = support::run_program(session_, args, false);
    // If the program ended early, the remaining checks never ran. Without this the test would pass
    // regardless.
    if (r.ok() && next < steps_.size())
        r.failure =
            "only " + std::to_string(next) + " of " + std::to_string(steps_.size()) + " steps ran";
    return r;
}

// Map y grows upwards and screen y downwards, hence kBy - y. For example (64, 64) gives 144 / 416
// * 479 = 165.8, rounded to 166, and 144 / 288 * 464 + 15 = 247.
Point screen_of(int x, int y)
{
    const double px = (x - kSx) / (kBx - kSx) * kW;
    const double py = (kBy - y) / (kBy - kSy) * kH;
    return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py + kTop))};
}

// Asks the open view for its current mapping, so it also holds after a zoom and for other maps.
// Fractions of the arguments are cut off.
Point screen_at(double x, double y)
{
    const geo::PixelF p =
        mv::map_to_pixel(drv::program().view, static_cast<int>(x), static_cast<int>(y));
    return {tk::vport[tk::kMapVP].sx1 + static_cast<int>(p.x),
            tk::vport[tk::kMapVP].sy1 + static_cast<int>(p.y)};
}

// The inverse of screen_of(), for the full view alone. It truncates, so a round trip can be one
// unit off.
Point map_of(int px, int py)
{
    const double mx = kSx + px / kW * (kBx - kSx);
    const double my = kBy - (py - kTop) / kH * (kBy - kSy);
    return {static_cast<int>(mx), static_cast<int>(my)};
}

// Builds an 8x8 bitmap from the pixels of colour fg in each cell and looks for an equal glyph
// among the printable characters. Text in another colour reads as spaces, and an unknown shape as
// a question mark.
std::string cell_text(const host::HeadlessHost& h, int vp, int row, int col, int len, int fg)
{
    const tk::Viewport& v = tk::vport[vp];
    std::string out;
    for (int i = 0; i < len; ++i) {
        const int x0 = v.sx1 + tk::cell_x(col + i), y0 = v.sy1 + tk::cell_y(row);
        uint8_t bits[8];
        for (int r = 0; r < 8; ++r) {
            bits[r] = 0;
            for (int c = 0; c < 8; ++c)
                if (x0 + c < 640 && h.pixel(x0 + c, y0 + r) == fg)
                    bits[r] |= static_cast<uint8_t>(0x80 >> c);
        }
        char found = '?';
        for (int ch = 32; ch < 127 && found == '?'; ++ch)
            if (std::memcmp(pc::glyph8x8(static_cast<uint8_t>(ch)), bits, 8) == 0)
                found = static_cast<char>(ch);
        out += found;
    }
    return out;
}

namespace {

std::string trimmed(std::string s)
{
    // For a blank row the search returns npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

} // namespace

std::string menu_row(const host::HeadlessHost& h, int row)
{
    return trimmed(cell_text(h, tk::kMenuVP, row, 0, 19));
}

std::string info_row(const host::HeadlessHost& h, int row)
{
    return trimmed(cell_text(h, tk::kInfoVP, row, 0, 19));
}

// Counts pixels of colour 14 in the 9x9 square centred on p, so the result is 0 to 81.
int yellow_near(const host::HeadlessHost& h, Point p)
{
    int n = 0;
    for (int y = p.y - 4; y <= p.y + 4; ++y)
        for (int x = p.x - 4; x <= p.x + 4; ++x) n += h.pixel(x, y) == 14;
    return n;
}

Point menu_point(int row)
{
    const tk::Viewport& v = tk::vport[tk::kMenuVP];
    return {v.sx1 + 40, v.sy1 + tk::cell_y(row) + 4};
}

void click_row(host::HeadlessHost& h, int row)
{
    const Point p = menu_point(row);
    h.click(p.x, p.y);
}

// The same 9x9 square as a mask, row by row, so symbols drawn at different places can be compared.
std::vector<bool> symbol_at(const host::HeadlessHost& h, Point c)
{
    std::vector<bool> mask;
    for (int y = c.y - 4; y <= c.y + 4; ++y)
        for (int x = c.x - 4; x <= c.x + 4; ++x) mask.push_back(h.pixel(x, y) == 14);
    return mask;
}

void drag_thing0_to(host::HeadlessHost& h, Point to)
{
    const Point from = screen_of(64, 64);
    h.mouse_move(from.x, from.y);
    h.mouse_down();
    h.mouse_move(to.x, to.y);
    h.mouse_up();
}

void drag_thing0(host::HeadlessHost& h)
{
    drag_thing0_to(h, kDrop);
}

std::string save_report(const host::HeadlessHost& h)
{
    std::string text;
    for (int row = 12; row <= 16; ++row) {
        const std::string part = info_row(h, row);
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

// Returns runs with both ends included: differences at 3, 4, 5 and 9 give {3, 5} and {9, 9}. Bytes
// past the end of the shorter file count as different.
std::vector<Range> differences(const fixture::Bytes& a, const fixture::Bytes& b)
{
    std::vector<Range> out;
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const bool same = i < a.size() && i < b.size() && a[i] == b[i];
        if (same) continue;
        if (!out.empty() && out.back().last + 1 == i)
            out.back().last = i;
        else
            out.push_back({i, i});
    }
    return out;
}

Range lump_range(const fixture::Bytes& wad, const std::string& lump)
{
    const int index = fixture::find_map_lump(wad, "E1M1", lump);
    const fixture::Entry e = fixture::directory(wad).at(static_cast<size_t>(index));
    // The last byte is included, to match differences().
    return {e.adr, e.adr + e.size - 1};
}

Step drag_on_map(double x1, double y1, double x2, double y2, uint8_t shift)
{
    // The pixels are worked out when the step runs, because the view must be open by then.
    return [=](host::HeadlessHost& h) {
        const Point a = screen_at(x1, y1), b = screen_at(x2, y2);
        h.set_shift(shift);
        h.mouse_move(a.x, a.y);
        h.mouse_down();
        h.mouse_move((a.x + b.x) / 2, (a.y + b.y) / 2);
        h.mouse_move(b.x, b.y);
        h.mouse_up();
        h.set_shift(0);
    };
}

fixture::MapData two_rooms()
{
    fixture::MapData d = fixture::sample_map(0, 0);
    d.verts = {{0, 0}, {128, 0}, {256, 0}, {256, 128}, {128, 128}, {0, 128}};
    d.lines = {
        {0, 5, 1, 0, 0, 0, wad::kNoIndex},
        {5, 4, 1, 0, 0, 1, wad::kNoIndex},
        {4, 1, 4, 0, 0, 2, 3},
        {1, 0, 1, 0, 0, 4, wad::kNoIndex},
        {4, 3, 1, 0, 0, 5, wad::kNoIndex},
        {3, 2, 1, 0, 0, 6, wad::kNoIndex},
        {2, 1, 1, 0, 0, 7, wad::kNoIndex},
    };
    // Sidedefs 2 and 3 are the two sides of the shared wall, one in each room.
    const int16_t sector_of[] = {0, 0, 0, 1, 0, 1, 1, 1};
    d.sides.resize(8);
    for (int j = 0; j < 8; ++j) {
        d.sides[j] = {};
        // A distinct offset makes each sidedef recognisable in the records.
        d.sides[j].xoff = static_cast<int16_t>(j);
        d.sides[j].upper[0] = d.sides[j].lower[0] = '-';
        std::memcpy(d.sides[j].middle, "STARTAN3", 8);
        d.sides[j].sect_idx = sector_of[j];
    }
    d.things = {{64, 64, 90, 1, 7}};
    return d;
}

} // namespace mmtest

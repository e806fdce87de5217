// The name list's preview: the picture scaled to fit a 64 x 64 box at the
// panel's top right, each pixel given the one of the view's 16 colours
// nearest its colour in the game's palette, ordered-dithered so that the
// shades between two of them still show.
#include "mapview/name_preview.h"

#include <algorithm>
#include <array>

#include "dos/surface.h"
#include "mapview/name_list.h"
#include "mapview/panel.h"
#include "mapview/view.h"
#include "pc/machine.h"
#include "toolkit/viewport.h"
#include "wad/resource_pictures.h"

namespace mv {

namespace {

// The box, in the menu panel's own coordinates, right of the names and
// below the title; the name is printed under it.
constexpr int kBoxX = 88, kBoxY = 16, kBoxSide = 64;
constexpr int kNameRow = 7, kNameCol = 11;
constexpr int kWhite = 15, kBlack = 0;

// A 4 x 4 Bayer matrix: the threshold each pixel's colour is moved by.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kDitherSpread = 48; // about half the step between two EGA levels

int nearest_colour(int r, int g, int b)
{
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = pc::kEgaPalette[static_cast<size_t>(i)];
        const long dr = r - static_cast<int>(c >> 16 & 0xFF),
                   dg = g - static_cast<int>(c >> 8 & 0xFF), db = b - static_cast<int>(c & 0xFF);
        // Weighted as the eye weighs them.
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

int view_colour(const std::array<std::array<uint8_t, 3>, 256>& pal, int index, int x, int y)
{
    if (index < 0) return kBlack; // no patch there
    const int shift = (kBayer[y & 3][x & 3] * 2 - 15) * kDitherSpread / 30;
    const auto& c = pal[static_cast<size_t>(index & 0xFF)];
    return nearest_colour(c[0] + shift, c[1] + shift, c[2] + shift);
}

} // namespace

void draw_name_preview(View& v, const std::string& name)
{
    tk::vp_printf(tk::kMenuVP, kNameRow, kNameCol, kNormal, "%-8.8s", name.c_str());
    const wad::Sources wads{v.wad, v.iwad};
    const auto pal = wad::palette_of(wads);
    const bool flat = !is_wall(v.names.field);
    const wad::Picture pic =
        flat ? wad::flat_picture(wads, name) : wad::texture_picture(wads, name);
    if (!pal || pic.empty()) return;
    // One scale on both axes: the longer side fills the box.
    const int longer = std::max(pic.width, pic.height);
    const int w = std::max(1, pic.width * kBoxSide / longer),
              h = std::max(1, pic.height * kBoxSide / longer);
    const int x0 = kBoxX + (kBoxSide - w) / 2, y0 = kBoxY + (kBoxSide - h) / 2;
    tk::vp_switch(tk::kMenuVP);
    bgi::setcolor(kWhite);
    bgi::rectangle(kBoxX - 1, kBoxY - 1, kBoxX + kBoxSide, kBoxY + kBoxSide);
    bgi::setfillstyle(1, kBlack);
    bgi::bar(kBoxX, kBoxY, kBoxX + kBoxSide - 1, kBoxY + kBoxSide - 1);
    for (int y = 0; y < h; ++y) {
        const int sy = y * pic.height / h;
        // Runs of one colour drawn as one bar.
        int run_start = 0, run_colour = -1;
        for (int x = 0; x <= w; ++x) {
            const int colour = x < w ? view_colour(*pal, pic.at(x * pic.width / w, sy), x, y) : -2;
            if (colour == run_colour) continue;
            if (run_colour >= 0) {
                bgi::setfillstyle(1, run_colour);
                bgi::bar(x0 + run_start, y0 + y, x0 + x - 1, y0 + y);
            }
            run_start = x;
            run_colour = colour;
        }
    }
}

} // namespace mv

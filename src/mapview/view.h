// One open map view: the document it shows (which it owns), the WAD the map is
// saved to, the selection, the view window and the loop's state.  Every
// function of the view takes it.
#pragma once

#include <string>

#include "catalogue/target.h"
#include "mapdoc/document.h"
#include "mapgeom/scale.h"
#include "mapview/additions.h"
#include "mapview/check_state.h"
#include "mapview/loop_state.h"
#include "mapview/name_list.h"
#include "mapview/selection.h"
#include "play/playing.h"
#include "settings/settings.h"
#include "wad/wad.h"

namespace mv {

// The modes and tools a view offers (mode.h, mode_table.cpp).
struct ModeTable;
const ModeTable& view_modes();

struct View {
    View() = default;
    View(wad::Wad& w, wad::Map m) : wad(&w), doc(std::move(m)) {}

    wad::Wad* wad = nullptr; // where a save goes; none in a view without a WAD
    // The game's IWAD beside a PWAD, none otherwise: its texture and flat
    // names join the WAD's in the name lists and count as defined for the
    // map checks, as for --check, and F9 plays the map on it.  Kept from one
    // view to the next.
    const wad::Wad* iwad = nullptr;
    // The engines the map is made for, as the program decided it: the
    // specials, sector types, flags and things are named and checked from
    // their tables.
    cat::Target target = cat::Target::Vanilla;
    // The map shown, its history, its saved shape, the records chosen in it
    // (for group edits; `sel` is the view's own pick of one record per mode)
    // and the checks' last result.
    doc::Document doc;
    Selection sel;
    const ModeTable* modes = &view_modes(); // its modes and tools (mode.h)
    // What the view adds to the classic screens (all off in the classic mode).
    Additions additions;

    geo::SCALE scale{};
    // Bounding box of all vertexes, widened by geo::kMargin on every side.
    int map_xmin = 0, map_xmax = 0, map_ymin = 0, map_ymax = 0;
    // The map point under the mouse pointer, as last computed.
    float mapx = 0.0f, mapy = 0.0f;

    // The catalogue row, counted from the category's start, shown in the
    // first row of a thing list page.
    int menu_srow = 0;
    // The texture or flat name list while its page is shown.
    NameList names;
    // The number the generalized special page builds from its fields.
    int generalized = 0;

    // The grid of G: shown or not, and its size in map units (8 to 1024).
    // While it is shown, moved and new vertexes land on it.
    bool grid_shown = false;
    int grid = 64;

    // P: true proportions, the same scale on both axes with the map
    // letterboxed in the area; off, the map is stretched to the area as the
    // classic view draws it.
    bool true_proportions = false;

    // N: the info panel and the field editor show and read heights,
    // offsets, coordinates, tags and numbers in signed decimal; off, in
    // hexadecimal as the classic view does.
    bool decimal = false;

    // Where the choices above are kept from one run to the next; none (a
    // view built by a test, a fuzzer) keeps nothing.
    settings::Settings* settings = nullptr;
    // What the view takes from the environment the program was started
    // with (a view built by a test has none unless it gives one): where F9
    // looks for the engine, and the folder of the temporary files of a
    // play-test and a node build (TMPDIR; "" for /tmp).
    play::EngineSearch engine_search;
    std::string tmpdir;

    LoopState loop;
    CheckState checks; // the view's side of the map checks: the problem list's place (F3)
};

} // namespace mv

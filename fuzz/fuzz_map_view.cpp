// Fuzz target: the fuzz input is a WAD file, and every map of it that the
// program agrees to show is shown: the view entered as the user enters it,
// the map drawn, zoomed all the way in and out around corners of the map,
// panned, and every sidedef and sector highlighted once, all on the
// headless host.  A map that passed the reference check may still hold any
// coordinates, any flag words and any thing types; drawing must cope with
// all of them (UBSan checks every float-to-int conversion on the way).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue/catalogue.h"
#include "dos/mouse.h"
#include "dos/program_exit.h"
#include "dos/surface.h"
#include "driver/startup.h"
#include "fuzz_fixture.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapview.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace {

std::string wad_path;
pc::Machine* machine;
host::HeadlessHost* screen;

// Highlighting walks the cross references: keep it to a bounded number of
// objects so that a huge map stays a fast input.
constexpr int kHighlighted = 64;

void show_map()
{
    if (!mv::enter_view()) return;
    dos::resetmouse();
    dos::setupmouse();
    mv::draw_map();
    dos::showmouse();
    // Zoom in as far as it goes at a corner of the map, then all the way out
    // at the other corner: the extremes of the view window's arithmetic.
    mv::mapx = static_cast<float>(mv::mapXmin);
    mv::mapy = static_cast<float>(mv::mapYmax);
    while (mv::zoom_in()) mv::redraw_step();
    mv::pan_left();
    mv::pan_up();
    mv::redraw_step();
    mv::mapx = static_cast<float>(mv::mapXmax);
    mv::mapy = static_cast<float>(mv::mapYmin);
    while (mv::zoom_out()) mv::redraw_step();
    mv::centre_view();
    mv::redraw_step();
    mv::full_view();
    mv::redraw_step();
    for (int s = 0; s < wad::sidecnt && s < kHighlighted; ++s) {
        mv::sidebright(s);
        mv::sidenorm(s);
    }
    for (int k = 0; k < wad::sectcnt && k < kHighlighted; ++k) {
        mv::sectbright(k);
        mv::sectnorm(k);
    }
    for (int t = 0; t < wad::thingcnt && t < kHighlighted; ++t) {
        mv::draw_thing(t, 0);
        mv::draw_thing(t, mv::kThingColour);
    }
    host::sync();
    wad::freemapmem();
    dos::hidemouse();
    bgi::restorecrtmode();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wad_path = fuzzfix::scratch_file("kesto-fuzz-view");
    machine = new pc::Machine;
    screen = new host::HeadlessHost(*machine);
    host::install(*machine, screen);
    cat::items_set();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzzfix::put_file(wad_path, data, size)) std::abort();
    wad::reset();
    wad::wadname = wad_path;
    bgi::reset();
    tk::reset_viewports();
    dos::reset_mouse();
    // The graphics check of the interactive start-up, then text mode.
    drv::open_grafix();
    bgi::restorecrtmode();
    try {
        wad::init_wad();
        for (int slot = 0; slot < wad::kMapSlots; ++slot) {
            if (!wad::map_present[slot]) continue;
            wad::ep = slot / wad::kMapsPerEpisode;
            wad::map = slot % wad::kMapsPerEpisode;
            mv::reset_scale();
            show_map();
        }
    } catch (const dos::ProgramExit&) {
        // Not a WAD, or no memory: the program ends with its message.
    }
    wad::reset();
    return 0;
}

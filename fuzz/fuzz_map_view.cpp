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
#include "mapgeom/appearance.h"
#include "mapview/draw.h"
#include "mapview/highlight.h"
#include "mapview/mapview.h"
#include "mapview/redraw.h"
#include "mapview/scale.h"
#include "toolkit/viewport.h"
#include "wad/wad.h"

namespace {

std::string wad_path;
pc::Machine* machine;
host::HeadlessHost* screen;

// Highlighting walks the cross references: keep it to a bounded number of
// objects so that a huge map stays a fast input.
constexpr int kHighlighted = 64;

void show_map(wad::Wad& w, wad::MapId id)
{
    mv::View v;
    if (!mv::enter_view(v, w, id).ok()) return;
    dos::resetmouse();
    dos::setupmouse();
    mv::draw_map(v);
    dos::showmouse();
    // Zoom in as far as it goes at a corner of the map, then all the way out
    // at the other corner: the extremes of the view window's arithmetic.
    v.mapx = static_cast<float>(v.map_xmin);
    v.mapy = static_cast<float>(v.map_ymax);
    while (mv::zoom_in(v)) mv::redraw_step(v);
    mv::pan_left(v);
    mv::pan_up(v);
    mv::redraw_step(v);
    v.mapx = static_cast<float>(v.map_xmax);
    v.mapy = static_cast<float>(v.map_ymin);
    while (mv::zoom_out(v)) mv::redraw_step(v);
    mv::centre_view(v);
    mv::redraw_step(v);
    mv::full_view(v);
    mv::redraw_step(v);
    for (int s = 0; s < v.doc.map.sides.count() && s < kHighlighted; ++s) {
        mv::sidebright(v, s);
        mv::sidenorm(v, s);
    }
    for (int k = 0; k < v.doc.map.sects.count() && k < kHighlighted; ++k) {
        mv::sectbright(v, k);
        mv::sectnorm(v, k);
    }
    for (int t = 0; t < v.doc.map.things.count() && t < kHighlighted; ++t) {
        mv::draw_thing(v, t, 0);
        mv::draw_thing(v, t, geo::kThingColour);
    }
    host::sync();
    v.doc.map = wad::Map{};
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzzfix::put_file(wad_path, data, size)) std::abort();
    bgi::reset();
    tk::reset_viewports();
    dos::reset_mouse();
    // The graphics check of the interactive start-up, then text mode.
    drv::open_grafix();
    bgi::restorecrtmode();
    try {
        wad::Wad w;
        if (!w.open(wad_path).ok()) return 0; // not a WAD: the program ends with its message
        for (const wad::FoundMap& found : w.maps())
            if (found.present()) show_map(w, found.id);
    } catch (const dos::ProgramExit&) {
        // Not a WAD, or no memory: the program ends with its message.
    }
    return 0;
}

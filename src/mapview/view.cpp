// Entering and leaving the map view.  The map is loaded and checked before
// the screen changes, so that a map that cannot be shown is refused with a
// message on the text screen and the view never opens.
#include <string>

#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapview/draw.h"
#include "mapview/mapview.h"
#include "mapview/scale.h"
#include "mapview/selection.h"
#include "toolkit/markers.h"
#include "toolkit/msgout.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

namespace {

constexpr int kMessageCol = 20, kMessageRow = 20;

// The leaving sequence, also when the loop is left by an exception (the end
// of the program, or a test's script running out).
struct LeaveView {
    ~LeaveView()
    {
        wad::freemapmem();
        dos::hidemouse();
        bgi::restorecrtmode();
    }
};

void set_up_screen()
{
    bgi::setgraphmode(bgi::getgraphmode());
    // Entering graphics resets the surface's viewport to the whole screen,
    // so whichever slot was current in an earlier view is current no more.
    tk::NowVP = -1;
    for (int vp = tk::kTitleVP; vp <= tk::kInfoVP; ++vp) tk::vp_create(tk::vport, vp);
    tk::vp_clear(tk::kTitleVP, NO_VALUE, 1);
    draw_header();
    tk::vp_clear(tk::kMenuVP, NO_VALUE, 1);
    tk::vp_clear(tk::kInfoVP, NO_VALUE, 1);
}

} // namespace

bool enter_view()
{
    if (!wad::current_map_present()) {
        con::msgout(kMessageCol, kMessageRow, wad::absent_map_message().c_str());
        return false;
    }
    const std::string problem = wad::getmapmem();
    if (!problem.empty()) {
        con::msgout(kMessageCol, kMessageRow, problem.c_str());
        return false;
    }
    reset_selection();
    set_up_screen();
    compute_extents();
    return true;
}

void view_map()
{
    if (!enter_view()) return;
    LeaveView leave;
    map_mode();
}

} // namespace mv

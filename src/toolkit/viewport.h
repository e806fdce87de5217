// The five viewport slots of the graphics screen (title strip, map area,
// menu panel, info panel, window slot), their text cell grid, the hit tests
// and mouse confinement.  Each slot has its own origin, clip rectangle and
// background colour; drawing in a slot starts with vp_switch().
#pragma once

#include <cstdint>

#include "toolkit/markers.h" // NO_VALUE: the slot's own background in vp_clear

namespace tk {

// One viewport, screen pixels; both sx2 and sy2 belong to it.
struct Viewport {             // `VIEW_PORT`
    int16_t sx1, sy1;         // left column (a multiple of 8), top row
    int16_t sx2, sy2;         // right column (one less than a multiple of 8), bottom row
    int16_t xoffset, yoffset; // screen position of the viewport's own origin
    int16_t x1, y1, x2, y2;   // the corners in the viewport's own coordinates
    int16_t bg;               // background colour
    int16_t vph;              // 0 open, -1 closed
};
static_assert(sizeof(Viewport) == 24);

inline constexpr int kViewPorts = 5;
inline constexpr int kTitleVP = 0, kMapVP = 1, kMenuVP = 2, kInfoVP = 3, kWindowVP = 4;

// The viewport table, one entry per slot; all zero at start.
extern Viewport vport[kViewPorts];
// The slot last applied to the surface; -1 at start.  It counts only for the
// graphics mode it was applied in: vp_switch() applies the slot again after
// a mode set.
extern int active_vp; // `NowVP`

// Text metrics of the 8 x 8 font: cells 8 wide, rows 12 apart.
inline constexpr int chWidth = 8;
inline constexpr int chHeight = 8;
inline constexpr int LineSpace = 4;

// Screen size in pixels; the graphics start-up sets them.
extern int ScrnXmax;
extern int ScrnYmax;

// Defines slot vp (0-3) of vpdata from the fixed layout; other slots are
// ignored (slot 4 needs its rectangle: use the overload below).
void vp_create(Viewport* vpdata, int vp);
// Defines slot vp: 0-3 from the fixed layout (the rectangle is ignored), 4
// from (sx1, sy1)-(sx2, sy2) and bg; other slots are ignored.  Columns are
// aligned to whole groups of 8.  Neither touches the surface nor active_vp.
void vp_create(Viewport* vpdata, int vp, int sx1, int sy1, int sx2, int sy2, int bg);

// Makes slot vp current on the surface unless it already is (in the same
// graphics mode).
void vp_switch(int vp);
// Fills the slot with colour (NO_VALUE: its bg); border != 0 adds a white
// outline on its edges.
void vp_clear(int vp, int colour, int border);
// Clears text rows row1 to row2 in the slot's bg, 3-pixel margins kept.
void vp_rowclr(int vp, int row1, int row2);
// Formatted text (at most 255 characters) at text cell (row, col): norm != 0
// white on bg, norm == 0 bg on white; its box is one pixel wider and taller.
void vp_printf(int vp, int row, int col, int norm, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
// Confines the mouse to the slot (vp < 0: the whole screen) and centres it.
void vp_limit(int vp);
// Closes the slot (it drops out of which_vp) and frees the mouse.
void vp_close(int vp);
// The first open slot with sx1 <= px < sx2 and sy1 <= py < sy2, or -1.
int which_vp(int px, int py);
// The text row under a screen point of an open slot; -1 outside every slot.
int which_row(int px, int py);

// The text cell's top-left pixel, in the viewport's own coordinates.
inline constexpr int cell_x(int col)
{
    return col * chWidth + 3;
}
inline constexpr int cell_y(int row)
{
    return row * (chHeight + LineSpace) + 3;
}

// Back to the start-up state: all slots zero, active_vp -1, 640 x 480 (tests).
void reset_viewports();

} // namespace tk

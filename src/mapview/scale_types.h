// The view window of the map area: what part of the map the area shows.
#pragma once

namespace mv {

// The view window, seven 32-bit floats in this order.
struct SCALE {
    float bx;   // map x at the right edge of the map area
    float by;   // map y at the top edge
    float sx;   // map x at the left edge
    float sy;   // map y at the bottom edge
    float midx; // centre of the window: sx + (bx - sx) / 2
    float midy; // sy + (by - sy) / 2
    float zoom; // 1.0 at the full view; / 1.3 per zoom-in step, x 1.3 per zoom-out step
};
static_assert(sizeof(SCALE) == 7 * sizeof(float));

} // namespace mv

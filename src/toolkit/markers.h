// Marker values that stand in argument lists where a coordinate or a value
// is expected; all lie far outside the range of screen coordinates.
#pragma once

#include <cstdint>

inline constexpr int16_t CUR_POS = static_cast<int16_t>(0xFABD);  // the current position
inline constexpr int16_t REL_POS = static_cast<int16_t>(0xF691);  // dx, dy follow
inline constexpr int16_t NO_VALUE = static_cast<int16_t>(0xC868); // no value / the default

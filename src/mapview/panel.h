// Small rules shared by everything the view prints about map records.
#pragma once

#include <cstdint>

namespace mv {

// vp_printf's `norm`: white text on the panel's background.
inline constexpr int kNormal = 1;

// Bit of the thing's flags that each row 7-11 of the thing menu toggles,
// and the labels under which the info panel shows them.
inline constexpr int kSkill12 = 1, kSkill3 = 2, kSkill4 = 4, kOtherBit = 8, kNetOnly = 16;

// The 16-bit two's-complement form that every hexadecimal field shows.
inline unsigned hex16(int v)
{
    return static_cast<uint16_t>(v);
}

// Whether `index` names one of `count` loaded records.
inline bool valid(int index, int count)
{
    return index >= 0 && index < count;
}

} // namespace mv

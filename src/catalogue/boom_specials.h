// The specials each engine after Doom added, each table in number order.
#pragma once

#include <span>

#include "catalogue/specials.h"

namespace cat {

std::span<const LineSpecial> boom_specials();
std::span<const LineSpecial> mbf_specials();
std::span<const LineSpecial> mbf21_specials();

} // namespace cat

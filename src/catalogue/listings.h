// The two text listings of the current map's things, and the sort they use.
#pragma once

#include <cstdint>

namespace cat {

void thing_list();      // "l)  List things"
void thing_census();    // "o)  Sorted List"
// Shell sort of x[0..n-1], applying every exchange to y as well.
void msort(int n, int16_t* x, int16_t* y);

} // namespace cat

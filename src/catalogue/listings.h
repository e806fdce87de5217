// The two text listings of the current map's things, and the sort they use.
#pragma once

#include <cstdint>
#include <vector>

namespace cat {

void thing_list();   // "l)  List things"
void thing_census(); // "o)  Sorted List"
// Shell sort of x[0..n-1], applying every exchange to y as well.
void msort(int n, int16_t* x, int16_t* y);
void msort(int n, int16_t* x, int* y);

// The census of the loaded things: each distinct type once (found) with how
// many things have it (cnt), nfnd entries, in order of first occurrence.
// The tables grow with the map.
extern std::vector<int16_t> found;
extern std::vector<int> cnt;
extern int nfnd;
void count_types();

// Waits for a key (bioskey(0): scan code << 8 | character); -1 when the user
// closed the window instead.
int wait_key();

} // namespace cat

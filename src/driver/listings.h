// The main menu's two text listings of a map's things, the sort they use,
// and their texts for the batch listings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "wad/map.h"

namespace drv {

// The listings of a map whose THINGS are loaded, on a cleared screen; each
// returns when the user leaves it.
void thing_list(const wad::Map& m);   // "l)  List things"
void thing_census(const wad::Map& m); // "o)  Sorted List"
// The texts of a listing: its title and one text per line, each as the
// screen prints it (with its line ends).
struct ListingText {
    std::string title;
    std::vector<std::string> lines;
};
ListingText thing_list_text(const wad::Map& m);
ListingText thing_census_text(const wad::Map& m);
// The listing as plain text: the title, then the lines, each on a line of
// its own, as the screen shows them without paging.
std::string plain_text(const ListingText& l);
// The batch listings: the plain text of thing_list_text and
// thing_census_text, written to `out` as it is made, so that a map of
// millions of things needs no more memory than the map itself.
// With Numbers::Decimal (--decimal) the positions and types are signed
// decimal numbers instead of hexadecimal fields.
enum class Numbers { Hex, Decimal };
void write_thing_list(const wad::Map& m, std::FILE* out, Numbers numbers = Numbers::Hex);
void write_thing_census(const wad::Map& m, std::FILE* out, Numbers numbers = Numbers::Hex);

// Shell sort of x[0..n-1], applying every exchange to y as well.
void msort(int n, int16_t* x, int16_t* y);
void msort(int n, int16_t* x, int* y);

// The census of a map's things: each distinct type once (found) with how
// many things have it (cnt), nfnd entries, in order of first occurrence.
struct Census {
    std::vector<int16_t> found;
    std::vector<int> cnt;
    int nfnd = 0;
};
Census count_types(const wad::Map& m);

// Waits for a key (bioskey(0): scan code << 8 | character); -1 when the user
// closed the window instead.
int wait_key();

} // namespace drv

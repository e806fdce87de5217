// The page that builds one of Boom's generalized linedef types from its
// fields, as a map editor's dialog does: the class (floor, ceiling, door,
// locked door, lift, stairs, crusher), then each field of it a row that a
// click steps to its next value; the number and its words below, and a
// row that gives the linedef that special.  For the targets with Boom's
// tables; opened from the kinds page.
#pragma once

#include "mapview/view.h"

namespace mv {

inline constexpr int MENU_GENERALIZED = 54;
// Where the page starts without a number of its own: a floor, W1, slow,
// down to the highest neighbour floor, no change.
inline constexpr int kGeneralizedStart = 0x6000;

// Rows of the page: the class, the fields from kGenFirstFieldRow, the row
// that sets the special, the words of the number from kGenWordsRow.
inline constexpr int kGenClassRow = 1, kGenFirstFieldRow = 2, kGenSetRow = 10, kGenWordsRow = 12;

// Opens the page on the linedef's own special when it is generalized,
// else on the last number built (generalized_click.cpp).
void open_generalized_page(View& v);
// A click on row b: a field stepped, or the special set.
void generalized_page_click(View& v, int b);
void print_generalized_page(const View& v);

// The number with field `i` of its class stepped to its next value (the
// class row is field -1: the next class, its trigger and speed kept).
int generalized_stepped(int number, int i);
// The rows of the number's fields: "Trigger: W1", "Speed: slow", ...
std::vector<std::string> generalized_field_rows(int number);

} // namespace mv

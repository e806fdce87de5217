// Drawing primitives and thing symbols on the graphics surface, in the
// coordinates of the current viewport.  None of them hides the mouse
// cursor; callers that draw while it may be visible hide it around the call.
#pragma once

#include <concepts>
#include <cstdint>

#include "toolkit/markers.h"

namespace tk {

// A point group of an argument list, written as a braced list:
//   {x, y}                  an absolute point
//   {CUR_POS}               the current graphics position
//   {REL_POS, dx, dy}       relative: to the current position for a first
//                           point, to the first point for a second point
// The form is told by the number of values, so any x (even one equal to a
// marker value) is taken as a coordinate in {x, y}.  The marker forms take
// only the 16-bit marker constants' type, so a stray int is a compile error;
// a marker form holding the wrong marker is invalid and the call draws
// nothing.
struct Point {
    enum class Kind : uint8_t { Absolute, Current, Relative, Invalid };
    Kind kind;
    int x, y;

    constexpr Point(int x_, int y_) : kind(Kind::Absolute), x(x_), y(y_) {}
    template <std::same_as<int16_t> M>
    constexpr Point(M marker) : kind(marker == CUR_POS ? Kind::Current : Kind::Invalid), x(0), y(0)
    {
    }
    template <std::same_as<int16_t> M>
    constexpr Point(M marker, int dx, int dy)
        : kind(marker == REL_POS ? Kind::Relative : Kind::Invalid), x(dx), y(dy)
    {
    }
};

// The surface's current position, through two pointers.
void QueryPosn(int* px, int* py);
void TextPosn(int* px, int* py);

// type 0: a line from `first` to `second` in `colour`; the current position
// ends at the second point.  1: a solid box in `colour` with the two points
// as opposite corners, no outline.  2: a box outline in `colour`.  Any other
// type draws nothing and changes nothing.  The colour settings stay in force
// afterwards.  `linestyle` has no effect.  {CUR_POS} as the second point
// means the current position.
void DrawLineBox(Point first, Point second, int colour, int type, int linestyle = NO_VALUE);

// Formatted text (at most 255 characters) at `at` (a first-point group) in
// `fg` on a box filled with `bg` that is one pixel wider and taller than the
// characters.  The current position does not move.
void gprintf(Point at, int fg, int bg, const char* fmt, ...) __attribute__((format(printf, 4, 5)));

// A pixel position, in the coordinates of whatever is drawn on.
struct Pixel {
    int x, y;
};

// The lines a thing symbol is made of, for the screen and for pictures
// alike.  Segments: `count` lines, each from one pixel to another, both
// included.  Box: the outline of the rectangle with segments[0]'s two
// pixels as opposite corners.  Circle: the ring of `radius` around `centre`.
struct SymbolShape {
    enum class Form { Segments, Box, Circle };
    struct Segment {
        Pixel from, to;
    };
    Form form = Form::Segments;
    Segment segments[8]{};
    int count = 0;
    Pixel centre{};
    int radius = 0;
};
// The shape of symbol `symb` as DrawSymbol() draws it.
SymbolShape symbol_shape(int x, int y, int angle, int r, int symb);

// Symbol `symb` centred on (x, y), radius r pixels, in `colour`; `angle` in
// degrees counter-clockwise as seen on the screen.  1 (and NO_VALUE and every
// code outside 2-6): circle, drawing colour restored afterwards; 2 arrow,
// 3 square, 4 cross, 5 star, 6 fan: the drawing colour stays `colour`.
void DrawSymbol(int x, int y, int angle, int r, int colour, int symb);

// The half-side of the square symbol: 2r / (sqrt 2 + 1), nearest integer.
int square_half_side(int r);
// Nearest integer, halves away from zero, saturated to the int range.
int nearest_int(double v);

// Text `text` at (x, y) in `fg` on its `bg` box (shared by gprintf and the
// viewport text output).
void text_on_box(int x, int y, int fg, int bg, const char* text);

} // namespace tk

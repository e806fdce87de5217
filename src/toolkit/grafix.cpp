// Drawing primitives and thing symbols over the BGI surface.
#include "toolkit/grafix.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "dos/surface.h"

namespace tk {

namespace {

constexpr size_t kTextBuffer = 256;
constexpr double kPi = 3.14159265358979323846;

int saturate(int64_t v)
{
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int truncate_int(double v)
{
    if (!(v > -2147483649.0)) return std::numeric_limits<int>::min();
    if (!(v < 2147483648.0)) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Where a point group lands, given the position it is relative to.
bool resolve(const Point& p, Pixel base, Pixel current, Pixel& out)
{
    switch (p.kind) {
    case Point::Kind::Absolute: out = {p.x, p.y}; return true;
    case Point::Kind::Current: out = current; return true;
    case Point::Kind::Relative:
        out = {saturate(int64_t{base.x} + p.x), saturate(int64_t{base.y} + p.y)};
        return true;
    case Point::Kind::Invalid: break;
    }
    return false;
}

// P(a): the point at angle a (degrees) on the circle of radius r around
// (x, y).  The angle in radians is rounded to a float first: that rounding
// decides where corners near a pixel edge fall (the arrow of radius 10 at
// angle 0 has its back corner at x 94.9999995, drawn at 95).
struct Polar {
    double x, y;
};

Polar on_circle(int x, int y, int r, int64_t a)
{
    const float rad = static_cast<float>(static_cast<double>(a) * kPi / 180.0);
    return {x + r * std::cos(static_cast<double>(rad)), y - r * std::sin(static_cast<double>(rad))};
}

Pixel truncated(Polar p)
{
    return {truncate_int(p.x), truncate_int(p.y)};
}
Pixel rounded(Polar p)
{
    return {nearest_int(p.x), nearest_int(p.y)};
}

} // namespace

int nearest_int(double v)
{
    return truncate_int(v >= 0 ? v + 0.5 : v - 0.5);
}

int square_half_side(int r)
{
    return nearest_int(2.0 * r / (std::sqrt(2.0) + 1.0));
}

void QueryPosn(int* px, int* py)
{
    *px = bgi::getx();
    *py = bgi::gety();
}

void TextPosn(int* px, int* py)
{
    *px = bgi::getx();
    *py = bgi::gety();
}

void DrawLineBox(Point first, Point second, int colour, int type, int /*linestyle*/)
{
    Pixel cur{};
    QueryPosn(&cur.x, &cur.y);
    Pixel a{}, b{};
    if (!resolve(first, cur, cur, a) || !resolve(second, a, cur, b)) return;
    switch (type) {
    case 0:
        bgi::setcolor(colour);
        if (first.kind != Point::Kind::Current) bgi::moveto(a.x, a.y);
        bgi::lineto(b.x, b.y);
        break;
    case 1:
        bgi::setfillstyle(bgi::SOLID_FILL, colour);
        bgi::bar(a.x, a.y, b.x, b.y);
        break;
    case 2:
        bgi::setcolor(colour);
        bgi::rectangle(a.x, a.y, b.x, b.y);
        break;
    default: break;
    }
}

void text_on_box(int x, int y, int fg, int bg, const char* text)
{
    const int64_t len = static_cast<int64_t>(std::strlen(text));
    DrawLineBox({x, y}, {saturate(x + len * 8), saturate(int64_t{y} + 8)}, bg, 1);
    bgi::setcolor(fg);
    bgi::outtextxy(x, y, text);
}

void gprintf(Point at, int fg, int bg, const char* fmt, ...)
{
    Pixel cur{};
    TextPosn(&cur.x, &cur.y);
    Pixel p{};
    if (!resolve(at, cur, cur, p)) return;
    char buf[kTextBuffer];
    va_list ap;
    va_start(ap, fmt);
    if (std::vsnprintf(buf, sizeof buf, fmt, ap) < 0) buf[0] = '\0';
    va_end(ap);
    text_on_box(p.x, p.y, fg, bg, buf);
}

SymbolShape symbol_shape(int x, int y, int angle, int r, int symb)
{
    const int64_t a = angle;
    SymbolShape s;
    auto segment = [&s](Pixel from, Pixel to) { s.segments[s.count++] = {from, to}; };
    // A diameter: from P(a), truncated, through the centre to P(a + 180).
    auto stroke = [&](int64_t at) {
        segment(truncated(on_circle(x, y, r, at)), {x, y});
        segment({x, y}, rounded(on_circle(x, y, r, (at + 180) % 360)));
    };
    switch (symb) {
    case 2: { // arrow: tip at the facing angle, back corners 120 degrees either side
        s.form = SymbolShape::Form::Segments;
        const Pixel tip = truncated(on_circle(x, y, r, a));
        const Pixel left = rounded(on_circle(x, y, r, (a + 120) % 360));
        const Pixel right = rounded(on_circle(x, y, r, (a + 240) % 360));
        segment(tip, left);
        segment(left, {x, y});
        segment({x, y}, right);
        segment(right, tip);
        break;
    }
    case 3: {
        s.form = SymbolShape::Form::Box;
        const int t = square_half_side(r);
        segment({saturate(int64_t{x} - t), saturate(int64_t{y} - t)},
                {saturate(int64_t{x} + t), saturate(int64_t{y} + t)});
        break;
    }
    case 4:
        s.form = SymbolShape::Form::Segments;
        stroke(a);
        stroke((a + 90) % 360);
        break;
    case 5:
        s.form = SymbolShape::Form::Segments;
        for (int step = 0; step < 4; ++step) stroke(step == 0 ? a : (a + 45 * step) % 360);
        break;
    case 6:
        s.form = SymbolShape::Form::Segments;
        for (int fan : {135, 225, 315, 45})
            segment({saturate(int64_t{x} - r), y}, rounded(on_circle(x, y, r, fan)));
        break;
    default: // 1, NO_VALUE and unknown codes
        s.form = SymbolShape::Form::Circle;
        s.centre = {x, y};
        s.radius = r;
        break;
    }
    return s;
}

void DrawSymbol(int x, int y, int angle, int r, int colour, int symb)
{
    const SymbolShape s = symbol_shape(x, y, angle, r, symb);
    switch (s.form) {
    case SymbolShape::Form::Segments:
        // Each segment on its own: a line covers the same pixels whichever
        // way it is drawn, and the current position ends where the last
        // segment ends.
        for (int i = 0; i < s.count; ++i)
            DrawLineBox({s.segments[i].from.x, s.segments[i].from.y},
                        {s.segments[i].to.x, s.segments[i].to.y}, colour, 0);
        break;
    case SymbolShape::Form::Box:
        DrawLineBox({s.segments[0].from.x, s.segments[0].from.y},
                    {s.segments[0].to.x, s.segments[0].to.y}, colour, 2);
        break;
    case SymbolShape::Form::Circle: {
        const int saved = bgi::getcolor();
        bgi::setcolor(colour);
        bgi::circle(s.centre.x, s.centre.y, s.radius);
        bgi::setcolor(saved);
        break;
    }
    }
}

} // namespace tk

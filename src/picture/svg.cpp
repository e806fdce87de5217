// The SVG: plain SVG 1.1 in map units.  The one transform of the drawing
// maps them onto the picture's pixels exactly as the PNG lays them out
// (pixel centres at whole numbers plus one half), so both pictures agree
// and the SVG stays crisp at any zoom.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "mapgeom/appearance.h"
#include "mapgeom/placement.h"
#include "picture/output_file.h"
#include "picture/picture.h"
#include "toolkit/grafix.h"

namespace pic {

namespace {

// The document goes out in pieces of about 64 KB, so that a map of
// millions of things is never held whole.  Every number is formatted with
// std::to_chars straight into the piece: no string is made per element.
class SvgText {
public:
    explicit SvgText(const SvgSink& put) : put_(put), buf_(new char[kCapacity]) {}
    SvgText(const SvgText&) = delete;
    SvgText& operator=(const SvgText&) = delete;

    SvgText& operator<<(std::string_view text)
    {
        if (text.size() > kRoom) {
            // Only a title can be this long: it goes out on its own.
            flush();
            if (ok_) ok_ = put_(text);
            return *this;
        }
        room(text.size());
        std::memcpy(buf_.get() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    SvgText& operator<<(char c)
    {
        room(1);
        buf_[used_++] = c;
        return *this;
    }
    SvgText& operator<<(int v)
    {
        room(kNumberRoom);
        used_ = static_cast<size_t>(
            std::to_chars(buf_.get() + used_, buf_.get() + kCapacity, v).ptr - buf_.get());
        return *this;
    }
    // "%.*f" of v with its trailing zeros (and a bare point) dropped, and
    // "-0" written "0".
    void number(double v, int decimals)
    {
        room(kNumberRoom);
        char* const first = buf_.get() + used_;
        char* last = nullptr;
        if (std::isfinite(v) && std::fabs(v) < 1e15) {
            last = std::to_chars(first, first + kNumberRoom, v, std::chars_format::fixed, decimals)
                       .ptr;
        } else { // not a number a map gives; printf's text all the same
            const int n = std::snprintf(first, kNumberRoom, "%.*f", decimals, v);
            last = first + std::min(std::max(n, 0), static_cast<int>(kNumberRoom) - 1);
        }
        if (std::memchr(first, '.', static_cast<size_t>(last - first))) {
            while (last[-1] == '0') --last;
            if (last[-1] == '.') --last;
        }
        if (last - first == 2 && first[0] == '-' && first[1] == '0') {
            first[0] = '0';
            last = first + 1;
        }
        used_ = static_cast<size_t>(last - buf_.get());
    }
    // Ends an element: the piece goes out once it is full enough.
    void end_element()
    {
        if (used_ >= kPiece) flush();
    }
    bool finish()
    {
        flush();
        return ok_;
    }

private:
    static constexpr size_t kPiece = 64 * 1024;
    static constexpr size_t kRoom = 4096; // past a full piece, for one element
    static constexpr size_t kCapacity = kPiece + kRoom;
    static constexpr size_t kNumberRoom = 64; // "%.9f" of any map coordinate

    void room(size_t n)
    {
        if (used_ + n > kCapacity) flush();
    }
    void flush()
    {
        if (ok_ && used_ > 0) ok_ = put_(std::string_view(buf_.get(), used_));
        used_ = 0;
    }

    const SvgSink& put_;
    std::unique_ptr<char[]> buf_;
    size_t used_ = 0;
    bool ok_ = true;
};

// The 16 colours as SVG writes them: "#rrggbb".
struct Colours {
    std::string text[16];
    Colours()
    {
        for (size_t i = 0; i < 16; ++i) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(pc::kEgaPalette[i]));
            text[i] = hex;
        }
    }
    std::string_view operator[](int value) const { return text[static_cast<size_t>(value & 15)]; }
};

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Pixel <-> map units of the layout: X = (x - sx) kx, Y = (by - y) ky.
struct Units {
    double sx, by, kx, ky;
    explicit Units(const Layout& l)
        : sx(l.scale.sx), by(l.scale.by),
          kx(l.area.w / (static_cast<double>(l.scale.bx) - l.scale.sx)),
          ky(l.area.h / (static_cast<double>(l.scale.by) - l.scale.sy))
    {
    }
    double map_x(int px) const { return sx + px / kx; }
    double map_y(int py) const { return by - py / ky; }
};

// A map coordinate or length: three places at most.
void put_num(SvgText& out, double v)
{
    out.number(v, 3);
}

void put_point(SvgText& out, const Units& u, tk::Pixel p)
{
    put_num(out, u.map_x(p.x));
    out << ' ';
    put_num(out, u.map_y(p.y));
}

// A thing symbol as the one element that draws it, placed where the PNG
// draws it.
void put_symbol(SvgText& out, const tk::SymbolShape& s, const Units& u)
{
    switch (s.form) {
    case tk::SymbolShape::Form::Circle:
        out << "<circle cx=\"";
        put_num(out, u.map_x(s.centre.x));
        out << "\" cy=\"";
        put_num(out, u.map_y(s.centre.y));
        out << "\" r=\"";
        put_num(out, s.radius / u.kx);
        out << "\"/>\n";
        return;
    case tk::SymbolShape::Form::Box: {
        const tk::Pixel a = s.segments[0].from, b = s.segments[0].to;
        out << "<rect x=\"";
        put_num(out, u.map_x(std::min(a.x, b.x)));
        out << "\" y=\"";
        put_num(out, u.map_y(std::max(a.y, b.y)));
        out << "\" width=\"";
        put_num(out, std::abs(b.x - a.x) / u.kx);
        out << "\" height=\"";
        put_num(out, std::abs(b.y - a.y) / u.ky);
        out << "\"/>\n";
        return;
    }
    case tk::SymbolShape::Form::Segments: break;
    }
    out << "<path d=\"";
    for (int i = 0; i < s.count; ++i) {
        const tk::SymbolShape::Segment& seg = s.segments[i];
        const bool joined =
            i > 0 && seg.from.x == s.segments[i - 1].to.x && seg.from.y == s.segments[i - 1].to.y;
        if (!joined) {
            out << (i == 0 ? "M" : " M");
            put_point(out, u, seg.from);
        }
        out << " L";
        put_point(out, u, seg.to);
    }
    out << "\"/>\n";
}

} // namespace

bool write_svg_document(const wad::Map& m, const Layout& layout, const std::string& title,
                        const SvgSink& put)
{
    const Units u(layout);
    const Colours colour;
    const int w = layout.width(), h = layout.height();
    SvgText out(put);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << w
        << "\" height=\"" << h << "\" viewBox=\"0 0 " << w << ' ' << h << "\">\n";
    out << "<title>" << escaped(title) << "</title>\n";
    out << "<rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h
        << "\" fill=\"#000000\"/>\n";
    // Map units to pixels, y upwards to y downwards; lines one pixel wide.
    out << "<g transform=\"matrix(";
    out.number(u.kx, 9);
    out << " 0 0 ";
    out.number(-u.ky, 9);
    out << ' ';
    out.number(0.5 - u.sx * u.kx, 6);
    out << ' ';
    out.number(0.5 + u.by * u.ky, 6);
    out << ")\" fill=\"none\" stroke-width=\"";
    out.number(1.0 / u.kx, 6);
    out << "\" stroke-linecap=\"square\">\n";
    // Linedefs in index order, then the things over them, as the view.
    out << "<g id=\"linedefs\">\n";
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& ld = m.lines[i];
        const wad::Vertex& a = m.verts[ld.from];
        const wad::Vertex& b = m.verts[ld.to];
        out << "<line x1=\"" << int{a.x} << "\" y1=\"" << int{a.y} << "\" x2=\"" << int{b.x}
            << "\" y2=\"" << int{b.y} << "\" stroke=\"" << colour[geo::line_colour(ld.flag)]
            << "\"/>\n";
        out.end_element();
    }
    out << "</g>\n";
    // A MAPxx map's things are drawn by the Doom II catalogue.
    const cat::ThingCatalogue& known = cat::things_of(m.id);
    out << "<g id=\"things\" stroke=\"" << colour[geo::kThingColour] << "\">\n";
    for (int i = 0; i < m.things.count(); ++i) {
        const wad::Thing& t = m.things[i];
        geo::Pixel c{};
        if (!geo::thing_centre(layout.scale, layout.area, t.x, t.y, c)) continue;
        put_symbol(
            out,
            tk::symbol_shape(c.x, c.y, t.ang, layout.symbol_size, geo::symbol_kind(known, t.item)),
            u);
        out.end_element();
    }
    out << "</g>\n</g>\n</svg>\n";
    return out.finish();
}

std::string svg_document(const wad::Map& m, const Layout& layout, const std::string& title)
{
    std::string document;
    write_svg_document(m, layout, title, [&document](std::string_view piece) {
        document += piece;
        return true;
    });
    return document;
}

fileio::Status write_svg(const std::string& path, const wad::Map& m, const Layout& layout,
                         const std::string& title, uint32_t within)
{
    return write_whole_file(
        path,
        [&](fileio::ReplacementFile& file) {
            return write_svg_document(m, layout, title, [&file](std::string_view piece) {
                return file.append(piece.data(), piece.size()).ok();
            });
        },
        within);
}

bool put_svg(std::FILE* out, const wad::Map& m, const Layout& layout, const std::string& title)
{
    return write_svg_document(m, layout, title, [out](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
    });
}

} // namespace pic

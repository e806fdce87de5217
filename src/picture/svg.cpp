// The SVG: plain SVG 1.1 in map units.  The one transform of the drawing
// maps them onto the picture's pixels exactly as the PNG lays them out
// (pixel centres at whole numbers plus one half), so both pictures agree
// and the SVG stays crisp at any zoom.
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "mapgeom/appearance.h"
#include "mapgeom/placement.h"
#include "picture/output_file.h"
#include "picture/picture.h"
#include "toolkit/grafix.h"

namespace pic {

namespace {

// A number without trailing zeros, to at most `decimals` places.
std::string num(double v, int decimals = 3)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string colour(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06x",
                  static_cast<unsigned>(pc::kEgaPalette[static_cast<size_t>(value & 15)]));
    return text;
}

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
    std::string point(tk::Pixel p) const { return num(map_x(p.x)) + " " + num(map_y(p.y)); }
};

// A thing symbol as the one element that draws it, placed where the PNG
// draws it.
std::string symbol_element(const tk::SymbolShape& s, const Units& u)
{
    switch (s.form) {
    case tk::SymbolShape::Form::Circle:
        return "<circle cx=\"" + num(u.map_x(s.centre.x)) + "\" cy=\"" + num(u.map_y(s.centre.y)) +
               "\" r=\"" + num(s.radius / u.kx) + "\"/>";
    case tk::SymbolShape::Form::Box: {
        const tk::Pixel a = s.segments[0].from, b = s.segments[0].to;
        const double x = u.map_x(std::min(a.x, b.x)), y = u.map_y(std::max(a.y, b.y));
        return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" +
               num(std::abs(b.x - a.x) / u.kx) + "\" height=\"" + num(std::abs(b.y - a.y) / u.ky) +
               "\"/>";
    }
    case tk::SymbolShape::Form::Segments: break;
    }
    std::string d;
    for (int i = 0; i < s.count; ++i) {
        const tk::SymbolShape::Segment& seg = s.segments[i];
        const bool joined =
            i > 0 && seg.from.x == s.segments[i - 1].to.x && seg.from.y == s.segments[i - 1].to.y;
        if (!joined) d += (d.empty() ? "M" : " M") + u.point(seg.from);
        d += " L" + u.point(seg.to);
    }
    return "<path d=\"" + d + "\"/>";
}

} // namespace

namespace {

// Hands the document on in pieces of about 64 KB, so that a map of
// millions of things is never held whole; stops at the first piece that
// cannot be written.
class Pieces {
public:
    explicit Pieces(const SvgSink& put) : put_(put) { text_.reserve(kPiece + 4096); }
    Pieces& operator+=(const std::string& more)
    {
        text_ += more;
        if (text_.size() >= kPiece) flush();
        return *this;
    }
    bool finish()
    {
        flush();
        return ok_;
    }

private:
    static constexpr size_t kPiece = 64 * 1024;
    void flush()
    {
        if (ok_ && !text_.empty()) ok_ = put_(text_);
        text_.clear();
    }
    const SvgSink& put_;
    std::string text_;
    bool ok_ = true;
};

} // namespace

bool write_svg_document(const wad::Map& m, const Layout& layout, const std::string& title,
                        const SvgSink& put)
{
    const Units u(layout);
    const std::string w = std::to_string(layout.width()), h = std::to_string(layout.height());
    Pieces out(put);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out += "<title>" + escaped(title) + "</title>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#000000\"/>\n";
    // Map units to pixels, y upwards to y downwards; lines one pixel wide.
    out += "<g transform=\"matrix(" + num(u.kx, 9) + " 0 0 " + num(-u.ky, 9) + " " +
           num(0.5 - u.sx * u.kx, 6) + " " + num(0.5 + u.by * u.ky, 6) +
           ")\" fill=\"none\" stroke-width=\"" + num(1.0 / u.kx, 6) +
           "\" stroke-linecap=\"square\">\n";
    // Linedefs in index order, then the things over them, as the view.
    out += "<g id=\"linedefs\">\n";
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& ld = m.lines[i];
        const wad::Vertex& a = m.verts[ld.from];
        const wad::Vertex& b = m.verts[ld.to];
        out += "<line x1=\"" + std::to_string(a.x) + "\" y1=\"" + std::to_string(a.y) + "\" x2=\"" +
               std::to_string(b.x) + "\" y2=\"" + std::to_string(b.y) + "\" stroke=\"" +
               colour(geo::line_colour(ld.flag)) + "\"/>\n";
    }
    out += "</g>\n";
    // A MAPxx map's things are drawn by the Doom II catalogue.
    const cat::ThingCatalogue& known = cat::things_of(m.id);
    out += "<g id=\"things\" stroke=\"" + colour(geo::kThingColour) + "\">\n";
    for (int i = 0; i < m.things.count(); ++i) {
        const wad::Thing& t = m.things[i];
        geo::Pixel c{};
        if (!geo::thing_centre(layout.scale, layout.area, t.x, t.y, c)) continue;
        out += symbol_element(tk::symbol_shape(c.x, c.y, t.ang, layout.symbol_size,
                                               geo::symbol_kind(known, t.item)),
                              u) +
               "\n";
    }
    out += "</g>\n</g>\n</svg>\n";
    return out.finish();
}

std::string svg_document(const wad::Map& m, const Layout& layout, const std::string& title)
{
    std::string document;
    write_svg_document(m, layout, title, [&document](const std::string& piece) {
        document += piece;
        return true;
    });
    return document;
}

fileio::Status write_svg(const std::string& path, const wad::Map& m, const Layout& layout,
                         const std::string& title)
{
    return write_whole_file(path, [&](fileio::ReplacementFile& file) {
        return write_svg_document(m, layout, title, [&file](const std::string& piece) {
            return file.append(piece.data(), piece.size()).ok();
        });
    });
}

bool put_svg(std::FILE* out, const wad::Map& m, const Layout& layout, const std::string& title)
{
    return write_svg_document(m, layout, title, [out](const std::string& piece) {
        return std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
    });
}

} // namespace pic

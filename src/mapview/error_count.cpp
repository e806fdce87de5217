#include "mapview/error_count.h"

#include "dos/mouse.h"
#include "toolkit/grafix.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

// The title strip's colours (draw_header) and the count's own.
constexpr int kStripBg = 6, kErrorColour = 14; // yellow, as the map name
// Room in the strip for the longest count, "65535 errors".
constexpr int kCountCells = 12;

} // namespace

std::string error_count_text(int errors)
{
    if (errors <= 0) return "";
    return std::to_string(errors) + (errors == 1 ? " error" : " errors");
}

void draw_error_count(View& v)
{
    if (!v.additions.error_count || !v.doc.checks.done) return;
    const std::string text = error_count_text(v.doc.checks.errors);
    if (text == v.checks.shown) return;
    // The row of draw_header's title and map name.
    const int y = static_cast<int>((tk::chHeight * 1.75 - tk::chHeight) / 2.0);
    dos::hidemouse();
    tk::vp_switch(tk::kTitleVP);
    if (!v.checks.shown.empty())
        tk::gprintf({tk::chWidth, y}, kStripBg, kStripBg, "%-*s", kCountCells, "");
    if (!text.empty()) tk::gprintf({tk::chWidth, y}, kErrorColour, kStripBg, "%s", text.c_str());
    v.checks.shown = text;
    tk::vp_switch(tk::kMapVP);
    dos::showmouse();
}

} // namespace mv

/*
 * Breaks text into lines that fit a viewport slot and prints them: print_wrapped clears the rows,
 * then prints what wrap_lines makes for the width from row_width.
 */
#include "mapview/wrapped_rows.h"

#include <algorithm>

#include "mapview/panel.h"
#include "toolkit/viewport.h"

namespace mv {

std::vector<std::string> wrap_lines(const std::string& text, int width, int indent)
{
    std::vector<std::string> lines;
    // At least 1, and the indent below stays under it, so each pass takes a character and the loop
    // ends.
    width = std::max(1, width);
    size_t pos = 0;
    while (pos < text.size()) {
        const int lead = lines.empty() ? 0 : std::min(indent, width - 1);
        size_t len = std::min(text.size() - pos, static_cast<size_t>(width - lead));
        if (pos + len < text.size()) {
            // The search includes the character just past the line: "abc def" at width 3 finds the
            // blank at 3 and keeps "abc" whole.
            const size_t blank = text.rfind(' ', pos + len);
            if (blank != std::string::npos && blank > pos) len = blank - pos;
        }
        lines.push_back(std::string(static_cast<size_t>(lead), ' ') + text.substr(pos, len));
        pos += len;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    return lines;
}

int row_width(int vp)
{
    return std::max(1, (tk::vport[vp].x2 - 3) / tk::chWidth);
}

void print_wrapped(int vp, int row, int rows, const std::string& text, int indent)
{
    tk::vp_rowclr(vp, row, row + rows - 1);
    const std::vector<std::string> lines = wrap_lines(text, row_width(vp), indent);
    for (int i = 0; i < rows && i < static_cast<int>(lines.size()); ++i)
        tk::vp_printf(vp, row + i, 0, kNormal, "%s", lines[static_cast<size_t>(i)].c_str());
}

} // namespace mv

/*
 * Tries the plain byte count first, then divides the figure by 1024 for each suffix until the text
 * fits the row.
 */
#include "mapview/mem_text.h"

namespace mv {

std::string mem_left_text(long bytes, int cols)
{
    const std::string label = "Mem Left: ";
    std::string text = label + std::to_string(bytes);
    if (static_cast<int>(text.size()) <= cols) return text;
    long figure = bytes;
    for (const char suffix : {'K', 'M', 'G'}) {
        figure /= 1024;
        text = label + std::to_string(figure) + suffix;
        if (static_cast<int>(text.size()) <= cols) return text;
    }
    // Too wide even in G: returned uncut.
    return text;
}

} // namespace mv

/*
 * Writes linedefs as text, one a line, with the special and the set flag bits named for the given
 * target.
 */
#include "driver/line_listing.h"

#include "catalogue/specials.h"

namespace drv {

std::string line_listing_line(const wad::Linedef& line, int index, cat::Target target)
{
    // Going through uint16_t keeps the value within 0 to 0xFFFF, so the hex word has four digits
    // and fits the buffer.
    const int flags = static_cast<uint16_t>(line.flag);
    char word[8];
    std::snprintf(word, sizeof word, "0x%04X", flags);
    std::string text = std::to_string(index) + " special " +
                       cat::special_label(static_cast<uint16_t>(line.special), target) +
                       "; flags " + word;
    // The first name follows a blank, later ones a comma: 0x2001 lists bit 0, then bit 13. With no
    // bit set the line ends after 0x0000.
    const char* comma = " ";
    for (int bit = 0; bit < 16; ++bit) {
        if (!(flags >> bit & 1)) continue;
        // A bit the target has no name for is still listed, by its number, such as "bit 13".
        const char* name = cat::line_flag_name(bit, target);
        text += comma + (name ? std::string(name) : "bit " + std::to_string(bit));
        comma = ", ";
    }
    return text;
}

void write_line_list(const wad::Map& m, cat::Target target, std::FILE* out)
{
    for (int l = 0; l < m.lines.count(); ++l) {
        const std::string line = line_listing_line(m.lines[l], l, target) + "\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

} // namespace drv

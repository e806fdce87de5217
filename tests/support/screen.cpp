/*
 * Reads text and pixels straight from the emulated display without changing it. The text functions
 * build on one another: screen_text uses trimmed_row, which like find_text starts from text_row.
 */
#include "screen.h"

#include <algorithm>
#include <filesystem>

#include "host/headless/png.h"

namespace support {

std::string text_row(const pc::Machine& m, int row)
{
    std::string s;
    if (row < 1 || row > pc::kTextRows) return s;
    for (int col = 0; col < pc::kTextCols; ++col)
        s += static_cast<char>(m.display.text.at(col, row - 1).ch);
    return s;
}

std::string trimmed_row(const pc::Machine& m, int row)
{
    std::string s = text_row(m, row);
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string screen_text(const pc::Machine& m)
{
    std::string s;
    for (int row = 1; row <= pc::kTextRows; ++row) s += trimmed_row(m, row) + '\n';
    return s;
}

TextPos find_text(const pc::Machine& m, std::string_view text)
{
    for (int row = 1; row <= pc::kTextRows; ++row) {
        // Rows are searched singly, so text that runs over a row's end is not found.
        const size_t at = text_row(m, row).find(text);
        if (at != std::string::npos) return TextPos{static_cast<int>(at) + 1, row};
    }
    return {};
}

int count_colour(const pc::Machine& m, uint8_t colour, int x1, int y1, int x2, int y2)
{
    const pc::Framebuffer& fb = m.display.graphics;
    // Clipped to the screen; a rectangle wholly outside ends up with its start past its end and
    // counts 0.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, fb.width - 1);
    y2 = std::min(y2, fb.height - 1);
    int n = 0;
    // Only the low four bits of the colour count, so 17 matches pixels of colour 1.
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += fb.get(x, y) == (colour & 15);
    return n;
}

int count_colour(const pc::Machine& m, uint8_t colour)
{
    return count_colour(m, colour, 0, 0, m.display.graphics.width - 1,
                        m.display.graphics.height - 1);
}

std::string save_snapshot(const pc::Machine& m, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(KESTO_BINARY_DIR) / "snapshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (dir / (name + ".png")).string();
    return host::write_png(m, path) ? path : std::string();
}

} // namespace support

#include "mapview/wrapped_rows.h"

#include <algorithm>

#include "mapview/panel.h"
#include "toolkit/viewport.h"

namespace mv {

void print_wrapped(int vp, int row, int rows, const std::string& text)
{
    const size_t cols = static_cast<size_t>(std::max(1, (tk::vport[vp].x2 - 3) / tk::chWidth));
    tk::vp_rowclr(vp, row, row + rows - 1);
    size_t pos = 0;
    for (int r = row; r < row + rows && pos < text.size(); ++r) {
        size_t len = std::min(text.size() - pos, cols);
        if (pos + len < text.size()) {
            const size_t blank = text.rfind(' ', pos + len);
            if (blank != std::string::npos && blank > pos) len = blank - pos;
        }
        tk::vp_printf(vp, r, 0, kNormal, "%s", text.substr(pos, len).c_str());
        pos += len;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
}

} // namespace mv

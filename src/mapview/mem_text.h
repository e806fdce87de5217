// The free memory line of the info panel.  The classic figure is the byte
// count; a modern machine has far more memory than the panel's narrow
// row can show in bytes, so the figure then steps up to K, M or G.
#pragma once

#include <string>

namespace mv {

// "Mem Left: <bytes>" when that fits in `cols` cells, else the figure in
// whole KiB, MiB or GiB (rounded down, as memory left should never be
// overstated) with a K, M or G suffix, the first unit that fits.
std::string mem_left_text(long bytes, int cols);

} // namespace mv

// Snapshots of the emulated screen as PNG files.
#pragma once

#include <string>

#include "pc/machine.h"
#include "pc/render.h"

namespace host {

// The current mode's picture as render() draws it (text cursor and visible
// mouse cursor included).  False, with nothing left behind, when the file
// cannot be written.
bool write_png(const pc::Machine& m, const std::string& path);
bool write_png(const pc::Picture& picture, const std::string& path);

} // namespace host

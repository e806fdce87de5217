// The graphical map view of the current map: entry, interaction loop,
// leaving.  Back in text mode when it returns.
#pragma once

namespace mv {

void view_map();

} // namespace mv

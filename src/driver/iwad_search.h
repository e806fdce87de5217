// Finding the game's IWAD for a PWAD that -i does not name, as DOOM engines
// find theirs: the folders of DOOMWADPATH, then DOOMWADDIR, then the usual
// install places; in each folder every IWAD of the game the PWAD's maps
// belong to, in the order of its list.  Pure: the folders and a probe for a
// file come in, so a table of cases tests it without touching the disk.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wad/map.h"

namespace drv {

// Where Debian and most systems install the games' IWADs.
const std::vector<std::string>& usual_iwad_places();

// The folders to look in, in order: DOOMWADPATH's (colon-separated, empty
// parts skipped), DOOMWADDIR, then `usual`.  A null variable is unset.
std::vector<std::string> iwad_folders(const char* doomwadpath, const char* doomwaddir,
                                      const std::vector<std::string>& usual);

// The IWADs a PWAD of maps numbered `numbering` plays on, most likely
// first: Doom II's and Final Doom's for MAPxx, Doom's for ExMy.
const std::vector<std::string>& iwad_names(wad::Numbering numbering);

// The first "folder/name" (a name as listed, then in capitals, as DOS
// installs left them) that `is_file` accepts; "" when none is.
std::string find_iwad(const std::vector<std::string>& folders, wad::Numbering numbering,
                      const std::function<bool(const std::string&)>& is_file);

} // namespace drv

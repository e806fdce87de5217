// The IWAD beside a PWAD: the game's own file, named by -i or found as DOOM
// engines find it (iwad_search.h).  It supplies what a PWAD lacks (the
// choice of the thing catalogue, the texture and flat names) and is only
// ever read: it is opened for reading alone, and no journal is played back
// into it.  Maps are still read only from the WAD of -w.
#pragma once

#include <string>

#include "catalogue/catalogue.h"
#include "checks/checks.h"
#include "driver/command.h"
#include "wad/map.h"

namespace drv {

// Opens the IWAD for the run's WAD when that is a PWAD (an IWAD needs
// none): the one -i names, else the first the search finds for the PWAD's
// numbering, else none.  A file -i names that cannot be opened, is no WAD
// or is a PWAD is said on one line (on the error stream when `batch`, else
// on standard output) and ends the program with status 1.  A file the
// search finds that cannot be read as an IWAD is passed over as if absent.
void open_iwad(const Command& command, bool batch);

// The main menu's word on the IWAD in use: "IWAD:
// /usr/share/games/doom/freedoom2.wad", or "IWAD: none found"; "" for an
// IWAD run (which needs none) and a PWAD without maps and without -i.
std::string iwad_line();

// The thing catalogue for map `id`: the IWAD's game decides it when there
// is an IWAD, else the map's numbering.
const cat::ThingCatalogue& things_for(const wad::MapId& id);

// The texture and flat names the map checks know: the WAD's and, for a
// PWAD, its IWAD's with them.
checks::Resources known_resources();

} // namespace drv

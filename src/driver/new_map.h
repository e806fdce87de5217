// Maps made from nothing: --new FILE [--map NAME] on the command line and N
// in the main menu.  A file that does not exist becomes a PWAD holding the
// one empty map; a PWAD without a map of that name gets it added.
#pragma once

#include <optional>
#include <string>

#include "driver/command.h"
#include "wad/map.h"
#include "wad/status.h"

namespace drv {

// The map name typed for a new map ("map07", "E1M1") in capitals, checked;
// nothing for a name no map may take.
std::optional<wad::MapId> new_map_name(const std::string& typed);

// Makes the empty map `id` in the file `path` (none: MAP01 in a new file,
// the first free name in an existing one) and says which map it made.  A
// file that is no WAD, an IWAD, one that has a map of that name or cannot
// be written is refused, untouched.
wad::Result<wad::MapId> make_empty_map(const std::string& path, std::optional<wad::MapId> id);

// --new: makes the empty map `command` asks for and points the command at
// it (the file as its WAD, the map as its -e and -m numbers).  A refusal is
// one line on the error stream and status 1.
void make_new_map(Command& command);

// N in the main menu: asks for the new map's name (the first free one by
// default) and adds the empty map to the open PWAD, or, on an IWAD, first
// asks for a new PWAD's file name, makes it and works on it from then on
// (the IWAD is only read).  The menu then works on the new map.  A break
// while a name is typed calls `redraw_menu`, and the question comes back.
void new_map_prompt(void (*redraw_menu)());

} // namespace drv

// Play-testing: the current map, with the edits not yet saved, played in a
// DOOM engine on the game's IWAD.  F9 in the view asks for the skill in a
// pop-up, waits for the engine with the window kept alive, and comes back
// to the view as it was; the batch --play does the same without a window.
#pragma once

#include <string>

#include "mapdoc/saving.h"
#include "play/playing.h"
#include "wad/map.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace mv {

struct View;

// The IWAD a map of `w` is played on: `named` when the user named one (the
// IWAD found for a PWAD), else the WAD itself when it is an IWAD; a PWAD
// with none is the failure "mymap.wad is a PWAD and no IWAD is known to
// play it on".
wad::Result<std::string> play_iwad(const wad::Wad& w, const std::string& named);

// Writes the map of document `d` of `w` as a PWAD of its own (its nodes
// built as doc::pwad_lumps says) to a temporary file and starts `engine`
// on it.  `note` gets what the nodes written are like.
wad::Status start_play(play::Playing& playing, const wad::Wad& w, const doc::Document& d,
                       const std::vector<std::string>& engine, const std::string& iwad, int skill,
                       play::Compatibility compatibility, doc::NodeNote& note);

// The skill kept in the settings (`skill`, 1 to 5; 3 by default).
int kept_skill(const View& v);

// F9: the pop-up with the map, the engine and the skill (keys 1 to 5);
// Enter or F9 plays, Esc goes back.
void play_map(View& v);

} // namespace mv

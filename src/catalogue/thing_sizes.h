// The size of the things that move (players and monsters), as the engine
// gives them: the radius it keeps from walls and the height it needs
// between floor and ceiling.  Public facts of Doom and Doom II.
#pragma once

namespace cat {

struct ThingSize {
    int radius = 0, height = 0;
};

// The size of thing type `type`; radius and height 0 for a type that does
// not move (decorations, items, a boss brain).
ThingSize moving_size(int type);

// Whether `type` is a player start (players 1 to 4).
inline bool player_start(int type)
{
    return type >= 1 && type <= 4;
}

} // namespace cat

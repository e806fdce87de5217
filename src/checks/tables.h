// The public facts of Doom and Doom II the checks compare a map with: the
// linedef specials and sector types the engine knows, what each special
// needs, which end the map.
#pragma once

namespace checks {

bool known_line_special(int special);
bool known_sector_type(int type);
// Whether a special acts on the sectors of its linedef's tag (all but the
// doors worked from their own side, the exits and the scrolling wall).
bool special_uses_tag(int special);
bool is_teleporter(int special);

enum class Key { None, Blue, Yellow, Red };
// The key a locked door special asks for.
Key door_key(int special);
// Whether thing type `type` gives key `key` (the card or the skull).
bool gives_key(int type, Key key);
const char* key_name(Key key); // "blue"

inline constexpr int kTeleportDestination = 14;
// Sector tags the engine acts on when a boss dies, with no linedef.
inline bool boss_tag(int tag)
{
    return tag == 666 || tag == 667;
}

// The door specials worked from their own side that open the sector at
// the linedef's back (DR and D1, locked or not).
bool manual_door_special(int special);
// The specials that end the map (exits, secret exits).
bool is_exit(int special);
// Thing types whose death ends the map (the boss brain).
bool ends_map_when_killed(int type);

} // namespace checks

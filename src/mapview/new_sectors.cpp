#include "mapview/new_sectors.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "mapview/loop_screen.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "toolkit/viewport.h"
#include "wad/resource_names.h"

namespace mv {

namespace {

constexpr int kFloor = 0, kCeiling = 128, kLight = 160;

// The IWADs' texture 0 (AASTINKY in DOOM, AASHITTY in DOOM II), which the
// engines never draw: no new wall starts with it.
bool placeholder(const std::string& name)
{
    return name == "AASHITTY" || name == "AASTINKY";
}

// `wanted` when the names know it (or know nothing), else their first.
std::string fallback(bool known, const std::vector<std::string>& names, const char* wanted)
{
    if (!known) return wanted;
    for (const std::string& n : names)
        if (n == wanted) return n;
    for (const std::string& n : names)
        if (!placeholder(n)) return n;
    return wanted;
}

wad::ResourceNames names_of(const View& v)
{
    wad::ResourceNames names;
    if (v.wad) names = wad::resource_names(*v.wad);
    if (v.iwad && v.iwad != v.wad) names = wad::merged(names, wad::resource_names(*v.iwad));
    return names;
}

void set_name(char (&field)[8], const std::string& name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
}

std::string name_of(const char (&field)[8])
{
    return std::string(field, strnlen(field, sizeof field));
}

// A kept number within [lo, hi] into `value`: false when not set or not one.
bool kept_number(const View& v, const char* key, int lo, int hi, int16_t& value)
{
    if (!v.settings) return false;
    const int got = v.settings->get_int(key, INT_MIN, lo, hi);
    if (got == INT_MIN) return false;
    value = static_cast<int16_t>(got);
    return true;
}

// A kept name of one to eight characters, upper-cased.
bool kept_name(const View& v, const char* key, char (&field)[8])
{
    if (!v.settings) return false;
    std::string name = v.settings->get(key, "");
    if (name.empty() || name.size() > sizeof field) return false;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    set_name(field, name);
    return true;
}

// The wall texture a sidedef shows: its middle, else its upper or lower.
std::string wall_of(const wad::Sidedef& s)
{
    for (const char(*f)[8] : {&s.middle, &s.upper, &s.lower}) {
        const std::string n = name_of(*f);
        if (!n.empty() && n != "-") return n;
    }
    return "";
}

void keep_file(View& v)
{
    // As every kept choice: a file that cannot be written costs only the
    // keeping.
    (void)v.settings->save();
}

} // namespace

shape::DrawDefaults new_sector_defaults(const View& v)
{
    shape::DrawDefaults d;
    d.sector.floor_ht = kFloor;
    d.sector.ceil_ht = kCeiling;
    d.sector.light = kLight;
    shape::DrawDefaults::Chosen& c = d.chosen;
    c.floor = kept_number(v, "new-floor", -32768, 32767, d.sector.floor_ht);
    c.ceiling = kept_number(v, "new-ceiling", -32768, 32767, d.sector.ceil_ht);
    c.light = kept_number(v, "new-light", 0, 255, d.sector.light);
    c.floor_flat = kept_name(v, "new-floor-flat", d.sector.floor_desc);
    c.ceiling_flat = kept_name(v, "new-ceiling-flat", d.sector.ceil_desc);
    c.wall = kept_name(v, "new-wall", d.wall);
    if (!c.floor_flat || !c.ceiling_flat || !c.wall) {
        const wad::ResourceNames names = names_of(v);
        if (!c.floor_flat)
            set_name(d.sector.floor_desc, fallback(names.flats_known, names.flats, "FLOOR4_8"));
        if (!c.ceiling_flat)
            set_name(d.sector.ceil_desc, fallback(names.flats_known, names.flats, "CEIL3_5"));
        if (!c.wall) set_name(d.wall, fallback(names.textures_known, names.textures, "STARTAN2"));
    }
    return d;
}

bool use_as_default_click(View& v, int menu, int b)
{
    if (!v.additions.drawing_aids || b < kUseAsDefaultRow ||
        b >= kUseAsDefaultRow + kUseAsDefaultRows)
        return false;
    const wad::Map& m = v.doc.map;
    // Said in the rows of a save's note: the record's details keep theirs.
    if (!v.settings) {
        show_panel_note("Not kept: there is\nno settings file");
        return true;
    }
    if (menu == MENU_SECT && valid(v.sel.cnum, m.sects.count())) {
        const wad::Sector& s = m.sects[v.sel.cnum];
        v.settings->set_int("new-floor", s.floor_ht);
        v.settings->set_int("new-ceiling", s.ceil_ht);
        v.settings->set("new-floor-flat", name_of(s.floor_desc));
        v.settings->set("new-ceiling-flat", name_of(s.ceil_desc));
        v.settings->set_int("new-light", s.light);
        keep_file(v);
        show_panel_note("New sectors take:\nfloor " + std::to_string(s.floor_ht) + ", ceil " +
                        std::to_string(s.ceil_ht) + "\nlight " + std::to_string(s.light) + "\n" +
                        name_of(s.floor_desc) + ", " + name_of(s.ceil_desc));
        return true;
    }
    if (menu == MENU_SIDE && valid(v.sel.snum, m.sides.count())) {
        const std::string wall = wall_of(m.sides[v.sel.snum]);
        if (wall.empty()) {
            show_panel_note("Not kept: the side\nshows no texture");
            return true;
        }
        v.settings->set("new-wall", wall);
        keep_file(v);
        show_panel_note("New sectors take:\nwalls of " + wall);
        return true;
    }
    return false;
}

} // namespace mv

// The texture and flat name lists: what they hold, how they are drawn, and
// the keys and clicks that move through them and choose a name.
#include "mapview/name_list.h"

#include <algorithm>

#include "dos/mouse.h"
#include "mapview/menu.h"
#include "mapview/name_preview.h"
#include "mapview/panel.h"
#include "mapview/view.h"
#include "pc/keymap.h"
#include "toolkit/viewport.h"
#include "wad/resource_names.h"
#include "wad/wad.h"

namespace mv {

namespace {

// The size of a record's name field, and so the most that can be typed.
constexpr size_t kNameLen = 8;

// The names of the WAD and of its IWAD together.
wad::ResourceNames names_of(const View& v)
{
    wad::ResourceNames names;
    if (v.wad) names = wad::resource_names(*v.wad);
    // When both pointers are the same WAD its names are read only once.
    if (v.iwad && v.iwad != v.wad) names = wad::merged(names, wad::resource_names(*v.iwad));
    return names;
}

// Signed, so that count - 1 on an empty list is -1 and not a huge number.
int count(const NameList& l)
{
    return static_cast<int>(l.names.size());
}

// Brings the cursor into the list, then moves the top no further than needed to show it. With 16
// rows, top 0 and cursor 16 give top 1. The last clamp keeps the final page full: of 40 names, top
// 35 becomes 24. An empty list gets 0 for both.
void keep_cursor_shown(NameList& l)
{
    l.cursor = std::clamp(l.cursor, 0, std::max(0, count(l) - 1));
    if (l.cursor < l.top) l.top = l.cursor;
    if (l.cursor >= l.top + kNameListRows) l.top = l.cursor - kNameListRows + 1;
    l.top = std::clamp(l.top, 0, std::max(0, count(l) - kNameListRows));
}

// The first name that starts with `prefix`, -1 for none.
int first_starting_with(const NameList& l, const std::string& prefix)
{
    // An empty prefix matches the first name, so callers test for typed text themselves.
    for (int i = 0; i < count(l); ++i)
        if (l.names[static_cast<size_t>(i)].compare(0, prefix.size(), prefix) == 0) return i;
    return -1;
}

// Enter: the highlighted name, unless what was typed starts no name: then
// the typed name itself (a name from elsewhere, or any name when the WADs
// define none).
std::optional<std::string> chosen(const NameList& l)
{
    // Typed text that does start a name only moved the cursor, which may have been moved on since;
    // the highlighted name is then what counts. With an empty list and nothing typed there is no
    // name.
    if (!l.typed.empty() && first_starting_with(l, l.typed) < 0) return l.typed;
    if (l.cursor < count(l)) return l.names[static_cast<size_t>(l.cursor)];
    return std::nullopt;
}

// `to` may lie outside the list, as when Up is pressed on the first name: keep_cursor_shown brings
// it back.
void move_cursor(View& v, int to)
{
    v.names.cursor = to;
    keep_cursor_shown(v.names);
    draw_name_list(v);
}

void type_char(View& v, char c)
{
    NameList& l = v.names;
    if (l.typed.size() >= kNameLen) return;
    l.typed += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // A name found by typing heads the list, with the names after it below.
    if (const int at = first_starting_with(l, l.typed); at >= 0) l.top = l.cursor = at;
    // Called even when no name matched, as it also redraws the typed line.
    move_cursor(v, l.cursor);
}

void drop_char(View& v)
{
    NameList& l = v.names;
    if (l.typed.empty()) return;
    l.typed.pop_back();
    // Once the last character is gone the cursor stays put; the empty prefix would send it to the
    // top of the list. Unlike typing, this leaves the top alone unless the cursor is out of view.
    if (const int at = first_starting_with(l, l.typed); at >= 0 && !l.typed.empty()) l.cursor = at;
    move_cursor(v, l.cursor);
}

} // namespace

// The result points into the map's own record, so writing through it changes the map.
Name8* name_field(View& v, NameField field)
{
    if (is_wall(field)) {
        if (!valid(v.sel.snum, v.doc.map.sides.count())) return nullptr;
        wad::Sidedef& sd = v.doc.map.sides[v.sel.snum];
        return field == NameField::Upper    ? &sd.upper
               : field == NameField::Middle ? &sd.middle
                                            : &sd.lower;
    }
    if (!valid(v.sel.cnum, v.doc.map.sects.count())) return nullptr;
    wad::Sector& sc = v.doc.map.sects[v.sel.cnum];
    return field == NameField::Ceil ? &sc.ceil_desc : &sc.floor_desc;
}

bool is_name_list(int page)
{
    return page == MENU_WALLS || page == MENU_FLOORS || page == MENU_CEILS;
}

void open_name_list(View& v, NameField field)
{
    const wad::ResourceNames names = names_of(v);
    NameList l;
    l.field = field;
    if (is_wall(field)) {
        // Taken from the WADs' names before "-" goes in, since the list of textures is never empty
        // afterwards.
        l.known = !names.textures.empty();
        l.names.push_back("-");
        l.names.insert(l.names.end(), names.textures.begin(), names.textures.end());
    } else {
        l.known = !names.flats.empty();
        l.names = names.flats;
    }
    // Without a selected record, or with a name the list lacks, the cursor stays on the first
    // entry.
    if (const Name8* now = name_field(v, field)) {
        const auto at = std::find(l.names.begin(), l.names.end(), wad::upper_name8(*now));
        if (at != l.names.end()) l.cursor = static_cast<int>(at - l.names.begin());
    }
    l.top = l.cursor;
    keep_cursor_shown(l);
    // Replaces the whole list, so text typed into the previous one is gone.
    v.names = std::move(l);
}

void draw_name_list(View& v)
{
    const NameList& l = v.names;
    dos::hidemouse();
    tk::vp_rowclr(tk::kMenuVP, kNameListFirstRow, kNameTypedRow);
    for (int row = 0; row < kNameListRows && l.top + row < count(l); ++row) {
        const int n = l.top + row;
        tk::vp_printf(tk::kMenuVP, kNameListFirstRow + row, 0, n == l.cursor ? 0 : kNormal,
                      "%-8.8s", l.names[static_cast<size_t>(n)].c_str());
    }
    if (!l.known) {
        const bool walls = is_wall(l.field);
        // The wall list still shows "-" in row 1, so its message starts at row 3; the flat list is
        // empty and its message starts at row 1.
        const int row = kNameListFirstRow + (walls ? 2 : 0);
        tk::vp_printf(tk::kMenuVP, row, 0, kNormal, walls ? "No texture names" : "No flat names");
        tk::vp_printf(tk::kMenuVP, row + 1, 0, kNormal, "in the WAD: type");
        tk::vp_printf(tk::kMenuVP, row + 2, 0, kNormal, "one, then Enter");
    } else if (!l.typed.empty() && first_starting_with(l, l.typed) < 0) {
        tk::vp_printf(tk::kMenuVP, kNameTypedRow - 1, 0, kNormal, "Not in the list");
    }
    tk::vp_printf(tk::kMenuVP, kNameTypedRow, 0, kNormal, "Name: %s_", l.typed.c_str());
    // Unknown names get no preview: the wall list's "-" would otherwise be handed to it.
    if (l.known && l.cursor < count(l))
        draw_name_preview(v, l.names[static_cast<size_t>(l.cursor)]);
    dos::showmouse();
}

NameKey name_list_key(View& v, int key)
{
    namespace k = pc::scan;
    // 0x1E61 splits into scan code 0x1E and the character 'a'. The scan code is looked at first,
    // so the moving keys never count as typing.
    const int scan = (key >> 8) & 0xFF;
    const char c = static_cast<char>(key & 0xFF);
    NameList& l = v.names;
    switch (scan) {
    // Used even when there is no name to take, so the view does not act on that Enter.
    case k::Enter: return {true, chosen(l)};
    case k::Up: move_cursor(v, l.cursor - 1); return {true, {}};
    case k::Down: move_cursor(v, l.cursor + 1); return {true, {}};
    case k::PgUp: name_list_scroll(v, -1); return {true, {}};
    case k::PgDn: name_list_scroll(v, +1); return {true, {}};
    case k::Home: move_cursor(v, 0); return {true, {}};
    case k::End: move_cursor(v, count(l) - 1); return {true, {}};
    case k::Backspace: drop_char(v); return {true, {}};
    default: break;
    }
    // Printable characters without the blank; Alt and Ctrl keys give none.
    if (c > 0x20 && c < 0x7F) {
        type_char(v, c);
        return {true, {}};
    }
    return {};
}

std::optional<std::string> name_list_clicked(const View& v, int b)
{
    // With top 10, row 3 is name 12. The number is used only after the row is known to be one of
    // the list's and to hold a name.
    const int n = v.names.top + b - kNameListFirstRow;
    if (b < kNameListFirstRow || b >= kNameListFirstRow + kNameListRows || n >= count(v.names))
        return std::nullopt;
    return v.names.names[static_cast<size_t>(n)];
}

void name_list_scroll(View& v, int pages)
{
    NameList& l = v.names;
    // Also keeps the upper limit of the clamp below from going under 0.
    if (count(l) <= kNameListRows) return; // all of it is shown
    const int by = pages * kNameListRows;
    l.top = std::clamp(l.top + by, 0, count(l) - kNameListRows);
    // Top and cursor move by the same page, so the cursor keeps its row until an end is reached:
    // of 40 names, top 20 and cursor 25 go down to top 24 and cursor 39.
    l.cursor = std::clamp(l.cursor + by, l.top, l.top + kNameListRows - 1);
    draw_name_list(v);
}

} // namespace mv

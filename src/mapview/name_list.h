// The name lists of the side menu: the wall textures ("List of Wall
// Types") and the flats ("List of Floor Types", "List of Ceil Types") that
// the WAD and its IWAD define, from which the sidedef and sector menus set
// a name.  Typing jumps to the first name that starts with what was typed,
// Enter takes the highlighted name, a click takes the name clicked; with
// no names known, what was typed is taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mv {

struct View;

// The name a list sets: the sidedef's three, as the info panel labels
// them, or the sector's two.
enum class NameField { Upper, Middle, Lower, Ceil, Floor };
inline bool is_wall(NameField f)
{
    return f == NameField::Upper || f == NameField::Middle || f == NameField::Lower;
}
using Name8 = char[8];
// The record's name that `field` sets: of the selected sidedef or sector;
// null when none is selected.
Name8* name_field(View& v, NameField field);

struct NameList {
    NameField field = NameField::Middle;
    std::vector<std::string> names; // textures start with "-", no texture
    bool known = false;             // the WADs define names of this kind
    int cursor = 0;                 // the highlighted name
    int top = 0;                    // the name shown in the list's first row
    std::string typed;              // what was typed since the list opened
};

inline constexpr int kNameListFirstRow = 1, kNameListRows = 16;
inline constexpr int kNameTypedRow = 19;

bool is_name_list(int page);

// Shows the list of `field`'s kind from the name the record holds now
// (for the selected sidedef or sector).
void open_name_list(View& v, NameField field);
// Prints the list's rows, the typed line and the preview into the menu
// panel (its page title is display_menu's).
void draw_name_list(View& v);

// A keystroke (scan code << 8 | character) while a name list is shown:
// `used` false for the keys the list leaves to the view (Esc, Space, F1,
// the Alt and Ctrl keys); `chosen` the name Enter took.
struct NameKey {
    bool used = false;
    std::optional<std::string> chosen;
};
NameKey name_list_key(View& v, int key);
// The name under row b of the list's page, if any.
std::optional<std::string> name_list_clicked(const View& v, int b);
// PgUp, PgDn and the wheel: a page of names up or down.
void name_list_scroll(View& v, int pages);

} // namespace mv

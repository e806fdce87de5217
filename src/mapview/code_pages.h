// The side menu's rows and pages for the codes a mapper picks by name: the
// linedef menu's flag bits, the linedef specials grouped by kind and the
// sector types.  The pages show and scroll like the thing lists; what a
// click on them edits is the click handler's (code_click.h).
#pragma once

#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/specials.h"
#include "mapview/view.h"

namespace mv {

// Page codes, beside the classic ones of menu.h.
inline constexpr int MENU_SPECIAL_KINDS = 51; // the kinds of special
inline constexpr int MENU_SECTOR_TYPES = 53;  // every sector type
// The specials of one kind: MENU_SPECIALS_OF + the kind's number.
inline constexpr int MENU_SPECIALS_OF = 60;

// Rows of the linedef menu below the classic ones: "Toggle:", one row per
// flag bit, and the row that opens the specials by kind.
inline constexpr int kFlagToggleTitleRow = 5, kFlagFirstRow = 6;
inline constexpr int kSpecialKindsRow = kFlagFirstRow + cat::kLineFlagBits + 1; // 16
// The flag bits the rows toggle, in order: DOOM's nine, and those the
// target's engines read past them (Boom's pass-use, MBF21's two blocks).
std::vector<int> flag_bits_shown(cat::Target t);
// The row that opens the specials by kind: kSpecialKindsRow for vanilla,
// lower by a row for each flag bit past DOOM's.
int special_kinds_row(cat::Target t);
// The thing menu's rows below its classic toggles: the flag bits the
// target's engines read past Doom's five (Boom's not in deathmatch and not
// in co-op, MBF's friendly), each shown highlighted while the thing has it.
inline constexpr int kThingFlagFirstRow = 12;
std::vector<int> thing_flag_bits_shown(cat::Target t);
void print_thing_flag_rows(const View& v);
// The sector menu's row that opens the sector types.
inline constexpr int kSectorTypesRow = 8;
// Rows of the kinds page: the title, the kinds from row 2, then "No
// special" after a blank row.
inline constexpr int kFirstKindRow = 2;

bool is_code_page(int page);
bool is_code_list(int page); // a scrolling list: the specials of a kind, the sector types

// The kinds that have specials, in their order, and how many there are.
int special_kind_count(cat::Target t);
cat::SpecialKind special_kind_at(cat::Target t, int i);
// The row of the kinds page that clears the special.
int no_special_row(cat::Target t);
// The kinds page's row that opens the generalized special page, after the
// kinds, for the targets with Boom's tables; -1 for the others.
int generalized_row(cat::Target t);

// The entries of a code list page: the specials of its kind or the sector
// types, each as its number.  For the targets with Boom's tables the
// sector types page ends with the bits above Doom's types (damage, secret,
// friction, wind; MBF21's two more), each an entry that toggles its bit.
int code_count(cat::Target t, int page);
int code_at(cat::Target t, int page, int i);
// The sector type bit entry i of the sector types page toggles; -1 for an
// entry of a type.
int sector_bit_at(cat::Target t, int i);

// The rows a code list fills (an entry takes as many rows as its name
// needs, the panel being narrow), as a run for the menu's scrolling; an
// empty run for any other page.
cat::START_END code_list_rows(cat::Target t, int page);
// The entry shown at row b of a code list scrolled to row `srow`; -1 for
// a row without one (below the list, or an entry the scrolling cut).
int code_entry_at_row(cat::Target t, int page, int srow, int b);

// Prints what page `menu` has beyond the classic rows: the flag rows of
// the linedef menu, the sector types row of the sector menu, or a code
// page whole (from row `srow` of a list, the entry of the record's
// present value highlighted).
void print_code_rows(const View& v, int menu, int srow);
// The flag rows of the linedef menu again, each with its bit's state.
void print_flag_rows(const View& v);

// The page Esc goes back to from a code page; MENU_NONE for any other.
int code_page_parent(int page);

} // namespace mv

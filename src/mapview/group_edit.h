// The one way a menu's edit reaches many records: a row of a menu page (a
// typed field, a flag bit, a name from a list, an entry of a list of codes
// or things) says what it does to one record, and these functions do it to
// every record it goes to, as one step of the history:
//
//   - the chosen records of the page's kind, when records of that kind
//     are chosen (for sidedefs also every sidedef facing a chosen sector:
//     a wall texture "applied to all sides");
//   - else the one record at hand, the one the menu was opened on.
//
// Edited together, the panel says how many records the edit changed
// ("Changed: n"); the one record at hand is edited as it always was.  A
// menu row added later calls edit_each (or type_each, toggle_each) with
// the kind, the number at hand and its change of one record.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mapdoc/selection.h"
#include "mapview/view.h"

namespace mv {

// The records an edit of `kind` from the menus goes to, in increasing
// number; `at_hand` (when it names a record) only when none are chosen.
std::vector<int> edit_targets(const View& v, doc::Kind kind, int at_hand);

// `change` done to every target as one step.  Returns how many records it
// changed (their bytes differ afterwards).
int edit_each(View& v, doc::Kind kind, int at_hand, const std::function<void(int)>& change);

// A 16-bit field of every target typed once at row `row` of the menu
// panel (hexadecimal with `bits`, else as the view shows numbers),
// starting from the value of the record at hand (or the first target).
// `field` gives the field of record k.  Nothing typed, nothing changes.
int type_each(View& v, doc::Kind kind, int at_hand, int row,
              const std::function<int16_t&(int)>& field, bool bits = false);

// Bit `mask` of a word of every target set to what the record at hand (or
// the first target) does not have: a mixed group all gets the bit or all
// loses it, as the one record at hand would.
int toggle_each(View& v, doc::Kind kind, int at_hand, const std::function<int16_t&(int)>& field,
                int mask);

// "what: n" on the info panel's row below the details, where a group
// edit says what it did.
void show_done_count(const char* what, int count);

} // namespace mv

// The one way the view edits a map: every key, click and drag that changes
// records goes through edit(), which makes the change one step of the
// view's history (history.h), flags its lump for saving and gives the view
// unsaved changes.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "mapdoc/history.h"
#include "mapview/view.h"

namespace mv {

// Runs `change`, which changes records of the lumps `codes` (each once)
// of the view's map, and draws them.  A change that returns false, as a
// typed field left alone does, edited nothing and is no step; any other is
// one step that undo takes back whole, also when it left every byte as it
// was.
template <typename Change>
void edit(View& v, std::initializer_list<int> codes, Change&& change)
{
    std::vector<doc::Snapshot> before;
    before.reserve(codes.size());
    for (int code : codes) before.push_back(v.doc.history.take(v.doc.map, code));
    if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
        change();
    } else if (!change()) {
        return;
    }
    v.loop.changed = 1;
    v.doc.history.record(v.doc.map, before);
}

// The same for a change of one lump, `code`.
template <typename Change>
void edit(View& v, int code, Change&& change)
{
    edit(v, {code}, std::forward<Change>(change));
}

} // namespace mv

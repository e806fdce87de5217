// The one way the view edits a map: every key, click and drag that changes
// records goes through edit(), which makes the change one step of the
// document's history (mapdoc/document.h) and gives the view unsaved
// changes as the history has them.
#pragma once

#include <initializer_list>
#include <utility>

#include "mapview/view.h"

namespace mv {

// Runs `change`, which changes records of the lumps `codes` (each once)
// of the view's map, and draws them, as one edit of the document.  A
// change that returns false edited nothing and is no step.
template <typename Change>
void edit(View& v, std::initializer_list<int> codes, Change&& change)
{
    if (v.doc.edit(codes, std::forward<Change>(change))) v.loop.changed = v.doc.history.changed();
}

// The same for a change of one lump, `code`.
template <typename Change>
void edit(View& v, int code, Change&& change)
{
    edit(v, {code}, std::forward<Change>(change));
}

} // namespace mv

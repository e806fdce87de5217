// One open map as an editable document: its records, the history of its
// edits, the shape its node lumps were made for, the records chosen in it
// and what the map checks last found.  The view shows a document and makes
// every edit through it; the batch modes and the tests use one without a
// screen.
#pragma once

#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "mapdoc/check_result.h"
#include "mapdoc/history.h"
#include "mapdoc/selection.h"
#include "mapgeom/topology.h"
#include "nodes/geometry.h"
#include "wad/map.h"

namespace doc {

// The steps an undo or a redo put into the map, for the one showing it to
// draw again: each step's `was` bytes at its offset are `now` bytes.
struct Applied {
    std::span<const EditStep> steps; // in the order they were recorded; none: nothing done
    bool backward = false;           // undone: each step's `after` gave way to its `before`

    const std::vector<std::byte>& was(const EditStep& s) const
    {
        return backward ? s.after : s.before;
    }
    const std::vector<std::byte>& now(const EditStep& s) const
    {
        return backward ? s.before : s.after;
    }
    bool empty() const { return steps.empty(); }
};

struct Document {
    Document() = default;
    explicit Document(wad::Map m) : map(std::move(m)), saved_shape(map), topology(map) {}

    wad::Map map;
    // The map's shape as its node lumps were made for (when it was loaded
    // or last saved): a save rebuilds the nodes once it differs.
    nodes::Geometry saved_shape;
    History history; // the edits since the document was opened, for undo and redo
    // How the records hang together and where they lie: kept up to date by
    // every shape edit (mapedit takes it with the map), and built afresh
    // when an undo or redo puts the shape's lumps back as bytes.
    geo::Topology topology;
    void reindex() { topology = geo::Topology(map); }
    // The records chosen for what comes next.  The view's own pick of one
    // record per mode (mv::Selection) stays in the view.  The edits keep
    // its numbers on the same records as they insert and remove them; an
    // undo or redo keeps the numbers the map still holds.
    Selection selection;
    // Record `thing` removed: the selection follows (shape edits tell the
    // index, which tells the selection; things are not in the index).
    void thing_removed(int thing);
    CheckResult checks; // what the map checks found, and for which revision

    // Runs `change`, which changes records of the lumps `codes` (each once),
    // as one step of the history.  A change that returns false, as a typed
    // field left alone does, edited nothing and is no step; any other is one
    // step that undo takes back whole, also when it left every byte as it
    // was.  True when a step was recorded.
    template <typename Change>
    bool edit(std::initializer_list<int> codes, Change&& change);
    // The same for a change of one lump, `code`.
    template <typename Change>
    bool edit(int code, Change&& change)
    {
        return edit({code}, std::forward<Change>(change));
    }

    // The last edit taken back, or the one taken back last made again: its
    // bytes put into the map (and after a change of the shape, the index
    // and the cross references built anew).  Nothing when there is nothing
    // to take.
    Applied undo();
    Applied redo();

private:
    void follow(const std::vector<geo::Renumbered>& renumbered);
    void keep_selection_in_map();
};

template <typename Change>
bool Document::edit(std::initializer_list<int> codes, Change&& change)
{
    std::vector<Snapshot> before;
    before.reserve(codes.size());
    for (int code : codes) before.push_back(history.take(map, code));
    // The records the change inserts and removes, as the index hears of
    // them, for the selection to follow.
    std::vector<geo::Renumbered> renumbered;
    topology.renumbered = &renumbered;
    bool changed = true;
    if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
        change();
    } else {
        changed = change();
    }
    topology.renumbered = nullptr;
    follow(renumbered);
    if (!changed) return false;
    history.record(map, before);
    return true;
}

} // namespace doc

#include "mapdoc/document.h"

#include <algorithm>

#include "mapedit/mapedit.h"

namespace doc {

namespace {

// A step of the vertexes comes with the linedefs, sidedefs and sectors
// renumbered with them: the map's index and cross references no longer
// hold, and are built anew from the records put back.
bool reshaped(std::span<const EditStep> steps)
{
    return std::any_of(steps.begin(), steps.end(),
                       [](const EditStep& s) { return s.code == wad::MAPLUMP_VERTS; });
}

void put(wad::Map& m, const EditStep& s, const std::vector<std::byte>& was,
         const std::vector<std::byte>& now)
{
    m.replace_bytes(s.code, s.offset, was.size(), now);
}

} // namespace

Applied Document::undo()
{
    if (!history.can_undo()) return {};
    const Applied done{history.undo(), true};
    // Last change first, so that every offset is where its change left it.
    for (auto s = done.steps.rbegin(); s != done.steps.rend(); ++s)
        put(map, *s, done.was(*s), done.now(*s));
    if (reshaped(done.steps)) {
        reindex();
        shape::write_cross_references(map, topology);
    }
    return done;
}

Applied Document::redo()
{
    if (!history.can_redo()) return {};
    const Applied done{history.redo(), false};
    for (const EditStep& s : done.steps) put(map, s, done.was(s), done.now(s));
    if (reshaped(done.steps)) {
        reindex();
        shape::write_cross_references(map, topology);
    }
    return done;
}

} // namespace doc

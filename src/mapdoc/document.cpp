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

void Document::follow(const std::vector<geo::Renumbered>& renumbered)
{
    static constexpr Kind kKindOf[] = {Kind::Vertexes, Kind::Linedefs, Kind::Sidedefs,
                                       Kind::Sectors};
    for (const geo::Renumbered& r : renumbered) {
        const Kind kind = kKindOf[r.kind];
        const auto index = static_cast<uint16_t>(r.index);
        if (r.inserted)
            selection.inserted(kind, index);
        else
            selection.removed(kind, index);
    }
}

void Document::thing_removed(int thing)
{
    selection.removed(Kind::Things, static_cast<uint16_t>(thing));
}

void Document::keep_selection_in_map()
{
    selection.keep_below(Kind::Things, static_cast<size_t>(map.things.count()));
    selection.keep_below(Kind::Linedefs, static_cast<size_t>(map.lines.count()));
    selection.keep_below(Kind::Sidedefs, static_cast<size_t>(map.sides.count()));
    selection.keep_below(Kind::Sectors, static_cast<size_t>(map.sects.count()));
    selection.keep_below(Kind::Vertexes, static_cast<size_t>(map.verts.count()));
}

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
    keep_selection_in_map();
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
    keep_selection_in_map();
    return done;
}

} // namespace doc

#include "mapdoc/checking.h"

#include <algorithm>
#include <string>
#include <vector>

#include "nodes/nodes.h"

namespace doc {

namespace {

// The node checks as they were, unless the node lumps or the shape may
// have changed since: only a save changes the node lumps, and the shape
// their nodes were built for with them.  None while the next save builds
// the nodes anew, which keeps the ones made for the saved shape for an
// undo back to it.
const checks::Report& node_report(Document& d, const nodes::Geometry& shape, bool rebuilt_on_save,
                                  const std::string& absent)
{
    static const checks::Report none;
    if (rebuilt_on_save) return none;
    CheckResult& c = d.checks;
    if (c.nodes_known && c.node_shape == shape && c.node_saved_shape == d.saved_shape &&
        c.node_absent == absent)
        return c.node_report;
    checks::Options options;
    options.absent_lumps = absent;
    c.node_report = checks::check_node_lumps(d.map, d.topology, options);
    c.node_shape = shape;
    c.node_saved_shape = d.saved_shape;
    c.node_absent = absent;
    c.nodes_known = true;
    return c.node_report;
}

// The checks of the shape as they were while the shape stays the same: an
// edit of a thing, a height or a texture leaves them as they are; after a
// drag only the linedefs near the vertexes moved are checked again.
const checks::Report& shape_report(Document& d, const nodes::Geometry& shape)
{
    CheckResult& c = d.checks;
    if (c.shape_known && c.checked_shape == shape) return c.shape_report;
    c.shape_report = c.kept_shape.check(d.map, d.topology);
    c.checked_shape = shape;
    c.shape_known = true;
    return c.shape_report;
}

// The problems and counts of a group run on its own added to the rest.
void add_group(checks::Report& to, const checks::Report& group)
{
    to.problems.insert(to.problems.end(), group.problems.begin(), group.problems.end());
    to.unlisted.insert(to.unlisted.end(), group.unlisted.begin(), group.unlisted.end());
}

} // namespace

bool checks_current(const Document& d)
{
    return d.checks.done && d.checks.revision == d.history.revision();
}

void run_checks(Document& d, const wad::Wad* w, const wad::Wad* iwad, cat::Target target)
{
    CheckResult& c = d.checks;
    if (!c.names_read) {
        c.names = w ? checks::resources_of(*w, iwad) : checks::Resources{};
        c.names.target = target;
        c.names_read = true;
    }
    const wad::FoundMap* found = w ? w->at(d.map.id) : nullptr;
    const std::string absent = found ? found->absent_lumps() : "";
    const nodes::Geometry shape(d.map);
    // A save builds the nodes anew once the shape changed: until then they
    // are not the ones the map will be played with.
    const bool rebuilt_on_save = !(shape == d.saved_shape) && nodes::builder_available();
    checks::Options options;
    options.absent_lumps = absent;
    options.nodes_rebuilt_on_save = rebuilt_on_save;
    options.without_nodes = options.without_shape = true;
    checks::Report report = checks::check_map(d.map, d.topology, c.names, options);
    add_group(report, shape_report(d, shape));
    add_group(report, node_report(d, shape, rebuilt_on_save, absent));
    checks::sort_by_severity(report.problems);
    c.problems = std::move(report.problems);
    c.unlisted = std::move(report.unlisted);
    c.errors = static_cast<int>(
        std::count_if(c.problems.begin(), c.problems.end(), [](const checks::Problem& p) {
            return p.severity == checks::Severity::Error;
        }));
    for (const checks::Unlisted& u : c.unlisted)
        if (u.severity == checks::Severity::Error)
            c.errors += static_cast<int>(std::min<long long>(u.count, 1 << 30));
    c.revision = d.history.revision();
    c.done = true;
}

} // namespace doc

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
const std::vector<checks::Problem>& node_problems(Document& d, const nodes::Geometry& shape,
                                                  bool rebuilt_on_save, const std::string& absent)
{
    static const std::vector<checks::Problem> none;
    if (rebuilt_on_save) return none;
    CheckResult& c = d.checks;
    if (c.nodes_known && c.node_shape == shape && c.node_saved_shape == d.saved_shape &&
        c.node_absent == absent)
        return c.node_problems;
    checks::Options options;
    options.absent_lumps = absent;
    c.node_problems = checks::check_node_lumps(d.map, options);
    c.node_shape = shape;
    c.node_saved_shape = d.saved_shape;
    c.node_absent = absent;
    c.nodes_known = true;
    return c.node_problems;
}

// The checks of the shape as they were while the shape stays the same: an
// edit of a thing, a height or a texture leaves them as they are.
const std::vector<checks::Problem>& shape_problems(Document& d, const nodes::Geometry& shape)
{
    CheckResult& c = d.checks;
    if (c.shape_known && c.checked_shape == shape) return c.shape_problems;
    c.shape_problems = checks::check_shape(d.map);
    c.checked_shape = shape;
    c.shape_known = true;
    return c.shape_problems;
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
    options.without_nodes = options.without_shape = true;
    checks::Report report = checks::check_map(d.map, c.names, options);
    const std::vector<checks::Problem>& of_shape = shape_problems(d, shape);
    const std::vector<checks::Problem>& of_nodes = node_problems(d, shape, rebuilt_on_save, absent);
    report.problems.insert(report.problems.end(), of_shape.begin(), of_shape.end());
    report.problems.insert(report.problems.end(), of_nodes.begin(), of_nodes.end());
    checks::sort_by_severity(report.problems);
    c.problems = std::move(report.problems);
    c.errors = static_cast<int>(
        std::count_if(c.problems.begin(), c.problems.end(), [](const checks::Problem& p) {
            return p.severity == checks::Severity::Error;
        }));
    c.revision = d.history.revision();
    c.done = true;
}

} // namespace doc

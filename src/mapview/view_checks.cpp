#include "mapview/view_checks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/host.h"
#include "mapview/error_count.h"
#include "nodes/nodes.h"
#include "wad/wad.h"

namespace mv {

namespace {

// ---- running the checks

const wad::FoundMap* found_map(const View& v)
{
    return v.wad ? v.wad->at(v.doc.map.id) : nullptr;
}

// The node checks as they were, unless the node lumps or the shape may
// have changed since: only a save changes the node lumps, and the shape
// their nodes were built for with them.  None while the next save builds
// the nodes anew, which keeps the ones made for the saved shape for an
// undo back to it.
const std::vector<checks::Problem>& node_problems(View& v, const nodes::Geometry& shape,
                                                  bool rebuilt_on_save, const std::string& absent)
{
    static const std::vector<checks::Problem> none;
    if (rebuilt_on_save) return none;
    CheckState& c = v.checks;
    if (c.nodes_known && c.node_shape == shape && c.node_saved_shape == v.doc.saved_shape &&
        c.node_absent == absent)
        return c.node_problems;
    checks::Options options;
    options.absent_lumps = absent;
    c.node_problems = checks::check_node_lumps(v.doc.map, options);
    c.node_shape = shape;
    c.node_saved_shape = v.doc.saved_shape;
    c.node_absent = absent;
    c.nodes_known = true;
    return c.node_problems;
}

// The checks of the shape as they were while the shape stays the same: an
// edit of a thing, a height or a texture leaves them as they are.
const std::vector<checks::Problem>& shape_problems(View& v, const nodes::Geometry& shape)
{
    CheckState& c = v.checks;
    if (c.shape_known && c.checked_shape == shape) return c.shape_problems;
    c.shape_problems = checks::check_shape(v.doc.map);
    c.checked_shape = shape;
    c.shape_known = true;
    return c.shape_problems;
}

// The textures and flats of the view's WAD and of its game's IWAD.
checks::Resources names_known(const View& v)
{
    return v.wad ? checks::resources_of(*v.wad, v.iwad) : checks::Resources{};
}

void run_checks(View& v)
{
    CheckState& c = v.checks;
    if (!c.names_read) {
        c.names = names_known(v);
        c.names_read = true;
    }
    const wad::FoundMap* found = found_map(v);
    const std::string absent = found ? found->absent_lumps() : "";
    const nodes::Geometry shape(v.doc.map);
    // A save builds the nodes anew once the shape changed: until then they
    // are not the ones the map will be played with.
    const bool rebuilt_on_save = !(shape == v.doc.saved_shape) && nodes::builder_available();
    checks::Options options;
    options.absent_lumps = absent;
    options.without_nodes = options.without_shape = true;
    checks::Report report = checks::check_map(v.doc.map, c.names, options);
    const std::vector<checks::Problem>& of_shape = shape_problems(v, shape);
    const std::vector<checks::Problem>& of_nodes = node_problems(v, shape, rebuilt_on_save, absent);
    report.problems.insert(report.problems.end(), of_shape.begin(), of_shape.end());
    report.problems.insert(report.problems.end(), of_nodes.begin(), of_nodes.end());
    checks::sort_by_severity(report.problems);
    c.problems = std::move(report.problems);
    c.errors = static_cast<int>(
        std::count_if(c.problems.begin(), c.problems.end(), [](const checks::Problem& p) {
            return p.severity == checks::Severity::Error;
        }));
    const int last = std::max(0, static_cast<int>(c.problems.size()) - 1);
    c.current = std::min(c.current, last);
    c.top = std::min(c.top, c.current);
    c.revision = v.doc.history.revision();
    c.done = true;
}

} // namespace

void refresh_checks(View& v)
{
    if (v.checks.done && v.checks.revision == v.doc.history.revision()) return;
    // The edit's picture first: a change of the shape of a large map takes
    // the checks longer than a frame, and the count can follow it.  Shown
    // only when no input is waiting, as every frame is.
    if (v.checks.done) host::wait_for_input(0);
    run_checks(v);
    draw_error_count(v);
}

} // namespace mv

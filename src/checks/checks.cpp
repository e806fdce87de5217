/*
 * Runs the groups of checks over one MapIndex and returns their problems as a Report. The public
 * functions build the index, on the caller's topology when one is given, and pass it to a runner
 * for all groups, the nodes alone or the shape alone. Each runner fills its report through a Found
 * that must be gone before the report is returned.
 */
#include "checks/checks.h"

#include <algorithm>

#include "checks/groups.h"

namespace checks {

Report check_map(const wad::Map& map, const Resources& names, const std::string& absent_lumps)
{
    // Fills the first member of Options by position, so absent_lumps has to stay first; the flags
    // keep their default of false.
    return check_map(map, names, Options{absent_lumps});
}

namespace {

Report run_all(const MapIndex& index, const Resources& names, const Options& options)
{
    Report report;
    {
        // The inner block ends Found's life before the return: its destructor writes
        // report.unlisted, which could otherwise come too late for the returned report.
        Found found(report);
        check_references(index, found);
        if (!options.without_shape) check_shape(index, found);
        check_unused(index, found);
        check_things(index, names, found);
        check_specials(index, names, found);
        // Takes report.skipped directly, since Found carries only problems.
        check_textures(index, names, found, report.skipped);
        check_limits(index, names.target, !options.nodes_rebuilt_on_save, found);
        if (!options.without_nodes) check_nodes(index, options, found);
    }
    return report;
}

Report run_nodes(const MapIndex& index, const Options& options)
{
    Report report;
    {
        Found found(report);
        check_nodes(index, options, found);
    }
    return report;
}

Report run_shape(const MapIndex& index)
{
    Report report;
    {
        Found found(report);
        check_shape(index, found);
    }
    return report;
}

} // namespace

Report check_map(const wad::Map& map, const Resources& names, const Options& options)
{
    return run_all(MapIndex(map), names, options);
}

Report check_map(const wad::Map& map, const geo::Topology& topology, const Resources& names,
                 const Options& options)
{
    return run_all(MapIndex(map, topology), names, options);
}

Report check_node_lumps(const wad::Map& map, const Options& options)
{
    return run_nodes(MapIndex(map), options);
}

Report check_node_lumps(const wad::Map& map, const geo::Topology& topology, const Options& options)
{
    return run_nodes(MapIndex(map, topology), options);
}

Report check_shape(const wad::Map& map)
{
    return run_shape(MapIndex(map));
}

Report check_shape(const wad::Map& map, const geo::Topology& topology)
{
    return run_shape(MapIndex(map, topology));
}

void sort_by_severity(std::vector<Problem>& problems)
{
    // Severities compare by their enum order; the stable sort keeps problems of equal severity in
    // the order found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.severity < b.severity; });
}

} // namespace checks

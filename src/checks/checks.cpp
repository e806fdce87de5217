#include "checks/checks.h"

#include <algorithm>

#include "checks/groups.h"

namespace checks {

Report check_map(const wad::Map& map, const Resources& names, const std::string& absent_lumps)
{
    return check_map(map, names, Options{absent_lumps});
}

Report check_map(const wad::Map& map, const Resources& names, const Options& options)
{
    Report report;
    const MapIndex index(map);
    Found found(report.problems);
    check_references(index, found);
    if (!options.without_shape) check_shape(index, found);
    check_unused(index, found);
    check_things(index, names, found);
    check_specials(index, names, found);
    check_textures(index, names, found, report.skipped);
    if (!options.without_nodes) check_nodes(index, options, found);
    return report;
}

std::vector<Problem> check_node_lumps(const wad::Map& map, const Options& options)
{
    std::vector<Problem> problems;
    const MapIndex index(map);
    Found found(problems);
    check_nodes(index, options, found);
    return problems;
}

std::vector<Problem> check_shape(const wad::Map& map)
{
    std::vector<Problem> problems;
    const MapIndex index(map);
    Found found(problems);
    check_shape(index, found);
    return problems;
}

void sort_by_severity(std::vector<Problem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.severity < b.severity; });
}

} // namespace checks

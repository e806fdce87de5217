#include "checks/checks.h"

#include <algorithm>

#include "checks/groups.h"

namespace checks {

Report check_map(const wad::Map& map, const Resources& names, const std::string& absent_lumps)
{
    return check_map(map, names, NodeCheck{absent_lumps});
}

Report check_map(const wad::Map& map, const Resources& names, const NodeCheck& nodes)
{
    Report report;
    const MapIndex index(map);
    Found found(report.problems);
    check_references(index, found);
    check_geometry(index, found);
    check_things(index, found);
    check_specials(index, found);
    check_textures(index, names, found, report.skipped);
    if (!nodes.apart) check_nodes(index, nodes, found);
    return report;
}

std::vector<Problem> check_node_lumps(const wad::Map& map, const NodeCheck& nodes)
{
    std::vector<Problem> problems;
    const MapIndex index(map);
    Found found(problems);
    check_nodes(index, nodes, found);
    return problems;
}

void sort_by_severity(std::vector<Problem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.severity < b.severity; });
}

} // namespace checks

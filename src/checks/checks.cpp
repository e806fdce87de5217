#include "checks/checks.h"

#include <algorithm>

#include "checks/groups.h"

namespace checks {

Report check_map(const wad::Map& map, const Resources& names, const std::string& absent_lumps)
{
    Report report;
    const MapIndex index(map);
    Found found(report.problems);
    check_references(index, found);
    check_geometry(index, found);
    check_things(index, found);
    check_specials(index, found);
    check_textures(index, names, found, report.skipped);
    check_nodes(index, absent_lumps, found);
    return report;
}

void sort_by_severity(std::vector<Problem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.severity < b.severity; });
}

} // namespace checks

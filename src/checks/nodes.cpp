// The node lumps an engine plays the map from.  A map may be saved before
// its nodes are built; the checks of the nodes themselves (stale or broken
// nodes) belong here as well, once there is a node checker to call.
#include "checks/groups.h"

namespace checks {

void check_nodes(const MapIndex&, const std::string& absent_lumps, Found& found)
{
    if (!absent_lumps.empty())
        found.add(Severity::Error, "nodes-missing", {}, 0, 0,
                  "the map has no " + absent_lumps + ": build its nodes before playing it");
}

} // namespace checks

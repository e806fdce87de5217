#include "mapview/view_checks.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "host/host.h"
#include "mapdoc/checking.h"
#include "mapview/error_count.h"
#include "mapview/made_crossings.h"

namespace mv {

void refresh_checks(View& v)
{
    if (doc::checks_current(v.doc)) return;
    // The picture first, the view's first as the edit's: the first check
    // of a large map, or one after a change of its shape, takes longer than
    // a frame, and the count follows it once known.  Shown only when no
    // input is waiting, as every frame is.
    host::wait_for_input(0);
    CheckState& c = v.checks;
    const std::vector<checks::Problem>& problems = v.doc.checks.problems;
    std::optional<checks::Problem> chosen;
    if (c.current >= 0 && c.current < static_cast<int>(problems.size()))
        chosen = problems[static_cast<size_t>(c.current)];
    doc::run_checks(v.doc, v.wad, v.iwad, v.target);
    mark_made_crossings(v);
    // The list opens on the problem chosen before while the map still has
    // it, else on its first: a row of a changed list is another problem.
    const auto same = [&chosen](const checks::Problem& p) {
        return p.code == chosen->code && p.message == chosen->message && p.x == chosen->x &&
               p.y == chosen->y;
    };
    const auto still =
        chosen ? std::find_if(problems.begin(), problems.end(), same) : problems.end();
    c.current = still == problems.end() ? 0 : static_cast<int>(still - problems.begin());
    if (c.current < c.top || still == problems.end()) c.top = c.current;
    draw_error_count(v);
}

} // namespace mv

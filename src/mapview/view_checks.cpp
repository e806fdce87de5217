#include "mapview/view_checks.h"

#include <algorithm>

#include "host/host.h"
#include "mapdoc/checking.h"
#include "mapview/error_count.h"

namespace mv {

void refresh_checks(View& v)
{
    if (doc::checks_current(v.doc)) return;
    // The edit's picture first: a change of the shape of a large map takes
    // the checks longer than a frame, and the count can follow it.  Shown
    // only when no input is waiting, as every frame is.
    if (v.doc.checks.done) host::wait_for_input(0);
    doc::run_checks(v.doc, v.wad, v.iwad, v.target);
    // The choice in the list stays inside it.
    CheckState& c = v.checks;
    const int last = std::max(0, static_cast<int>(v.doc.checks.problems.size()) - 1);
    c.current = std::min(c.current, last);
    c.top = std::min(c.top, c.current);
    draw_error_count(v);
}

} // namespace mv

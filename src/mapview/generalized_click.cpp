// What a click on the generalized special page does: a field stepped, the
// page printed again with the pointer left on its row, or the linedef
// given the number built (one step of the history).
#include "catalogue/generalized.h"
#include "dos/mouse.h"
#include "mapview/generalized_page.h"
#include "mapview/group_edit.h"
#include "mapview/highlight.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/selection.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

bool line_at_hand(const View& v)
{
    return valid(v.sel.lnum, v.doc.map.lines.count());
}

} // namespace

void open_generalized_page(View& v)
{
    if (line_at_hand(v) && cat::is_generalized(v.doc.map.lines[v.sel.lnum].special))
        v.generalized = v.doc.map.lines[v.sel.lnum].special;
    if (!cat::is_generalized(v.generalized)) v.generalized = kGeneralizedStart;
    show_page(v, MENU_GENERALIZED);
}

void generalized_page_click(View& v, int b)
{
    const int fields = static_cast<int>(generalized_field_rows(v.generalized).size());
    if (b == kGenClassRow || (b >= kGenFirstFieldRow && b < kGenFirstFieldRow + fields)) {
        v.generalized = generalized_stepped(v.generalized, b - kGenFirstFieldRow);
        // The pointer stays on the row, for the next step.
        dos::hidemouse();
        tk::vp_rowclr(tk::kMenuVP, 0, kMenuPanelRows - 1);
        print_generalized_page(v);
        dos::showmouse();
        return;
    }
    if (b != kGenSetRow || !line_at_hand(v)) return;
    const int number = v.generalized;
    // Every chosen linedef's special, or the one at hand's (group_edit.h).
    edit_each(v, doc::Kind::Linedefs, v.sel.lnum,
              [&v, number](int l) { v.doc.map.lines[l].special = static_cast<int16_t>(number); });
    show_page(v, MENU_LINE);
    linenorm(v, v.sel.lnum);
    linebright(v, v.sel.lnum);
    if (v.loop.changed) v.doc.history.mark(wad::MAPLUMP_LINES);
}

} // namespace mv

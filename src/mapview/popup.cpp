/*
 * Sizes a pop-up's text, hides the pointer for as long as a PointerHidden object lives, and hands
 * the pointer back to the view when the window closes.
 */
#include "mapview/popup.h"

#include "dos/mouse.h"
#include "mapview/menu.h"
#include "toolkit/viewport.h"
#include "toolkit/window.h"

namespace mv {

int popup_columns(int vp)
{
    const tk::Viewport& w = tk::vport[vp];
    return (w.x2 - 3) / tk::chWidth;
}

PointerHidden::PointerHidden()
{
    dos::hidemouse();
}

PointerHidden::~PointerHidden()
{
    dos::showmouse();
}

void close_popup(View& v, int vp)
{
    tk::close_window(vp);
    // A menu still open keeps the pointer in its panel.
    tk::vp_limit(v.sel.cur_menu != MENU_NONE ? tk::kMenuVP : tk::kMapVP);
    dos::movemouse(v.loop.px, v.loop.py);
    tk::vp_switch(tk::kMapVP);
}

} // namespace mv

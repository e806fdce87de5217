// Whichever mode is on, found in the view's table and called.  Only data
// leads from here to the modes, so what draws the picture and the panel
// sits below them.
#include "mapview/mode.h"

#include "mapview/chosen_draw.h"

namespace mv {

namespace {

void call(void (*f)(View&), View& v)
{
    if (f) f(v);
}

} // namespace

const MapMode& mode_of(const View& v, Mode m)
{
    const MapMode* things = nullptr;
    for (const ModeRow& row : v.modes->modes) {
        if (row.mode == m) return *row.ops;
        if (row.mode == Mode::Things) things = row.ops;
    }
    static constexpr MapMode kNothing{};
    return things ? *things : kNothing;
}

const MapMode& selection_mode(const View& v)
{
    return mode_of(v, v.sel.mode);
}

const MapMode* tool_under_way(const View& v)
{
    for (const ToolRow& row : v.modes->tools)
        if (row.under_way(v)) return row.ops;
    return nullptr;
}

const MapMode& pointer_mode(const View& v)
{
    const MapMode* tool = tool_under_way(v);
    return tool ? *tool : selection_mode(v);
}

void show_selection(View& v)
{
    call(selection_mode(v).show, v);
}

void hide_selection(View& v)
{
    call(selection_mode(v).hide, v);
}

void draw_mode_overlays(View& v)
{
    call(selection_mode(v).draw, v);
    draw_chosen(v);
    if (const MapMode* tool = tool_under_way(v)) call(tool->draw, v);
}

bool draws_over(const View& v, const MapMode& m)
{
    return m.draw && (!m.draws || m.draws(v));
}

void show_mode_panel(View& v)
{
    show_chosen_count(v);
    call(pointer_mode(v).panel, v);
}

} // namespace mv

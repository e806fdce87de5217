// The table of the view's modes and tools, and the keys that switch them.
#include "mapview/chosen_draw.h"
#include "mapview/drawing.h"
#include "mapview/grid.h"
#include "mapview/loop_screen.h"
#include "mapview/mode.h"
#include "mapview/redraw.h"
#include "pc/keymap.h"

namespace mv {

extern const MapMode kThingsMode, kLineMode, kSideMode, kSectorMode, kVertexMode, kDrawingMode;

namespace {

constexpr ModeRow kModes[] = {
    {Mode::Things, 0, &kThingsMode},           {Mode::Line, pc::scan::L, &kLineMode},
    {Mode::Side, pc::scan::I, &kSideMode},     {Mode::Sect, pc::scan::C, &kSectorMode},
    {Mode::Vertex, pc::scan::V, &kVertexMode},
};

bool drawing_under_way(const View& v)
{
    return v.loop.drawing;
}

constexpr ToolRow kTools[] = {
    {pc::scan::D, start_drawing, drawing_under_way, &kDrawingMode},
};

// L, C, I and V: the info panel starts afresh, another mode goes off, this
// one flips.  The selected numbers stay, so a mode comes back where it was.
void toggle_mode(View& v, Mode m)
{
    clear_info_panel(v);
    v.loop.ox = -1;
    const Mode before = v.sel.mode;
    if (before != Mode::Things && before != m) {
        hide_selection(v);
        v.sel.mode = Mode::Things;
    }
    if (before == m) {
        v.sel.mode = Mode::Things;
        if (const auto hide = mode_of(v, m).hide) hide(v);
    } else {
        v.sel.mode = m;
        show_selection(v);
    }
    // The records chosen become those of the new mode's kind.
    const bool chosen = !v.doc.selection.empty();
    chosen_to_mode(v, before);
    // What a mode draws over the picture (the vertexes' squares) comes and
    // goes with it: the picture drawn anew.
    if (draws_over(v, mode_of(v, before)) || draws_over(v, selection_mode(v)) || chosen)
        draw_picture(v);
    show_grid_row(v);
}

} // namespace

const ModeTable& view_modes()
{
    static constexpr ModeTable kTable{kModes, kTools};
    return kTable;
}

bool mode_switch_key(View& v, int scan)
{
    for (const ModeRow& row : v.modes->modes) {
        if (row.key != 0 && row.key == scan) {
            toggle_mode(v, row.mode);
            return true;
        }
    }
    for (const ToolRow& row : v.modes->tools) {
        if (row.key == scan) {
            row.start(v);
            return true;
        }
    }
    return false;
}

} // namespace mv

/*
 * Turns a key press into one geometric change of the chosen records. group_key picks the
 * transform; turn_typed and scale_typed first read a number in the info panel, and every path ends
 * in transform_chosen. That gathers the group, settles the pivot, runs the transform inside a
 * single edit and then shows a refusal or success. The small adapters give quarter turns and
 * mirrors the one signature it accepts. v.loop.last_turn carries the pivot from one quarter turn
 * to the next.
 */
#include "mapview/group_keys.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "mapview/edit.h"
#include "mapview/loop_screen.h"
#include "mapview/mapmode.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/popup.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "toolkit/line_editor.h"
#include "toolkit/viewport.h"
#include "wad/map.h"

namespace mv {

namespace {

constexpr int kPromptRow = 12; // below the details, where a group edit says what it did
constexpr size_t kLongestNumber = 12;

// A number typed into the info panel after `prompt`; false when the typing
// was abandoned or is not a number.
bool typed_number(const char* prompt, double& out)
{
    const PointerHidden hidden;
    tk::vp_rowclr(tk::kInfoVP, kPromptRow, kPromptRow + 1);
    tk::vp_printf(tk::kInfoVP, kPromptRow, 0, kNormal, "%s", prompt);
    std::string text;
    const int got = tk::vp_line_edit(tk::kInfoVP, kPromptRow + 1, 0,
                                     static_cast<int>(kLongestNumber) + 1, text, kLongestNumber);
    tk::vp_rowclr(tk::kInfoVP, kPromptRow, kPromptRow + 1);
    tk::vp_switch(tk::kMapVP);
    if (got != 1 || text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must parse: "90x" stops at the x and fails, while "inf" and "nan" parse but
    // are not finite. `out` may have been overwritten even when this is false.
    return end && *end == '\0' && std::isfinite(out);
}

using Transform = shape::Outcome (*)(wad::Map&, geo::Topology&, const shape::Group&, shape::Pivot,
                                     double);

// `transform` of the chosen records about the middle of their box, one
// step over the shape's lumps and the things; `refused` heads a refusal.
void transform_chosen(View& v, const char* refused, double amount, Transform transform,
                      bool quarter_turn = false)
{
    const shape::Group g = chosen_group(v);
    if (g.empty()) {
        show_refusal(refused, "No records are selected");
        return;
    }
    shape::Pivot pivot = shape::middle_of(v.doc.map, g);
    LastTurn& last = v.loop.last_turn;
    // A further quarter turn keeps the previous pivot while revision and selection are both
    // unchanged, so repeated turns go about one point instead of a middle computed afresh from the
    // turned records.
    if (quarter_turn && last.revision == v.doc.history.revision() && last.chosen == v.doc.selection)
        pivot = last.pivot;
    // Brings the message out of the lambda, which can hand edit only the ok flag.
    std::string why;
    edit(v,
         {wad::MAPLUMP_THINGS, wad::MAPLUMP_VERTS, wad::MAPLUMP_LINES, wad::MAPLUMP_SIDES,
          wad::MAPLUMP_SECTS},
         [&] {
             const shape::Outcome done = transform(v.doc.map, v.doc.topology, g, pivot, amount);
             why = done.message;
             return done.ok;
         });
    after_shape_change(v);
    if (!why.empty()) {
        show_refusal(refused, why);
        return;
    }
    v.loop.show_data = 1;
    // The revision is read after the edit, so the next turn compares against the state this one
    // left; a refused turn never gets here.
    if (quarter_turn) last = {pivot, v.doc.selection, v.doc.history.revision()};
}

// n is whole: 1 from Ctrl+R, or the quotient turn_typed tested with fmod.
shape::Outcome quarters(wad::Map& m, geo::Topology& t, const shape::Group& g, shape::Pivot p,
                        double n)
{
    return shape::turn_quarters(m, t, g, p, static_cast<int>(n));
}

shape::Outcome mirror_x(wad::Map& m, geo::Topology& t, const shape::Group& g, shape::Pivot p,
                        double)
{
    return shape::mirror(m, t, g, p, shape::Mirror::Horizontal);
}

shape::Outcome mirror_y(wad::Map& m, geo::Topology& t, const shape::Group& g, shape::Pivot p,
                        double)
{
    return shape::mirror(m, t, g, p, shape::Mirror::Vertical);
}

// Typing 270 makes three quarter turns and -90 makes minus one, both sharing the remembered pivot
// with Ctrl+R; 45 goes to turn_degrees as typed.
void turn_typed(View& v)
{
    double degrees = 0;
    if (!typed_number("Turn by degrees:", degrees)) return;
    // A whole number of quarter turns is made exactly.
    if (std::fmod(degrees, 90.0) == 0)
        transform_chosen(v, "Not turned:", degrees / 90.0, quarters, true);
    else
        transform_chosen(v, "Not turned:", degrees, shape::turn_degrees);
}

void scale_typed(View& v)
{
    double factor = 0;
    if (!typed_number("Scale by factor:", factor)) return;
    transform_chosen(v, "Not scaled:", factor, shape::scale);
}

} // namespace

// True means the key was taken, even if the typing was abandoned or the transform refused.
bool group_key(View& v, int scan, int shift)
{
    if (!v.additions.many_records || v.sel.cur_menu != MENU_NONE) return false;
    const bool ctrl = (shift & pc::kCtrl) != 0, alt = (shift & pc::kAlt) != 0;
    if (ctrl == alt) return false; // neither, or both: not these keys
    switch (scan) {
    case pc::scan::R:
        if (ctrl)
            transform_chosen(v, "Not turned:", 1, quarters, true);
        else
            turn_typed(v);
        return true;
    case pc::scan::F:
        transform_chosen(v, "Not flipped:", 0, ctrl ? mirror_x : mirror_y);
        return true;
    case pc::scan::E:
        // Ctrl+E is left to the caller.
        if (!alt) return false;
        scale_typed(v);
        return true;
    default: return false;
    }
}

} // namespace mv

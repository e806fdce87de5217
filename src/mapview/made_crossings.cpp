/*
 * Tells the crossings and overlaps already there at the first check from later ones, and raises
 * the later ones to errors. The first call of mark_made_crossings with the drawing aids on only
 * records lines and places; later calls compare with that record, which stays as it was. Each call
 * needs a fresh check result, because it adds to the error count.
 */
#include "mapview/made_crossings.h"

#include <algorithm>
#include <string>

#include "checks/checks.h"
#include "mapview/loop_screen.h"
#include "mapview/shown_value.h"
#include "mapview/view.h"

namespace mv {

namespace {

bool is_crossing(const checks::Problem& p)
{
    return (p.code == "crossing-lines" || p.code == "overlapping-lines") && p.objects.size() == 2;
}

uint64_t point_key(const wad::Vertex& p)
{
    // The casts keep a negative coordinate to its own 16 bits: (-1, 2) gives 0xFFFF0002. A
    // sign-extended y would overwrite x.
    return (uint64_t{static_cast<uint16_t>(p.x)} << 16) | static_cast<uint16_t>(p.y);
}

// The linedef's two ends, the same whichever way it runs; 0 for one
// without both ends.
uint64_t line_key(const wad::Map& m, int l)
{
    if (!m.lines.has(l) || !m.has_ends(m.lines[l])) return 0;
    uint64_t a = point_key(m.verts[m.lines[l].from]), b = point_key(m.verts[m.lines[l].to]);
    // Smaller end first: (3,4)-(1,2) and (1,2)-(3,4) both give 0x0001000200030004.
    if (a > b) std::swap(a, b);
    return (a << 32) | b;
}

void take_map_as_opened(View& v)
{
    MadeCrossings& c = v.checks.made;
    const wad::Map& m = v.doc.map;
    for (int l = 0; l < m.lines.count(); ++l) c.lines.insert(line_key(m, l));
    for (const checks::Problem& p : v.doc.checks.problems)
        if (is_crossing(p)) c.places.insert({p.x, p.y});
    c.taken = true;
}

bool made_by_an_edit(const View& v, const checks::Problem& p)
{
    const MadeCrossings& c = v.checks.made;
    // The halves of a split line have new keys, so the old place must settle it first.
    if (c.places.count({p.x, p.y})) return false;
    return std::any_of(p.objects.begin(), p.objects.end(), [&](const checks::Object& o) {
        return !c.lines.count(line_key(v.doc.map, o.index));
    });
}

// "Lines cross:", the first pair, how many more, and where to see them.
std::string note(const View& v, const checks::Problem& first, int made)
{
    std::string text = "Lines cross:\n" + shown_index(v, first.objects[0].index) + " and " +
                       shown_index(v, first.objects[1].index);
    if (made > 1) text += "\nand " + std::to_string(made - 1) + " more";
    return text + "\nF3 lists them";
}

} // namespace

void mark_made_crossings(View& v)
{
    MadeCrossings& c = v.checks.made;
    if (!v.additions.drawing_aids) return;
    if (!c.taken) return take_map_as_opened(v);
    doc::CheckResult& result = v.doc.checks;
    int made = 0;
    const checks::Problem* first = nullptr;
    for (checks::Problem& p : result.problems) {
        if (!is_crossing(p) || !made_by_an_edit(v, p)) continue;
        p.severity = checks::Severity::Error;
        ++made;
        if (!first) first = &p;
    }
    result.errors += made;
    // Built before the sort, which reorders the problems `first` points into. Only a rise speaks:
    // 0 to 3 names one pair "and 2 more".
    const std::string said = made > c.made && first ? note(v, *first, made) : "";
    checks::sort_by_severity(result.problems);
    if (!said.empty()) {
        show_panel_note(said);
        c.noted = true;
    } else if (made == 0 && c.noted) {
        // The rows go back to what they hold otherwise: a save's problem
        // or note, or nothing.
        show_panel_note("");
        show_save_problem(v);
        c.noted = false;
    }
    // A fall is kept too, so counts of 3, 1, 2 speak again at the 2.
    c.made = made;
}

} // namespace mv

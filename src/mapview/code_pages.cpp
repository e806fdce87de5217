/*
 * Lays out and prints the menu rows and pages for flag bits, specials and sector types, and tells
 * which entry a row holds. It keeps no state: rows, counts and layouts are worked out again from
 * the catalogue's tables for the target at each call. A code list's printing, its scroll length
 * and its click lookup share list_layout, and the last two agree with the screen only because of
 * that. Entries are numbered by their place among those the target has, so a number from one
 * target must not be used with another.
 */
#include "mapview/code_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/generalized.h"
#include "mapview/generalized_page.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/wrapped_rows.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

constexpr int kSpecialList = MENU_SPECIALS_OF;
constexpr int kContinuationIndent = 2;
constexpr int kSpecialListEnd = MENU_SPECIALS_OF + cat::kSpecialKinds;

bool is_special_list(int page)
{
    return page >= kSpecialList && page < kSpecialListEnd;
}

// Holds for a page that passes is_special_list; it undoes the sum that made the page code, so page
// 62 is the kind numbered 2.
cat::SpecialKind kind_of(int page)
{
    return static_cast<cat::SpecialKind>(page - kSpecialList);
}

bool kind_has_specials(cat::Target t, cat::SpecialKind kind)
{
    for (const cat::LineSpecial& s : cat::line_specials(t))
        if (s.kind == kind) return true;
    return false;
}

std::string code_label(cat::Target t, int page, int number)
{
    return page == MENU_SECTOR_TYPES ? cat::sector_type_label(number, t)
                                     : cat::special_label(number, t);
}

void print_kinds_page(cat::Target t)
{
    tk::vp_printf(tk::kMenuVP, 0, 0, kNormal, "Special by kind:");
    for (int i = 0; i < special_kind_count(t); ++i)
        tk::vp_printf(tk::kMenuVP, kFirstKindRow + i, 0, kNormal, "%s",
                      cat::kind_name(special_kind_at(t, i)));
    if (generalized_row(t) >= 0)
        tk::vp_printf(tk::kMenuVP, generalized_row(t), 0, kNormal, "Generalized");
    tk::vp_printf(tk::kMenuVP, no_special_row(t), 0, kNormal, "No special");
}

// Where each entry of a code list lies, in rows from the list's top.
struct EntryRows {
    int first, rows;
};

// How many bit entries follow the types on the sector types page. MBF21 is asked first as it has
// the larger set: bits 5 to 11, against 5 to 9 for Boom.
int sector_bit_count(cat::Target t)
{
    return cat::has_mbf21(t) ? 7 : cat::has_boom(t) ? 5 : 0;
}

int doom_type_count()
{
    return static_cast<int>(cat::sector_types().size());
}

// The bit is asked for first, because code_at gives 0 for a bit's entry and the label would then
// be that of type 0.
std::vector<std::string> entry_lines(cat::Target t, int page, int i)
{
    const int bit = page == MENU_SECTOR_TYPES ? sector_bit_at(t, i) : -1;
    const std::string label = bit >= 0 ? std::string("+ ") + cat::sector_bit_name(bit)
                                       : code_label(t, page, code_at(t, page, i));
    return wrap_lines(label, row_width(tk::kMenuVP), kContinuationIndent);
}

// Each entry starts where the one before it ends: entries of 1, 2 and 1 rows start at rows 0, 1
// and 3.
std::vector<EntryRows> list_layout(cat::Target t, int page)
{
    std::vector<EntryRows> layout;
    int row = 0;
    for (int i = 0; i < code_count(t, page); ++i) {
        const int rows = std::max(1, static_cast<int>(entry_lines(t, page, i).size()));
        layout.push_back({row, rows});
        row += rows;
    }
    return layout;
}

// The list's row shown at the panel's top once scrolled to row `srow`:
// that of the first entry from there, so that no entry shows cut.
int top_row(const std::vector<EntryRows>& layout, int srow)
{
    // With entries starting at 0, 1 and 3, a scroll to row 2 would cut the second one, so the top
    // becomes 3.
    for (const EntryRows& e : layout)
        if (e.first >= srow) return e.first;
    return srow;
}

// Whether an entry is shown whole in the panel from list row `top`.
bool shown_whole(const EntryRows& e, int top)
{
    return e.first >= top && e.first + e.rows <= top + kMenuPanelRows;
}

// The number the record under edit holds now: its entry is shown
// highlighted.  -1 (no entry has it) when there is no such record.
int current_code(const View& v, int page)
{
    if (page == MENU_SECTOR_TYPES)
        return valid(v.sel.cnum, v.doc.map.sects.count()) ? v.doc.map.sects[v.sel.cnum].special
                                                          : -1;
    return valid(v.sel.lnum, v.doc.map.lines.count()) ? v.doc.map.lines[v.sel.lnum].special : -1;
}

// Whether entry i is what the record holds: its special or type (for the
// targets with Boom's tables, the type in the low bits), or a bit it has.
bool entry_held(const View& v, int page, int i, int current)
{
    // Without this test the -1 for no record would count as having each of the bits, since all its
    // bits are set.
    if (current < 0) return false;
    if (page != MENU_SECTOR_TYPES || !cat::has_boom(v.target))
        return code_at(v.target, page, i) == current;
    const int bit = sector_bit_at(v.target, i);
    // A bit's entry and a type's entry can be held at once: 41 has bit 5 (32) set beside what its
    // low bits hold.
    if (bit >= 0) return (current >> bit & 1) != 0;
    return code_at(v.target, page, i) == (current & cat::kSectorDoomBits);
}

// An entry that does not fit whole is left out rather than cut, and code_entry_at_row refuses
// clicks on it by the same test. Rows are counted from the top: with top 1, an entry starting at
// list row 3 is printed from panel row 2.
void print_code_list(const View& v, int page, int srow)
{
    constexpr int kHighlighted = 0;
    const std::vector<EntryRows> layout = list_layout(v.target, page);
    const int top = top_row(layout, srow);
    const int current = current_code(v, page);
    for (size_t i = 0; i < layout.size(); ++i) {
        if (!shown_whole(layout[i], top)) continue;
        const int video =
            entry_held(v, page, static_cast<int>(i), current) ? kHighlighted : kNormal;
        const std::vector<std::string> lines = entry_lines(v.target, page, static_cast<int>(i));
        for (int k = 0; k < layout[i].rows; ++k)
            tk::vp_printf(tk::kMenuVP, layout[i].first - top + k, 0, video, "%s",
                          lines[static_cast<size_t>(k)].c_str());
    }
}

} // namespace

bool is_code_list(int page)
{
    return is_special_list(page) || page == MENU_SECTOR_TYPES;
}

bool is_code_page(int page)
{
    return page == MENU_SPECIAL_KINDS || page == MENU_GENERALIZED || is_code_list(page);
}

// A bit the catalogue has no name for gets no row, so a row's place is an index into this list and
// not the bit number. Callers can print the names without testing them for null.
std::vector<int> flag_bits_shown(cat::Target t)
{
    std::vector<int> bits;
    for (int bit = 0; bit < cat::line_flag_bits(t); ++bit)
        if (cat::line_flag_name(bit, t)) bits.push_back(bit);
    return bits;
}

int special_kinds_row(cat::Target t)
{
    // The 1 leaves a blank row after the flags: nine bits fill rows 6 to 14, and this row is 16.
    return kFlagFirstRow + static_cast<int>(flag_bits_shown(t).size()) + 1;
}

int special_kind_count(cat::Target t)
{
    int n = 0;
    for (int k = 0; k < cat::kSpecialKinds; ++k)
        if (kind_has_specials(t, static_cast<cat::SpecialKind>(k))) ++n;
    return n;
}

cat::SpecialKind special_kind_at(cat::Target t, int i)
{
    for (int k = 0; k < cat::kSpecialKinds; ++k) {
        const auto kind = static_cast<cat::SpecialKind>(k);
        // The order of the two tests matters: i counts down only on kinds that have specials. If
        // kinds 0 and 2 have some and 1 has none, i = 1 gives kind 2. An i out of range falls
        // through to Other.
        if (kind_has_specials(t, kind) && i-- == 0) return kind;
    }
    return cat::SpecialKind::Other;
}

int no_special_row(cat::Target t)
{
    // Leaves one blank row above it. With three kinds in rows 2 to 4 this is row 6, or row 7 with
    // Boom's tables, where row 5 opens the generalized page.
    return kFirstKindRow + special_kind_count(t) + (cat::has_boom(t) ? 2 : 1);
}

int generalized_row(cat::Target t)
{
    return cat::has_boom(t) ? kFirstKindRow + special_kind_count(t) : -1;
}

int code_count(cat::Target t, int page)
{
    if (page == MENU_SECTOR_TYPES) return doom_type_count() + sector_bit_count(t);
    if (!is_special_list(page)) return 0;
    int n = 0;
    for (const cat::LineSpecial& s : cat::line_specials(t))
        if (s.kind == kind_of(page)) ++n;
    return n;
}

// Gives 0 for a bit's entry and for an i out of range as well, so 0 alone does not show that the
// entry exists; sector_bit_at tells the bits apart. The specials are counted off in the same order
// as code_count counts them.
int code_at(cat::Target t, int page, int i)
{
    if (page == MENU_SECTOR_TYPES) {
        const auto types = cat::sector_types();
        return i >= 0 && i < doom_type_count() ? types[static_cast<size_t>(i)].number : 0;
    }
    for (const cat::LineSpecial& s : cat::line_specials(t))
        if (s.kind == kind_of(page) && i-- == 0) return s.number;
    return 0;
}

int sector_bit_at(cat::Target t, int i)
{
    const int k = i - doom_type_count();
    // The first entry after the types is bit 5, the next bit 6, and so on.
    return k >= 0 && k < sector_bit_count(t) ? 5 + k : -1;
}

cat::START_END code_list_rows(cat::Target t, int page)
{
    if (!is_code_list(page)) return {};
    const std::vector<EntryRows> layout = list_layout(t, page);
    const auto rows =
        static_cast<int16_t>(layout.empty() ? 0 : layout.back().first + layout.back().rows);
    return {0, rows, rows};
}

// b counts from the panel's top, so the list row is b plus the same adjusted top the printing
// uses; srow itself could be off by the rows of an entry cut there. A row of an entry cut at the
// panel's bottom gives -1, as nothing is printed on it.
int code_entry_at_row(cat::Target t, int page, int srow, int b)
{
    const std::vector<EntryRows> layout = list_layout(t, page);
    const int top = top_row(layout, srow);
    const int row = top + b;
    for (size_t i = 0; i < layout.size(); ++i)
        if (row >= layout[i].first && row < layout[i].first + layout[i].rows)
            return shown_whole(layout[i], top) ? static_cast<int>(i) : -1;
    return -1;
}

void print_flag_rows(const View& v)
{
    if (!valid(v.sel.lnum, v.doc.map.lines.count())) return;
    const int flags = v.doc.map.lines[v.sel.lnum].flag;
    const std::vector<int> bits = flag_bits_shown(v.target);
    for (size_t row = 0; row < bits.size(); ++row)
        tk::vp_printf(tk::kMenuVP, kFlagFirstRow + static_cast<int>(row), 0, kNormal, "[%c] %s",
                      (flags >> bits[row] & 1) ? 'x' : ' ',
                      cat::line_flag_name(bits[row], v.target));
}

std::vector<int> thing_flag_bits_shown(cat::Target t)
{
    std::vector<int> bits;
    for (int bit = 5; bit <= 7; ++bit)
        if (cat::thing_flag_name(bit, t)) bits.push_back(bit);
    return bits;
}

void print_thing_flag_rows(const View& v)
{
    constexpr int kHighlighted = 0;
    if (!valid(v.loop.it, v.doc.map.things.count())) return;
    const int flags = v.doc.map.things[v.loop.it].flags;
    const std::vector<int> bits = thing_flag_bits_shown(v.target);
    for (size_t row = 0; row < bits.size(); ++row) {
        std::string name = cat::thing_flag_name(bits[row], v.target);
        // Works on a copy of the catalogue's name and relies on it starting with a small letter.
        name[0] = static_cast<char>(name[0] - 'a' + 'A'); // as the classic rows above
        const int r = kThingFlagFirstRow + static_cast<int>(row);
        tk::vp_rowclr(tk::kMenuVP, r, r);
        tk::vp_printf(tk::kMenuVP, r, 0, (flags >> bits[row] & 1) ? kHighlighted : kNormal, "%s",
                      name.c_str());
    }
}

void print_code_rows(const View& v, int menu, int srow)
{
    if (menu == MENU_THING) {
        print_thing_flag_rows(v);
    } else if (menu == MENU_LINE) {
        tk::vp_printf(tk::kMenuVP, kFlagToggleTitleRow, 0, kNormal, "Toggle:");
        print_flag_rows(v);
        tk::vp_printf(tk::kMenuVP, special_kinds_row(v.target), 0, kNormal, "Special by kind");
    } else if (menu == MENU_SECT) {
        tk::vp_printf(tk::kMenuVP, kSectorTypesRow, 0, kNormal, "Sector type");
    } else if (menu == MENU_SPECIAL_KINDS) {
        print_kinds_page(v.target);
    } else if (menu == MENU_GENERALIZED) {
        print_generalized_page(v);
    } else if (is_code_list(menu)) {
        print_code_list(v, menu, srow);
    }
}

// Leads back one page at a time: from a kind's specials to the kinds, and from there to the
// linedef menu.
int code_page_parent(int page)
{
    if (page == MENU_SPECIAL_KINDS) return MENU_LINE;
    if (page == MENU_GENERALIZED) return MENU_SPECIAL_KINDS;
    if (is_special_list(page)) return MENU_SPECIAL_KINDS;
    if (page == MENU_SECTOR_TYPES) return MENU_SECT;
    return MENU_NONE;
}

} // namespace mv

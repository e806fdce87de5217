#include "mapview/kept_settings.h"

#include <utility>

#include "mapview/grid.h"

namespace mv {

namespace {

void write_kept(View& v)
{
    // Not worth a message in the middle of the view; the next change tries
    // again.
    (void)v.settings->save();
}

} // namespace

void take_kept_settings(View& v)
{
    if (!v.settings) return;
    v.true_proportions = v.settings->get_bool("true-proportions", v.true_proportions);
    v.grid_shown = v.settings->get_bool("grid-shown", v.grid_shown);
    // [ and ] step by halves and doubles: a size they cannot reach (a
    // hand-edited 100) is taken as no size at all.
    const int grid = v.settings->get_int("grid-size", v.grid, kGridMin, kGridMax);
    if ((grid & (grid - 1)) == 0) v.grid = grid;
    v.decimal = v.settings->get_bool("decimal", v.decimal);
}

void keep_setting(View& v, std::string_view key, bool value)
{
    if (!v.settings) return;
    v.settings->set_bool(key, value);
    write_kept(v);
}

void keep_setting(View& v, std::string_view key, int value)
{
    if (!v.settings) return;
    v.settings->set_int(key, value);
    write_kept(v);
}

void keep_setting(View& v, std::string_view key, std::string value)
{
    if (!v.settings) return;
    v.settings->set(key, std::move(value));
    write_kept(v);
}

} // namespace mv

#include "mapview/kept_settings.h"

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

} // namespace mv

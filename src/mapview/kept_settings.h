// The view's choices that outlast a run (true proportions, the grid and the others
// each feature adds), read from and written to the user's settings file.
#pragma once

#include <string_view>

#include "mapview/view.h"

namespace mv {

// Takes the kept choices into `v`; nothing when it has no settings.
void take_kept_settings(View& v);

// Keeps one choice: sets it and writes the file at once, so that a run
// ended any way keeps it.  A file that cannot be written costs only the
// choice's keeping: the view goes on as chosen.
void keep_setting(View& v, std::string_view key, bool value);
void keep_setting(View& v, std::string_view key, int value);
void keep_setting(View& v, std::string_view key, std::string value);
// A text is kept as text, not taken for a yes or no.
void keep_setting(View& v, std::string_view key, const char* value) = delete;

} // namespace mv

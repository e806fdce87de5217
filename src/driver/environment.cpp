/*
 * Copies the environment variables the program uses into one Environment value, so later code
 * reads plain strings. One helper folds an unset variable into the empty string, the other keeps
 * the two apart.
 */
#include "driver/environment.h"

#include <cstdlib>

#include "settings/settings.h"

namespace drv {

namespace {

std::string value_of(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A variable set to nothing comes back as an empty string, an unset one as nullopt; open_iwad
// turns the latter into a null pointer for the folder search.
std::optional<std::string> set_value_of(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

} // namespace

std::string Environment::settings_path() const
{
    return settings::default_path(xdg_config_home, home);
}

Environment read_environment()
{
    Environment env;
    env.engine.kesto_engine = value_of("KESTO_ENGINE");
    env.engine.path = value_of("PATH");
    env.tmpdir = value_of("TMPDIR");
    env.xdg_config_home = value_of("XDG_CONFIG_HOME");
    env.home = value_of("HOME");
    env.doomwadpath = set_value_of("DOOMWADPATH");
    env.doomwaddir = set_value_of("DOOMWADDIR");
    env.frame_stats = value_of("KESTO_STATS") == "1";
    return env;
}

} // namespace drv

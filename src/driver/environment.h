// What the program takes from the environment it was started with, read in
// one place when a run starts: the libraries below are handed the parts
// they need and read no variable themselves, so that a test hands them
// its own.  (The window host's variables, SDL's and KESTO_SDL_MODULE, are
// the host's business and read there.)
#pragma once

#include <optional>
#include <string>

#include "play/playing.h"

namespace drv {

struct Environment {
    play::EngineSearch engine;              // KESTO_ENGINE, PATH
    std::string tmpdir;                     // TMPDIR: where temporary files go
    std::string xdg_config_home;            // XDG_CONFIG_HOME: where the settings live
    std::string home;                       // HOME: the same when XDG_CONFIG_HOME is not set
    std::optional<std::string> doomwadpath; // DOOMWADPATH: folders of IWADs
    std::optional<std::string> doomwaddir;  // DOOMWADDIR: the folder of IWADs
    bool frame_stats = false;               // KESTO_STATS=1: the window's counts at the end

    // The settings file this environment names (settings::default_path).
    std::string settings_path() const;
};

// The environment of this process, as it is now ("" or none for a
// variable that is not set).
Environment read_environment();

} // namespace drv

// One play-test: the engine found (KESTO_ENGINE, else the first known
// engine on PATH), the map's PWAD in a private temporary file, the engine
// started on it with -iwad, -file, -warp and -skill, and, once it has
// ended, the temporary file removed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "play/launch.h"

namespace play {

inline constexpr int kMinSkill = 1, kMaxSkill = 5, kDefaultSkill = 3;

// The engine this environment names: find_engine() with KESTO_ENGINE, the
// `engine` setting `kept` and the folders of PATH.
Result<std::vector<std::string>> environment_engine(std::string_view kept = "");

struct PlayRequest {
    std::vector<std::string> engine; // its words (environment_engine)
    std::vector<std::byte> pwad;     // the file's bytes
    std::string iwad;                // the game's IWAD, as a path
    std::string marker;              // "E1M1", "MAP07"
    int skill = kDefaultSkill;
};

class Playing {
public:
    Playing() = default;
    // The temporary file goes with it, unless leave_running() kept it.
    ~Playing() = default;
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

    // Writes the PWAD and starts the engine.  Each can fail with a line to
    // show ("cannot make a temporary file in ...: ...", "cannot start ...:
    // ...").
    Status start(const PlayRequest& request);
    // The engine's program name without its folders, "chocolate-doom".
    const std::string& engine_name() const { return name_; }
    // The whole argument vector it was started with.
    const std::vector<std::string>& arguments() const { return args_; }

    // Without waiting: true once the engine has ended (or never started);
    // the temporary file is then removed.
    bool ended();
    // The same after waiting up to `ms` milliseconds for the engine to end.
    bool ended_within(int ms);
    // Waits for the engine to end, then removes the temporary file.
    void wait();
    // Once ended: "" for status 0, else what happened (Engine::outcome).
    std::string outcome() const;
    // The program goes on without the engine: the engine may still read
    // the temporary file, so it stays.
    void leave_running() { pwad_.keep(); }

private:
    TemporaryPwad pwad_;
    std::optional<Engine> engine_;
    std::string name_;
    std::vector<std::string> args_;
};

} // namespace play

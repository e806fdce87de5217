// One play-test: the engine found (KESTO_ENGINE, else the first known
// engine on PATH), the map's PWAD in a private temporary file, the engine
// started on it with -iwad, -file, -warp and -skill, and, once it has
// ended, the temporary file removed.  The environment is the program's to
// read: it hands this library the part that a play-test needs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play/engine.h"
#include "play/launch.h"

namespace play {

inline constexpr int kMinSkill = 1, kMaxSkill = 5, kDefaultSkill = 3;

// Where the engine is looked for, from the environment the program was
// started with; "" for a variable that is not set.
struct EngineSearch {
    std::string kesto_engine; // KESTO_ENGINE: the engine's command line
    std::string path;         // PATH: the folders an engine is looked for in
};

// The engine `search` names: find_engine() with its KESTO_ENGINE, the
// `engine` setting `kept` and the folders of its PATH.
Result<std::vector<std::string>> environment_engine(const EngineSearch& search,
                                                    std::string_view kept = "",
                                                    Compatibility compatibility = {});

struct PlayRequest {
    std::vector<std::string> engine; // its words (environment_engine)
    std::vector<std::byte> pwad;     // the file's bytes
    std::string iwad;                // the game's IWAD, as a path
    std::string marker;              // "E1M1", "MAP07"
    int skill = kDefaultSkill;
    Compatibility compatibility; // the level the map is made for
};

class Playing {
public:
    // The temporary PWAD goes in `tmpdir` (the value of TMPDIR; "" for /tmp).
    explicit Playing(std::string tmpdir = "") : tmpdir_(std::move(tmpdir)) {}
    // The temporary file goes with it, unless leave_running() kept it.
    ~Playing() = default;
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

    // Writes the PWAD and starts the engine.  Each can fail with a line to
    // show ("cannot make a temporary file in ...: ...", "cannot start ...:
    // ...").
    Status start(const PlayRequest& request);
    // Where the temporary PWAD goes, as given ("" for /tmp): a node build
    // for the play-test puts its files there too.
    const std::string& tmpdir() const { return tmpdir_; }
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
    std::string tmpdir_;
    TemporaryPwad pwad_;
    std::optional<Engine> engine_;
    std::string name_;
    std::vector<std::string> args_;
};

} // namespace play

// Which DOOM engine plays a map, and the argument vector it is started
// with.  The engine is never run through a shell: its command line is a
// vector of words, so no file name (blanks, quotes, `;` or `$` in it) can
// change the command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fileio/result.h"

namespace play {

using fileio::Result;
using fileio::Status;

// The engines looked for when KESTO_ENGINE is not set, first found first.
inline constexpr const char* kEngineNames[] = {"chocolate-doom", "crispy-doom", "woof",
                                               "dsda-doom",      "prboom-plus", "gzdoom"};
// The same for a map made for Boom's engines or later ones: those that play
// them first, before those that play only Doom's maps.
inline constexpr const char* kBoomEngineNames[] = {"dsda-doom",      "woof",        "prboom-plus",
                                                   "chocolate-doom", "crispy-doom", "gzdoom"};

// What a play-test asks of the engine beyond the map: the compatibility
// level it is to play at (-complevel, 9 Boom, 11 MBF, 21 MBF21), 0 for
// none, which also leaves the search to kEngineNames.
struct Compatibility {
    int complevel = 0;
};

// Whether the engine `program` (a path or a name) takes -complevel.
bool takes_complevel(std::string_view program);

// Splits a command line into words as a user would type it: blanks part
// words; '...' keeps everything inside, "..." everything but a backslash
// before " or \; a backslash outside quotes keeps the next character.
// Nothing is expanded.  An unclosed quote is a failure.
Result<std::vector<std::string>> split_words(std::string_view line);

// The folders an engine is looked for in: those of `path_var` (a
// colon-separated list, an empty entry the current folder), then
// /usr/games, where Debian puts its engines and which a root or CI shell's
// PATH may lack.
std::vector<std::string> search_folders(std::string_view path_var);

// The first executable file named `name` in `folders` ("" when there is
// none); a name with a slash is taken as it is, when it can be run.
std::string find_program(const std::string& name, const std::vector<std::string>& folders);

// The engine's words: KESTO_ENGINE's (`kesto_engine`, null when unset; one
// of blanks alone counts as unset), else those of the `engine` setting
// (`kept`, "" when not set), else the path of the first of kEngineNames
// found in `folders`.  None found ("No DOOM engine found: set KESTO_ENGINE
// to one"), or a command line badly quoted, is a failure that names where
// the words came from.
// With a compatibility level, kBoomEngineNames are looked for instead.
Result<std::vector<std::string>> find_engine(const char* kesto_engine,
                                             const std::vector<std::string>& folders,
                                             std::string_view kept = "",
                                             Compatibility compatibility = {});

// The values of -warp for a map: "E2M3" gives {"2", "3"}, "MAP07" {"07"};
// none for a name that is neither.
std::vector<std::string> warp_of(std::string_view marker);

// The whole argument vector: the engine's words, then -iwad, -file, -warp
// and -skill (1 to 5), and -complevel when one is asked for and the engine
// takes it.
std::vector<std::string> play_arguments(const std::vector<std::string>& engine,
                                        const std::string& iwad, const std::string& pwad,
                                        std::string_view marker, int skill,
                                        Compatibility compatibility = {});

} // namespace play

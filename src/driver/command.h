// What the command line asks for, read in full before anything is opened:
// the mode of the run, the WAD it works on, the -e and -m numbers in the
// order given, and what the long options set for the mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/target.h"

namespace drv {

enum class Picture { Png, Svg };
enum class Listing { Things, Census, Lumps, Lines };
enum class CheckFormat { Text, Json };

// The interactive program, or the one option that runs where it stands and
// ends the program (-d, -p and the long options that do something).
enum class Mode {
    Interactive,
    Dump,
    Patch,
    Textconv,
    Picture,
    Listing,
    Check,
    BuildNodes,
    Extract,
    Play,
    Compact,
    Help,
    Version
};

// An -e or -m value as typed.  It is checked once the WAD is open, against
// the numbers that WAD takes; refusals quote it as typed.
struct SelectionNumber {
    enum Which { Episode, Map } which;
    std::string text;
};

struct Command {
    Mode mode = Mode::Interactive;
    std::string wadname = "doom.wad"; // the last -w (or --textconv's file)
    std::string iwad;                 // the last -i or --iwad: the game's IWAD for a PWAD
    std::vector<SelectionNumber> numbers;
    std::string descriptor; // -d: which lumps
    std::string file;       // -d: the dump file; -p: the patch file; --png, --svg: the picture;
                            // --extract: the PWAD
    Picture picture = Picture::Png;
    Listing listing = Listing::Things;
    bool all_maps = false;                        // --all-maps: -d dumps every map of the WAD
    int picture_size = 1024;                      // --size: the longer side of a picture
    CheckFormat check_format = CheckFormat::Text; // --format: how --check lists
    int skill = 0;        // --skill: the skill --play starts the engine on (0: the kept one)
    bool decimal = false; // --decimal: the listings' numbers in decimal, not hexadecimal
    // --target: the engines the maps are made for, over the WAD's COMPLVL
    // lump and the kept setting; none when not given.
    std::optional<cat::Target> target;
    bool classic = false; // --classic: the classic program's screens, keys and streams
    bool quiet = false;   // -q, --quiet: no line for what succeeded (--extract, --compact, ...)
    std::string new_wad;  // --new: the file an empty map is made in before the run goes on
    std::string new_map;  // --map: that map's name ("MAP01", "E1M1"); none: the first free

    bool full_reject = false; // --reject: node builds write the REJECT in full
    // --node-time-limit: the milliseconds a node build may take (0: the default)
    long node_time_limit = 0;
};

} // namespace drv

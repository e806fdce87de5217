/*
 * Turns one argument beginning with "--" into changes to a Command. read_long_option splits the
 * argument at its first "=", looks the name up in kLongOptions, settles where the value comes
 * from, and then runs a row of name comparisons that set the fields. The converters above it
 * either return a usable value or end in refuse, which does not come back, so no caller has to
 * handle a bad value. The table decides only whether a name is known and takes a value; a new
 * option also needs its comparison in read_long_option and its line in long_usage.
 */
#include "driver/long_options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "driver/startup.h"
#include "picture/picture.h"

namespace drv {

namespace {

// Being noreturn, it lets the value-returning functions below end in a call to it without a return
// statement, so usage_and_die must never return.
[[noreturn]] void refuse(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    usage_and_die();
}

// The picture size of --size: a whole decimal number, nothing after it.
int picture_size(const std::string& text)
{
    // strtol sets errno on overflow but never clears it, so an older error would otherwise refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use: "800x" leaves end at the x and is
    // refused, "800" leaves it at the closing null.
    if (text.empty() || *end != '\0' || errno != 0 || n < pic::kMinSize || n > pic::kMaxSize)
        refuse("Picture size " + text + " is not between " + std::to_string(pic::kMinSize) +
               " and " + std::to_string(pic::kMaxSize));
    return static_cast<int>(n);
}

enum class Takes { Nothing, Value };

// The name is stored without its dashes, as read_long_option compares it.
struct LongOption {
    const char* name;
    Takes takes;
};

constexpr LongOption kLongOptions[] = {
    {"help", Takes::Nothing},        {"version", Takes::Nothing}, {"all-maps", Takes::Nothing},
    {"textconv", Takes::Value},      {"png", Takes::Value},       {"svg", Takes::Value},
    {"size", Takes::Value},          {"list", Takes::Nothing},    {"census", Takes::Nothing},
    {"lumps", Takes::Nothing},       {"check", Takes::Nothing},   {"format", Takes::Value},
    {"build-nodes", Takes::Nothing}, {"iwad", Takes::Value},      {"compact", Takes::Nothing},
    {"decimal", Takes::Nothing},     {"extract", Takes::Value},   {"play", Takes::Nothing},
    {"skill", Takes::Value},         {"classic", Takes::Nothing}, {"quiet", Takes::Nothing},
    {"target", Takes::Value},        {"lines", Takes::Nothing},   {"new", Takes::Value},
    {"map", Takes::Value},           {"reject", Takes::Nothing},  {"node-time-limit", Takes::Value},
};

// --skill: 1 to 5, nothing after it.
int skill(const std::string& text)
{
    // The length is tested first, so text[0] is read only when there is exactly one character; an
    // empty value and "10" are both refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '5')
        refuse("Skill " + text + " is not between 1 and 5");
    return text[0] - '0';
}

// --format: how --check lists its problems.
CheckFormat check_format(const std::string& text)
{
    if (text == "text") return CheckFormat::Text;
    if (text == "json") return CheckFormat::Json;
    refuse("Format " + text + " is not text or json");
}

// --target: one of the targets' words.
cat::Target target(const std::string& text)
{
    if (const std::optional<cat::Target> t = cat::target_named(text)) return *t;
    refuse("Target " + text + " is not vanilla, boom, mbf or mbf21");
}

// --node-time-limit: seconds, a fraction allowed, more than none and at
// most a day; in milliseconds, at least one.
long node_time_limit(const std::string& text)
{
    // Cleared for the same reason as in picture_size; here a value out of double's range sets it.
    errno = 0;
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The test is !(seconds > 0) and not seconds <= 0 because strtod also reads "nan", for which
    // every ordering comparison is false. "inf" passes that test but fails the upper limit.
    if (text.empty() || *end != '\0' || errno != 0 || !(seconds > 0) || seconds > 86400)
        refuse("Node time limit " + text + " is not a number of seconds up to 86400");
    // Rounds to the nearest millisecond: 2.5 gives 2500, while 0.0004 would round to 0 and is
    // raised to 1.
    return std::max(1L, std::lround(seconds * 1000));
}

} // namespace

// arg[1] is read only after a leading dash, so an empty argument is fine. A bare "--" also counts,
// and read_long_option then refuses its empty name as unknown.
bool is_long_option(const char* arg)
{
    return arg[0] == '-' && arg[1] == '-';
}

// Needs i below argc and an argv[i] that is_long_option accepts, since substr(2) throws on a
// shorter string. The caller must step on by the returned count, or a separate value would be read
// as an argument itself.
int read_long_option(int argc, char** argv, int i, Command& c)
{
    const std::string_view arg = argv[i];
    // Only the first "=" splits: "--size=800" has it at 6, so the name is the 4 characters from 2,
    // and "--png=a=b" has the value "a=b".
    const size_t equals = arg.find('=');
    const std::string_view name =
        arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
    const LongOption* option = nullptr;
    for (const LongOption& o : kLongOptions)
        if (name == o.name) option = &o;
    if (!option) refuse("Unknown option " + std::string(arg.substr(0, equals)));

    const std::string shown = "--" + std::string(name);
    std::string value;
    int used = 1;
    if (option->takes == Takes::Value) {
        if (equals != std::string_view::npos) {
            // "--png=" gives an empty value here and does not fall back on the next argument.
            value = std::string(arg.substr(equals + 1));
        } else {
            if (i + 1 >= argc) refuse("Option " + shown + " needs a value");
            // The next argument is taken as it stands, even when it begins with dashes itself.
            value = argv[i + 1];
            used = 2;
        }
    } else if (equals != std::string_view::npos) {
        refuse("Option " + shown + " takes no value");
    }

    // Options that set the mode overwrite each other, so the last one on the command line wins.
    // The picture options and extract also share c.file.
    if (name == "help") c.mode = Mode::Help;
    if (name == "version") c.mode = Mode::Version;
    if (name == "all-maps") c.all_maps = true;
    if (name == "iwad") c.iwad = value;
    if (name == "size") c.picture_size = picture_size(value);
    if (name == "format") c.check_format = check_format(value);
    if (name == "target") c.target = target(value);
    if (name == "check") c.mode = Mode::Check;
    if (name == "textconv") {
        c.mode = Mode::Textconv;
        c.wadname = value;
    }
    if (name == "png" || name == "svg") {
        c.mode = Mode::Picture;
        c.picture = name == "png" ? Picture::Png : Picture::Svg;
        c.file = value;
    }
    if (name == "build-nodes") c.mode = Mode::BuildNodes;
    if (name == "skill") c.skill = skill(value);
    if (name == "new") c.new_wad = value;
    if (name == "map") c.new_map = value;
    if (name == "play") c.mode = Mode::Play;
    if (name == "extract") {
        c.mode = Mode::Extract;
        c.file = value;
    }
    if (name == "compact") c.mode = Mode::Compact;
    if (name == "decimal") c.decimal = true;
    if (name == "classic") c.classic = true;
    if (name == "quiet") c.quiet = true;
    if (name == "reject") c.full_reject = true;
    if (name == "node-time-limit") c.node_time_limit = node_time_limit(value);
    if (name == "list" || name == "census" || name == "lumps" || name == "lines") {
        c.mode = Mode::Listing;
        // Lumps is the arm left over, so a name added to the condition above needs its own arm
        // here.
        c.listing = name == "list"     ? Listing::Things
                    : name == "census" ? Listing::Census
                    : name == "lines"  ? Listing::Lines
                                       : Listing::Lumps;
    }
    return used;
}

// Nothing ties this text to the table or the checks: the limits for --size and --skill are written
// out here and must be changed along with them.
std::string long_usage()
{
    return " Long options:\n"
           "  --help             :show this text\n"
           "  --version          :show the version number\n"
           "  --all-maps         :before -d, dumps every map of the wad file\n"
           "  --textconv wadfile :dumps every map of wadfile to standard output\n"
           "                     (for git diff, see KESTO.DOC)\n"
           "  --size N           :longer side of a picture, 64 to 16384 (1024 default)\n"
           "  --png filename     :writes the map's full view as a PNG picture\n"
           "  --svg filename     :writes the map's full view as an SVG drawing\n"
           "  --list             :lists the map's things on standard output\n"
           "  --census           :counts the map's thing types on standard output\n"
           "  --lumps            :shows where the map's lumps lie in the wad file\n"
           "  --lines            :lists the map's linedefs, specials and flags by name\n"
           "  --decimal          :the listings show their numbers in decimal\n"
           "  --check            :checks the map (every map after --all-maps) for problems\n"
           "  --format text|json :how --check lists them, a line or a JSON object each\n"
           "  --build-nodes      :rebuilds the map's nodes (every map's after --all-maps)\n"
           "  --reject           :before --build-nodes or --extract, builds REJECT in full\n"
           "  --node-time-limit S:the seconds a node build may take (30 default)\n"
           "  --extract filename :writes the map (every map after --all-maps) as a PWAD\n"
           "  --skill N          :before --play, the skill to play on, 1 to 5\n"
           "  --play             :plays the map in a DOOM engine (KESTO_ENGINE)\n"
           "  --compact          :rewrites the wad file in place with no unused space\n"
           "  --iwad file        :the game's IWAD beside a PWAD (-i file the same)\n"
           "  --target NAME      :the maps' engines: vanilla, boom, mbf or mbf21\n"
           "  --classic          :runs as the classic program did, keeping no settings\n"
           "  --quiet            :says nothing of what succeeded (-q the same)\n"
           "  --new filename     :makes an empty map in a new PWAD (or adds it to one)\n"
           "  --map name         :after --new, the new map's name (MAP01 default)\n"
           "  -d <descr> -       :a file name of - dumps to standard output\n"
           " Long options take their value as the next argument or after =.\n";
}

} // namespace drv

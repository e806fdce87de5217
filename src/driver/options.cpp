#include "driver/options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/dump_patch.h"
#include "driver/long_options.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "wad/lump_codes.h"
#include "wad/wad.h"

namespace drv {

namespace {

[[noreturn]] void refuse(const char* fmt, const char* what)
{
    std::printf(fmt, what);
    std::fflush(stdout);
    usage_and_die();
}

// The value after option `i`, which must be there.
const char* value(int argc, char** argv, int i)
{
    if (i + 1 >= argc) refuse("Option %s needs a value\n", argv[i]);
    return argv[i + 1];
}

// A 1-based number as strtol reads it, within 1 to `highest`.
int number(const char* text, int highest, const char* what)
{
    long n = std::strtol(text, nullptr, 10);
    if (n < 1 || n > highest) {
        std::printf("%s number %s is not between 1 and %d\n", what, text, highest);
        std::fflush(stdout);
        usage_and_die();
    }
    return static_cast<int>(n);
}

// The WAD the run will work on, as seen from option `i`: the last -w read
// before the run starts (options after -d or -p are never read).
std::string wad_of_run(int argc, char** argv, int i)
{
    std::string name = program().wadname;
    for (int j = i + 2; j < argc; ++j) {
        const char* arg = argv[j];
        if (arg[0] != '-') continue;
        if (arg[1] == 'd' || arg[1] == 'p') break;
        if (arg[1] == 'w' && arg[2] == '\0' && j + 1 < argc) name = argv[++j];
    }
    return name;
}

// The highest number -e or -m (option `i`) takes: the classic limit, or when
// the number is above it, the limit of the run's WAD (more episodes, or maps
// 1 to 99 for a WAD numbered by map alone).  Only such numbers make the WAD
// be looked at here; opening it checks the selection again.
int selected_number(int argc, char** argv, int i, int classic, int (wad::Wad::*limit)() const,
                    const char* what)
{
    const char* text = value(argc, argv, i);
    int highest = classic;
    if (std::strtol(text, nullptr, 10) > classic) {
        wad::Wad w;
        if (w.open(wad_of_run(argc, argv, i)).ok()) highest = (w.*limit)();
    }
    return number(text, highest, what);
}

} // namespace

void read_options(int argc, char** argv)
{
    for (int i = 1; i < argc; i += 2) {
        const char* arg = argv[i];
        if (is_long_option(arg)) {
            i += read_long_option(argc, argv, i) - 2;
            continue;
        }
        if (arg[0] != '-' || arg[1] == '\0') usage_and_die();
        switch (arg[1]) {
        case 'w': program().wadname = value(argc, argv, i); break;
        case 'e':
            program().selection.ep = selected_number(argc, argv, i, wad::kClassicEpisodeLimit,
                                                     &wad::Wad::episode_limit, "Episode") -
                                     1;
            break;
        case 'm':
            program().selection.map =
                selected_number(argc, argv, i, wad::kMapsPerEpisode, &wad::Wad::map_limit, "Map") -
                1;
            break;
        case 'd':
            if (i + 2 >= argc) refuse("Option %s needs a descriptor and a file name\n", arg);
            batch_dump(argv[i + 1], argv[i + 2]);
        case 'p': batch_patch(value(argc, argv, i));
        default: refuse("Unknown option %s\n", arg);
        }
    }
}

} // namespace drv

#include "driver/options.h"

#include <cstdio>
#include <cstdlib>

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

// The highest number -e or -m takes: the classic limit, or when `n` is above
// it, the limit of the WAD named so far (more episodes, or maps 1 to 99 for
// a WAD numbered by map alone).  The WAD is only looked at for such numbers.
int limit_for(long n, int classic, int (wad::Wad::*limit)() const)
{
    if (n <= classic) return classic;
    wad::Wad w;
    if (!w.open(program().wadname).ok()) return classic;
    return (w.*limit)();
}

int selected_number(const char* text, int classic, int (wad::Wad::*limit)() const,
                    const char* what)
{
    return number(text, limit_for(std::strtol(text, nullptr, 10), classic, limit), what);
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
            program().selection.ep = selected_number(value(argc, argv, i), wad::kClassicEpisodeLimit,
                                                     &wad::Wad::episode_limit, "Episode") -
                                     1;
            break;
        case 'm':
            program().selection.map = selected_number(value(argc, argv, i), wad::kMapsPerEpisode,
                                                      &wad::Wad::map_limit, "Map") -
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

#include "driver/options.h"

#include <cstdio>

#include "driver/long_options.h"
#include "driver/startup.h"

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

} // namespace

Command read_options(int argc, char** argv)
{
    Command c;
    // Every mode runs where it stands but --check, which takes the whole
    // line first, so that a CI job may name its WAD after it
    // (`kesto --all-maps --check -w maps.wad`); nothing that runs may
    // follow it.
    for (int i = 1; i < argc && (c.mode == Mode::Interactive || c.mode == Mode::Check); i += 2) {
        const char* arg = argv[i];
        const Mode before = c.mode;
        if (is_long_option(arg)) {
            i += read_long_option(argc, argv, i, c) - 2;
            if (before == Mode::Check && c.mode != Mode::Check)
                refuse("Option %s cannot follow --check\n", arg);
            continue;
        }
        if (arg[0] != '-' || arg[1] == '\0') usage_and_die();
        switch (arg[1]) {
        case 'w': c.wadname = value(argc, argv, i); break;
        case 'i': c.iwad = value(argc, argv, i); break;
        case 'e': c.numbers.push_back({SelectionNumber::Episode, value(argc, argv, i)}); break;
        case 'm': c.numbers.push_back({SelectionNumber::Map, value(argc, argv, i)}); break;
        case 'd':
            if (i + 2 >= argc) refuse("Option %s needs a descriptor and a file name\n", arg);
            c.mode = Mode::Dump;
            c.descriptor = argv[i + 1];
            c.file = argv[i + 2];
            break;
        case 'p':
            c.file = value(argc, argv, i);
            c.mode = Mode::Patch;
            break;
        default: refuse("Unknown option %s\n", arg);
        }
        if (before == Mode::Check && c.mode != Mode::Check)
            refuse("Option %s cannot follow --check\n", arg);
    }
    if (!c.new_map.empty() && c.new_wad.empty()) refuse("Option %s needs --new\n", "--map");
    return c;
}

} // namespace drv

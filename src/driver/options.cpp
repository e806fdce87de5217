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

// The classic option at argv[i] (and its values) into `c`; -q takes no
// value, so it gives one back.
void read_classic_option(int argc, char** argv, int& i, Command& c)
{
    const char* arg = argv[i];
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
    case 'q':
        c.quiet = true;
        --i; // it takes no value
        break;
    default: refuse("Unknown option %s\n", arg);
    }
}

// Whether the option just read chose a mode: another mode, or the same
// mode of another kind (--census after --list).
bool chose_a_mode(const Command& before, const Command& after)
{
    return after.mode != before.mode || after.listing != before.listing ||
           after.picture != before.picture;
}

[[noreturn]] void refuse_after(const std::string& option, const std::string& mode_option)
{
    std::printf("Option %s cannot follow %s\n", option.c_str(), mode_option.c_str());
    std::fflush(stdout);
    usage_and_die();
}

} // namespace

Command read_options(int argc, char** argv)
{
    Command c;
    // The classic -d and -p run where they stand: nothing after them is
    // read, as the classic parser had it.  Every newer mode takes the whole
    // line first, so that a script may name its WAD or map after it
    // (`kesto --all-maps --check -w maps.wad`, `kesto --play -m 3`); a
    // second mode after it, which could only be ignored, is refused.
    const auto runs_where_it_stands = [](Mode m) { return m == Mode::Dump || m == Mode::Patch; };
    std::string mode_option; // the option that chose the mode, as typed
    for (int i = 1; i < argc && !runs_where_it_stands(c.mode); i += 2) {
        const char* arg = argv[i];
        const Command before = c;
        if (is_long_option(arg)) {
            i += read_long_option(argc, argv, i, c) - 2;
        } else {
            read_classic_option(argc, argv, i, c);
        }
        if (!chose_a_mode(before, c)) continue;
        const std::string name = std::string(arg).substr(0, std::string(arg).find('='));
        if (before.mode != Mode::Interactive) refuse_after(name, mode_option);
        mode_option = name;
    }
    if (!c.new_map.empty() && c.new_wad.empty()) refuse("Option %s needs --new\n", "--map");
    return c;
}

} // namespace drv

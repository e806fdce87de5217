// The program's entry: defaults, the command line, then a batch mode or the
// interactive start-up and the main menu.  Every way the program ends comes
// back here as an exit status.
#include "driver/kesto.h"

#include <cstdio>
#include <memory>

#include "dos/program_exit.h"
#include "driver/build_nodes.h"
#include "driver/check_mode.h"
#include "driver/compact_mode.h"
#include "driver/dump_patch.h"
#include "driver/main_menu.h"
#include "driver/new_map.h"
#include "driver/options.h"
#include "driver/program.h"
#include "driver/pwad_modes.h"
#include "driver/script_modes.h"
#include "driver/startup.h"
#include "fileio/checked_file.h"

namespace drv {

namespace {

// The host made for this run goes when the run ends; the one installed
// before comes back.  The machine is asked for only then, and only when a
// host was made: a batch run never makes the PC (see host::machine).
struct HostScope {
    host::Host* before = host::current();
    std::unique_ptr<host::Host> window;
    ~HostScope()
    {
        report_frames(window.get());
        if (window) host::install(host::machine(), before);
    }
};

// The command's mode; every mode but the interactive program ends here.
[[noreturn]] void run(Command command, const host::HostFactory& make_host,
                      std::unique_ptr<host::Host>& window)
{
    // --new makes its map first; the run then works on it.
    if (!command.new_wad.empty()) make_new_map(command);
    switch (command.mode) {
    case Mode::Help: show_help();
    case Mode::Version: show_version();
    case Mode::Dump: batch_dump(command);
    case Mode::Patch: batch_patch(command);
    case Mode::Textconv: batch_textconv(command);
    case Mode::Picture: batch_picture(command);
    case Mode::Listing: batch_listing(command);
    case Mode::Check: batch_check(command);
    case Mode::BuildNodes: batch_build_nodes(command);
    case Mode::Extract: batch_extract(command);
    case Mode::Play: batch_play(command);
    case Mode::Compact: batch_compact(command);
    case Mode::Interactive: break;
    }
    init(command, make_host, window);
    main_loop();
}

} // namespace

int kesto_main(int argc, char** argv, host::HostFactory make_host)
{
    // A file-size limit makes a save fail and be undone, not kill the program.
    fileio::ignore_file_size_signal();
    HostScope scope;
    try {
        reset_run();
        const Command command = read_options(argc, argv);
        choose_mode(command.classic);
        run(command, make_host, scope.window);
    } catch (const dos::ProgramExit& e) {
        std::fflush(stdout);
        std::fflush(stderr);
        return e.status;
    }
}

} // namespace drv

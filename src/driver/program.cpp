#include "driver/program.h"

#include <cstdio>
#include <optional>

#include "dos/keys.h"
#include "dos/mouse.h"
#include "dos/program_exit.h"
#include "toolkit/identity.h"
#include "toolkit/message.h"

namespace drv {

namespace {

std::optional<Program> state;

} // namespace

Program& program()
{
    if (!state) state.emplace();
    return *state;
}

namespace {

// The kept choices, for the view; a file that cannot be used is said once
// and the defaults hold.
void take_settings(Program& p)
{
    std::string warning;
    p.settings = settings::Settings::load(p.environment.settings_path(), warning);
    if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
    p.view.settings = &p.settings; // each view takes its choices from them
}

} // namespace

void reset_run()
{
    con::reset();
    con::reset_identity();
    dos::reset_keys();
    dos::reset_mouse();
    state.emplace();
    state->environment = read_environment();
    state->view.engine_search = state->environment.engine;
    state->view.tmpdir = state->environment.tmpdir;
}

void choose_mode(bool classic_option)
{
    Program& p = program();
    // --classic reads no settings at all, not even to warn of a bad file.
    if (!classic_option) take_settings(p);
    p.classic = classic_option || p.settings.get_bool("classic", false);
    if (!p.classic) return;
    p.additions = mv::Additions::classic();
    p.view.additions = p.additions;
    if (!p.additions.kept_choices) {
        // Nothing read is used, and nothing is written.
        p.settings = settings::Settings{};
        p.view.settings = nullptr;
    }
}

void end_with(const wad::Status& fatal)
{
    std::printf("%s\n", fatal.error().c_str());
    std::fflush(stdout);
    dos::exit_program(1);
}

void end_batch_with(const wad::Status& fatal)
{
    end_batch_with(fatal.error());
}

void end_batch_with(const std::string& line)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    dos::exit_program(1);
}

} // namespace drv

namespace drv {

bool map_at_hand()
{
    Program& p = program();
    if (p.wad.present(p.selection)) return true;
    con::show_message(p.wad.absent_map_message(p.selection));
    return false;
}

} // namespace drv

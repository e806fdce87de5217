/*
 * Runs the compacting batch mode: opens the WAD, lets wad::compact_in_place do the work, then
 * turns its outcome into one line of text. Each path leaves by ending the program, so control does
 * not come back to the caller.
 */
#include "driver/compact_mode.h"

#include <cstdio>
#include <string>

#include "dos/program_exit.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "wad/compact.h"

namespace drv {

void batch_compact(const Command& command)
{
    open_wad(command, OpenFor::ClassicBatch);
    Program& p = program();
    const std::string name = p.wad.basename();
    const wad::Result<wad::CompactOutcome> done = wad::compact_in_place(p.wad);
    // A failed result holds no outcome, so the run has to end here, before done is read through.
    if (!done) end_batch_with(name + " was not compacted: " + done.error());
    std::string line =
        done->rewritten ? name + " compacted: " + std::to_string(done->before) + " bytes, now " +
                              std::to_string(done->after)
                        : name + " is compact already: " + std::to_string(done->after) + " bytes";
    if (!done->note.empty()) line += " (" + done->note + ")";
    // A note of what could not be made sure is said even when quiet.
    if (command.quiet && done->note.empty()) dos::exit_program(0);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    dos::exit_program(0);
}

} // namespace drv

/*
 * Rebuilds the node lumps of one map or of all maps in the WAD, saving each map before the next is
 * begun. batch_build_nodes() collects the map ids and passes them to rebuild(), which loads a map,
 * builds its nodes, puts them into the map in memory, checks the result and only then saves. An
 * ordinary failure costs just that map, while a fatal load or save status ends the whole run. The
 * exit status leaves as a thrown dos::ProgramExit.
 */
#include "driver/build_nodes.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/program_exit.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "nodes/check.h"
#include "nodes/nodes.h"
#include "wad/lump_codes.h"

namespace drv {

namespace {

void say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// Rebuilds and saves one map; its line says how it went (only a failure or
// a note when `quiet`).  False on failure.
bool rebuild(wad::Wad& w, wad::MapId id, bool quiet, const nodes::BuildOptions& options)
{
    const std::string name = id.name();
    if (!w.present(id)) {
        say(w.absent_map_message(id));
        return false;
    }
    wad::Result<wad::Map> loaded = w.load_map(id);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_batch_with(loaded.status());
        say(loaded.error());
        return false;
    }
    wad::Map& m = *loaded;
    // A map not built yet lacks them: the save adds them.
    for (int code : {wad::MAPLUMP_REJECT, wad::MAPLUMP_BLOCKMAP})
        if (!w.has_lump(id, code))
            continue;
        else if (wad::Status got = w.load_lump(m, code); !got) {
            say(got.error());
            return false;
        }
    // The time reported covers the build and put(), not the loading, the check or the save.
    const auto start = std::chrono::steady_clock::now();
    wad::Result<nodes::NodeLumps> built = nodes::build(m, options);
    if (!built) {
        say(name + ": " + built.error() + "; " + name + " not saved");
        return false;
    }
    // Counted before put() changes the map: with 100 here and 107 vertices afterwards, the line
    // below reports 7 split vertices. The notes too must be made now, since put() is given *built
    // by move.
    const int own = nodes::own_vertex_count(m);
    const std::vector<std::string> notes = nodes::build_notes(name, *built);
    wad::EditedFlags edited{};
    nodes::put(m, std::move(*built), edited);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // Checks the map as put() left it, ahead of save(), so a bad build never reaches the WAD.
    if (const std::vector<std::string> problems = nodes::check(m, 1); !problems.empty()) {
        say(name + ": the built nodes fail their check (" + problems.front() + "); " + name +
            " not saved");
        return false;
    }
    if (wad::Status saved = w.save(m, edited); !saved) {
        if (saved.is_fatal()) end_batch_with(saved);
        say(name + ": " + saved.error());
        return false;
    }
    if (!quiet && nodes::has_extended_nodes(m)) {
        say(name + ": nodes rebuilt in " + std::to_string(ms) + " ms");
    } else if (!quiet) {
        say(name + ": nodes rebuilt in " + std::to_string(ms) +
            " ms: " + std::to_string(m.segs.count()) + " segs, " +
            std::to_string(m.ssects.count()) + " subsectors, " + std::to_string(m.nodes.count()) +
            " nodes, " + std::to_string(m.verts.count() - own) + " split vertices");
    }
    // Notes, which even a quiet run says.
    for (const std::string& note : notes) say(note);
    // Saved and whole: only the folder's entries may not be on the disk yet.
    if (!w.save_note().empty()) say(name + ": " + w.save_note());
    return true;
}

} // namespace

nodes::BuildOptions node_options(const Command& command)
{
    nodes::BuildOptions options;
    options.full_reject = command.full_reject;
    // Zero or less keeps the limit that BuildOptions starts with.
    if (command.node_time_limit > 0)
        options.time_limit = std::chrono::milliseconds(command.node_time_limit);
    return options;
}

void batch_build_nodes(const Command& command)
{
    open_wad(command, OpenFor::ClassicBatch);
    Program& p = program();
    if (p.wad.read_only()) {
        say(p.wad.read_only_message());
        dos::exit_program(1);
    }
    // The ids are copied, so the loop below does not walk p.wad.maps() while saves work on the
    // same Wad.
    std::vector<wad::MapId> maps;
    if (command.all_maps) {
        for (const wad::FoundMap& found : p.wad.maps()) maps.push_back(found.id);
        if (maps.empty()) {
            say(p.wad.absent_map_message(p.selection));
            dos::exit_program(1);
        }
    } else {
        maps.push_back(p.selection);
    }
    const nodes::BuildOptions options = node_options(command);
    bool all_built = true;
    // rebuild() stands left of && so that it still runs after an earlier map failed; one failure
    // keeps all_built false.
    for (const wad::MapId& id : maps)
        all_built = rebuild(p.wad, id, command.quiet, options) && all_built;
    dos::exit_program(all_built ? 0 : 1);
}

} // namespace drv

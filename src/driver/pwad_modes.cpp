/*
 * Runs two batch modes on the WAD the command names: one writes maps as a PWAD to a file or
 * standard output, the other starts an engine on one map and waits for it. Both end the process
 * themselves instead of returning to the caller. Messages go to standard error, because standard
 * output may carry the PWAD's bytes. An unusable map is skipped when extracting, unless the
 * failure is fatal, but ends the run when playing.
 */
#include "driver/pwad_modes.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/target.h"
#include "dos/program_exit.h"
#include "driver/build_nodes.h"
#include "driver/file_facts.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "mapdoc/saving.h"
#include "mapview/play_map.h"
#include "wad/map_pwad.h"

namespace drv {

namespace {

void say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

[[noreturn]] void fail(const std::string& line)
{
    end_batch_with(line);
}

// The lumps of map `id` for its PWAD; a map that cannot be used is said
// and missing from the result.
std::optional<wad::MapLumps> lumps_of(const wad::Wad& w, wad::MapId id,
                                      const nodes::BuildOptions& options)
{
    if (!w.present(id)) {
        say(w.absent_map_message(id));
        return std::nullopt;
    }
    wad::Result<wad::Map> loaded = w.load_map(id);
    if (!loaded) {
        // A fatal status ends the whole run even with many maps asked for; other failures cost
        // just this map, and the caller goes on with the next.
        if (loaded.status().is_fatal()) end_batch_with(loaded.status());
        say(loaded.error());
        return std::nullopt;
    }
    const doc::Document d(std::move(*loaded));
    wad::Result<doc::PwadLumps> lumps = doc::pwad_lumps(w, d, options);
    if (!lumps) {
        if (lumps.status().is_fatal()) end_batch_with(lumps.status());
        say(id.name() + ": " + lumps.error());
        return std::nullopt;
    }
    if (lumps->note != doc::NodeNote::None)
        say(lumps->lumps.marker + ": " + doc::node_note_line(lumps->note));
    return std::move(lumps->lumps);
}

} // namespace

void batch_extract(const Command& command)
{
    open_wad(command, OpenFor::Script);
    Program& p = program();
    std::vector<wad::MapId> ids;
    if (command.all_maps) {
        for (const wad::FoundMap& found : p.wad.maps()) ids.push_back(found.id);
        if (ids.empty()) fail(p.wad.absent_map_message(p.selection));
    } else {
        ids.push_back(p.selection);
    }
    std::vector<wad::MapLumps> maps;
    for (const wad::MapId& id : ids)
        if (std::optional<wad::MapLumps> lumps = lumps_of(p.wad, id, node_options(command)))
            maps.push_back(std::move(*lumps));
    // lumps_of has already said why each map was left out, so the run ends without another message
    // and before any output is begun.
    if (maps.empty()) dos::exit_program(1);
    // The maps that could be used are still written, but the exit status tells a script that some
    // are missing: two usable of three asked for gives status 1.
    const bool all_used = maps.size() == ids.size();
    // "MAP01 of doom2.wad written to mymap.wad (126,041 bytes)".
    const std::string what =
        (maps.size() == 1 ? maps.front().marker : std::to_string(maps.size()) + " maps") + " of " +
        p.wad.basename() + " written to " +
        (command.file == "-" ? "standard output" : command.file) + " (" +
        byte_count(wad::pwad_size(maps)) + ")";

    if (command.file == "-") {
        wad::Result<std::vector<std::byte>> image = wad::pwad_image(maps);
        if (!image) fail(image.error());
        // fwrite may only fill the stream's buffer, so the flush is checked too; a full disk can
        // show up there first.
        if (std::fwrite(image->data(), 1, image->size(), stdout) != image->size() ||
            std::fflush(stdout) != 0)
            fail("Error writing standard output");
        if (!command.quiet) say(what);
    } else {
        std::string note;
        if (const wad::Status written =
                wad::write_pwad(maps, command.file, &note, p.wad.permission_bits());
            !written)
            fail(written.error());
        if (!command.quiet) say(what);
        // Said even with -q, which silences just the summary line.
        if (!note.empty()) say(note);
    }
    dos::exit_program(all_used ? 0 : 1);
}

void batch_play(const Command& command)
{
    open_wad(command, OpenFor::Script);
    Program& p = program();
    if (!p.wad.present(p.selection)) fail(p.wad.absent_map_message(p.selection));
    wad::Result<wad::Map> loaded = p.wad.load_map(p.selection);
    if (!loaded) {
        if (loaded.status().is_fatal()) end_batch_with(loaded.status());
        fail(loaded.error());
    }
    const play::Compatibility compatibility{cat::complevel_of(p.target)};
    wad::Result<std::vector<std::string>> engine =
        play::environment_engine(p.environment.engine, p.settings.get("engine", ""), compatibility);
    if (!engine) fail(engine.error());
    // A PWAD's maps are played on the IWAD -i names or the search found.
    wad::Result<std::string> iwad = mv::play_iwad(p.wad, p.iwad ? p.iwad->name() : "");
    if (!iwad) fail(iwad.error());
    // A skill of 0 in the command counts as not given, and the kept setting is then used, or the
    // default.
    const int skill = command.skill ? command.skill
                                    : p.settings.get_int("skill", play::kDefaultSkill,
                                                         play::kMinSkill, play::kMaxSkill);
    play::Playing playing(p.environment.tmpdir);
    const doc::Document d(std::move(*loaded));
    doc::NodeNote note = doc::NodeNote::None;
    if (const wad::Status started =
            mv::start_play(playing, p.wad, d, *engine, *iwad, skill, compatibility, note);
        !started)
        fail(started.error());
    if (note != doc::NodeNote::None) say(p.selection.name() + ": " + doc::node_note_line(note));
    // The outcome is read after the engine has ended; an empty one means nothing to report and
    // gives status 0.
    playing.wait();
    if (const std::string outcome = playing.outcome(); !outcome.empty())
        fail(playing.engine_name() + ": " + outcome);
    dos::exit_program(0);
}

} // namespace drv

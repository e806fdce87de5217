#include "driver/check_mode.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/listing.h"
#include "dos/program_exit.h"
#include "driver/every_map.h"
#include "driver/iwad.h"
#include "driver/program.h"
#include "driver/startup.h"
#include "driver/umapinfo_lump.h"
#include "wad/lump_codes.h"

namespace drv {

namespace {

[[noreturn]] void fail(const std::string& line)
{
    end_batch_with(line);
}

// A problem to list, or the count of those of a code past the listed ones
// (`more`, whose line follows the map's listed problems of its severity).
struct Listed {
    std::string map;
    checks::Problem problem;
    long long more = 0;
};

// One map's problems added to the run's.
void add_map(const wad::FoundMap& found, const wad::Map& map, const checks::Resources& names,
             std::vector<Listed>& listed, checks::Tally& tally)
{
    checks::Report report = checks::check_map(map, names, found.absent_lumps());
    ++tally.maps;
    for (checks::Problem& p : report.problems) {
        tally.count(p);
        listed.push_back({found.name, std::move(p)});
    }
    for (const checks::Unlisted& u : report.unlisted) {
        tally.count(u);
        listed.push_back({found.name, checks::Problem{u.severity, u.code, {}, 0, 0, ""}, u.count});
    }
    for (const std::string& what : report.skipped)
        if (std::find(tally.not_checked.begin(), tally.not_checked.end(), what) ==
            tally.not_checked.end())
            tally.not_checked.push_back(what);
}

// What the WAD's UMAPINFO says of map `name`: a next map it lacks, or,
// once in a run, that the lump cannot be read.
void add_umapinfo(const std::string& name, const umi::Parsed& info, std::vector<Listed>& listed,
                  checks::Tally& tally)
{
    std::vector<checks::Problem> found;
    if (info.ok())
        found = umapinfo_problems(*info.document, name, program().wad, program().iwad.get());
    else if (tally.maps == 1)
        found.push_back(unreadable_umapinfo(info.error));
    for (checks::Problem& p : found) {
        tally.count(p);
        listed.push_back({name, std::move(p)});
    }
}

} // namespace

void batch_check(const Command& command)
{
    open_wad(command, OpenFor::Script);
    Program& p = program();
    const wad::Wad& w = p.wad;
    const checks::Resources names = known_resources();
    std::vector<Listed> listed;
    checks::Tally tally;
    if (p.target != cat::Target::Vanilla) tally.target = cat::target_name(p.target);
    // The map is checked as it was read: a bad reference is a problem to
    // list, not a reason to refuse the map.
    const MapLoader load = lumps_of_type(wad::MAPLUMP_ALL);
    const umi::Parsed info = wad_umapinfo(w);
    if (command.all_maps) {
        if (w.maps().empty()) fail(w.absent_map_message({}));
        const EveryMap outcome =
            for_every_map(w, load, [&](const wad::FoundMap& found, const wad::Map& m) {
                add_map(found, m, names, listed, tally);
                add_umapinfo(found.name, info, listed, tally);
            });
        tally.unreadable = outcome.skipped;
    } else {
        if (!w.present(p.selection)) fail(w.absent_map_message(p.selection));
        const wad::FoundMap& found = *w.at(p.selection);
        wad::Result<wad::Map> loaded = load(w, found);
        if (!loaded) {
            if (loaded.status().is_fatal()) end_batch_with(loaded.status());
            fail(loaded.error());
        }
        add_map(found, *loaded, names, listed, tally);
        add_umapinfo(found.name, info, listed, tally);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.problem.severity < b.problem.severity;
    });
    const bool json = command.check_format == CheckFormat::Json;
    std::string text;
    for (const Listed& l : listed) {
        if (l.more > 0) {
            const checks::Unlisted u{l.problem.severity, l.problem.code, l.more};
            text +=
                (json ? checks::unlisted_json(l.map, u) : checks::unlisted_line(l.map, u)) + "\n";
        } else {
            text += (json ? checks::problem_json(l.map, l.problem)
                          : checks::problem_line(l.map, l.problem)) +
                    "\n";
        }
    }
    text += (json ? checks::summary_json(tally) : checks::summary_line(tally)) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("Error writing standard output");
    dos::exit_program(tally.errors > 0 || tally.unreadable > 0 ? 1 : 0);
}

} // namespace drv

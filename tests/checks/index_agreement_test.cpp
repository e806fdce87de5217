// A pass of the checks over a map builds its own lines by place, and the
// map view checks on the document's topology index, whose grid walks
// other cells: both find the same problems, in the same order, on every
// Freedoom map.
#include <gtest/gtest.h>

#include <string>

#include "checks/checks.h"
#include "checks/listing.h"
#include "mapgeom/topology.h"
#include "wad/wad.h"

namespace {

std::string listed(const wad::MapId& id, const checks::Report& r)
{
    std::string text;
    for (const checks::Problem& p : r.problems) text += checks::problem_line(id.name(), p) + "\n";
    for (const checks::Unlisted& u : r.unlisted)
        text += u.code + " " + std::to_string(u.count) + " more\n";
    return text;
}

TEST(CheckIndexes, OwnCellsAndTheKeptTopologyFindTheSame)
{
    int maps = 0;
    for (const char* path : {KESTO_FREEDOOM_WAD, KESTO_FREEDOOM2_WAD}) {
        wad::Wad w;
        if (!w.open(path).ok()) continue;
        const checks::Resources names = checks::resources_of(w);
        for (const wad::FoundMap& found : w.maps()) {
            wad::Result<wad::Map> m = w.load(found.id, wad::MAPLUMP_ALL);
            ASSERT_TRUE(m.ok()) << m.error();
            const checks::Options options{found.absent_lumps()};
            const checks::Report own = checks::check_map(*m, names, options);
            const checks::Report kept = checks::check_map(*m, geo::Topology(*m), names, options);
            EXPECT_EQ(listed(found.id, own), listed(found.id, kept)) << found.id.name();
            ++maps;
        }
    }
    if (maps == 0) GTEST_SKIP() << "no freedoom WADs";
}

} // namespace

/*
 * Walks the WAD's map table once, loading each map and handing it to the mode or to the skip path.
 * The counts in the result tell the two apart. A loaded map lasts only for its turn of the loop,
 * so `use` must copy what it wants to keep.
 */
#include "driver/every_map.h"

#include <cstdio>

#include "driver/program.h"

namespace drv {

namespace {

void say_skipped(const std::string& why)
{
    // Earlier maps' output goes out first, so the refusal follows it when both streams share a
    // terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
}

} // namespace

EveryMap for_every_map(const wad::Wad& w, const MapLoader& load, const MapUse& use,
                       const MapSkipped& skipped)
{
    EveryMap outcome;
    const auto skip = [&](const wad::FoundMap& found, const std::string& why) {
        say_skipped(why);
        if (skipped) skipped(found, why);
        ++outcome.skipped;
    };
    for (const wad::FoundMap& found : w.maps()) {
        if (!found.present()) {
            skip(found, w.absent_map_message(found.id));
            continue;
        }
        wad::Result<wad::Map> loaded = load(w, found);
        if (!loaded) {
            if (loaded.status().is_fatal()) end_batch_with(loaded.status());
            // The loaders' messages name the lump and its map.
            skip(found, loaded.error());
            continue;
        }
        use(found, *loaded);
        ++outcome.used;
    }
    return outcome;
}

MapLoader lumps_of_type(int code)
{
    return [code](const wad::Wad& w, const wad::FoundMap& found) { return w.load(found.id, code); };
}

} // namespace drv

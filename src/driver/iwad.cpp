#include "driver/iwad.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "driver/iwad_search.h"
#include "driver/program.h"

namespace drv {

namespace {

bool is_pwad(const wad::Wad& w)
{
    return std::memcmp(w.header().name, "PWAD", 4) == 0;
}

// A regular file this program may read.
bool readable_file(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

// Opens `path` as the IWAD: read only, tables read, an IWAD by its header.
// The failure says which of these it is not.
wad::Status open_as_iwad(wad::Wad& iwad, const std::string& path)
{
    if (!iwad.open_file(path, true)) return wad::Status::failure("Error opening IWAD file " + path);
    if (const wad::Status read = iwad.read_tables(); !read)
        return wad::Status::failure("IWAD file " + path + " cannot be read: " + read.error());
    if (is_pwad(iwad)) return wad::Status::failure("IWAD file " + path + " is a PWAD, not an IWAD");
    return {};
}

} // namespace

void open_iwad(const Command& command, bool batch)
{
    Program& p = program();
    p.iwad.reset();
    p.iwad_wanted = false;
    if (!is_pwad(p.wad)) return;
    auto iwad = std::make_unique<wad::Wad>();
    if (!command.iwad.empty()) {
        p.iwad_wanted = true;
        if (const wad::Status opened = open_as_iwad(*iwad, command.iwad); !opened) {
            if (batch) end_batch_with(opened);
            end_with(opened);
        }
        p.iwad = std::move(iwad);
        return;
    }
    // A PWAD that holds no map belongs to no game that could be told.
    if (p.wad.maps().empty()) return;
    p.iwad_wanted = true;
    // A file of a likely name that is no IWAD (a PWAD called doom2.wad) is
    // passed over for the next one.
    const std::vector<std::string> folders =
        iwad_folders(p.environment.doomwadpath ? p.environment.doomwadpath->c_str() : nullptr,
                     p.environment.doomwaddir ? p.environment.doomwaddir->c_str() : nullptr,
                     usual_iwad_places());
    const std::string found = find_iwad(folders, p.wad.numbering(), [&](const std::string& path) {
        return readable_file(path) && open_as_iwad(*iwad, path).ok();
    });
    if (!found.empty()) p.iwad = std::move(iwad);
}

std::string iwad_line()
{
    const Program& p = program();
    if (!p.iwad_wanted) return "";
    return p.iwad ? "IWAD: " + p.iwad->name() : "IWAD: none found";
}

const cat::ThingCatalogue& things_for(const wad::MapId& id)
{
    const Program& p = program();
    return cat::things_of(id, p.iwad.get(), p.additions.engine_names);
}

checks::Resources known_resources()
{
    const Program& p = program();
    return checks::resources_of(p.wad, p.iwad.get());
}

} // namespace drv

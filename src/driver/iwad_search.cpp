/*
 * Looks for an IWAD by trying likely file names in a list of folders. The caller builds the list
 * with iwad_folders and passes it to find_iwad with a probe, which decides whether a path will do.
 * The order of folders and names alone settles which of several candidates wins.
 */
#include "driver/iwad_search.h"

#include <cctype>
#include <string_view>

namespace drv {

const std::vector<std::string>& usual_iwad_places()
{
    static const std::vector<std::string> places = {
        "/usr/share/games/doom",
        "/usr/share/doom",
        "/usr/local/share/games/doom",
        "/usr/local/share/doom",
    };
    return places;
}

std::vector<std::string> iwad_folders(const char* doomwadpath, const char* doomwaddir,
                                      const std::vector<std::string>& usual)
{
    std::vector<std::string> folders;
    if (doomwadpath) {
        std::string_view rest = doomwadpath;
        // The part after the last colon is handled before the loop ends, so "/a::/b" gives /a and
        // /b, and a value without a colon gives one folder.
        for (;;) {
            const size_t colon = rest.find(':');
            const std::string_view part = rest.substr(0, colon);
            if (!part.empty()) folders.emplace_back(part);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // This value is taken whole as one folder; a colon in it does not split it.
    if (doomwaddir && *doomwaddir) folders.emplace_back(doomwaddir);
    folders.insert(folders.end(), usual.begin(), usual.end());
    return folders;
}

const std::vector<std::string>& iwad_names(wad::Numbering numbering)
{
    static const std::vector<std::string> by_map = {
        "doom2.wad", "plutonia.wad", "tnt.wad", "doom2f.wad", "freedoom2.wad", "freedm.wad",
    };
    static const std::vector<std::string> episodic = {
        "doom.wad",
        "doomu.wad",
        "doom1.wad",
        "freedoom1.wad",
    };
    return numbering == wad::Numbering::ByMap ? by_map : episodic;
}

namespace {

std::string in_capitals(std::string name)
{
    // toupper is undefined for negative values other than EOF, which a plain char above 127 may
    // be, hence the cast.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string joined(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

} // namespace

std::string find_iwad(const std::vector<std::string>& folders, wad::Numbering numbering,
                      const std::function<bool(const std::string&)>& is_file)
{
    // Folders are the outer loop, so tnt.wad in an earlier folder beats doom2.wad in a later one.
    // The search must stop at the first yes: the probe of open_iwad leaves the accepted file open
    // in its Wad.
    for (const std::string& folder : folders)
        for (const std::string& name : iwad_names(numbering))
            for (const std::string& spelt : {name, in_capitals(name)})
                if (const std::string path = joined(folder, spelt); is_file(path)) return path;
    return "";
}

} // namespace drv

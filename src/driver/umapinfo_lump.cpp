// UMAPINFO between the WAD and the text library: the lump read as text,
// written back whole in one journaled change, and looked over by --check.
#include "driver/umapinfo_lump.h"

#include <cctype>

#include "umapinfo/properties.h"

namespace drv {

umi::Parsed wad_umapinfo(const wad::Wad& w)
{
    // A lump that exists but holds no bytes makes a zero-length view, so it parses just as a
    // missing one does.
    const std::optional<std::vector<std::byte>> bytes = w.named_lump("UMAPINFO");
    if (!bytes) return umi::parse("");
    return umi::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

wad::Status write_umapinfo(wad::Wad& w, const std::string& text)
{
    // The string's own bytes are handed over without a cast copy. The length comes from size(), so
    // no terminating zero goes into the lump.
    const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
    return w.put_named_lump("UMAPINFO", {bytes, text.size()});
}

std::vector<checks::Problem> umapinfo_problems(const umi::Document& doc, const std::string& map,
                                               const wad::Wad& w, const wad::Wad* iwad)
{
    std::vector<checks::Problem> found;
    for (const char* key : {"next", "nextsecret"}) {
        std::string next = umi::value_of(doc, map, key);
        // Upper case comes before the lookups, so "map02" is sought and reported as "MAP02". The
        // cast through unsigned char matters because toupper is undefined for a negative char.
        for (char& c : next) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // An empty value names no map to look for. With no IWAD given, the WAD alone decides; each
        // key that fails adds one note.
        if (next.empty() || w.find(next) || (iwad && iwad->find(next))) continue;
        const std::string where = iwad ? "in neither the WAD nor its IWAD" : "not in the WAD";
        found.push_back({checks::Severity::Note,
                         "umapinfo-next-absent",
                         {},
                         0,
                         0,
                         std::string("UMAPINFO's ") + key + " map " + next + " is " + where});
    }
    return found;
}

checks::Problem unreadable_umapinfo(const std::string& why)
{
    return {checks::Severity::Warning,
            "umapinfo-unreadable",
            {},
            0,
            0,
            "the engines cannot read the WAD's UMAPINFO: " + why};
}

} // namespace drv

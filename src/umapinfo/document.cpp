// Looking up a map and a key the way the engines do: by name in any case,
// the last of several winning.
#include <algorithm>
#include <cctype>

#include "umapinfo/umapinfo.h"

namespace umi {

namespace {

bool same_word(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const Entry* MapEntry::find(std::string_view key) const
{
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        if (same_word(e->key, key)) return &*e;
    return nullptr;
}

const MapEntry* Document::find(std::string_view name) const
{
    for (auto m = maps.rbegin(); m != maps.rend(); ++m)
        if (same_word(m->name, name)) return &*m;
    return nullptr;
}

} // namespace umi

/*
 * Counts the problems of each code and, on destruction, reports those past the bound: five against
 * a bound of 3 leave 2 unlisted.
 */
#include "checks/found.h"

#include <cstring>

namespace checks {

bool Found::listed(Severity severity, const char* code)
{
    // Equal pointers spare the strcmp; the same code may also come from another string.
    for (Tally& t : tallies_)
        if (t.code == code || std::strcmp(t.code, code) == 0) return ++t.count <= most_;
    tallies_.push_back({code, severity, 1});
    return true;
}

Found::~Found()
{
    for (const Tally& t : tallies_)
        if (t.count > most_) out_.unlisted.push_back({t.severity, t.code, t.count - most_});
}

} // namespace checks

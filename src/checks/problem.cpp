/*
 * Turns severities and record kinds into fixed lower-case words, with a fallback word for a value
 * outside the enumerators.
 */
#include "checks/problem.h"

namespace checks {

const char* severity_name(Severity s)
{
    switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    return "note";
}

// The fallback fits no listed kind, so it can't be mistaken for one.
const char* kind_name(Kind k)
{
    switch (k) {
    case Kind::Thing: return "thing";
    case Kind::Linedef: return "linedef";
    case Kind::Sidedef: return "sidedef";
    case Kind::Vertex: return "vertex";
    case Kind::Sector: return "sector";
    }
    return "record";
}

} // namespace checks

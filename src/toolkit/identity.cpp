/*
 * Builds the title text from a version string; each rebuild replaces the whole string.
 */
#include "toolkit/identity.h"

#include "kesto_version.h"

namespace con {

namespace {
std::string title_with(const char* version)
{
    return std::string("v") + version + "   " + kDescription;
}
} // namespace

// Constant-initialised, so it is set before Title's initialiser reads it.
const char* const kDescription = "DOOM WAD map viewer and editor";
std::string Title = title_with("1.00");

void set_version()
{
    Title = title_with(kesto::kVersion);
}

void reset_identity()
{
    Title = title_with("1.00");
}

} // namespace con

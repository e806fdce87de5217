// The program's name on its screens: the title with the version number.
// The version itself is kesto::kVersion (kesto_version.h).
#pragma once

#include <string>

namespace con {

// "v" + the version + three blanks + kDescription.  Reads "v1.00 ..." until
// set_version() formats the version in: the interactive start-up, --help
// and the batch dumps do, so a usage text said before that (a batch run
// whose WAD cannot be opened) shows "v1.00".
extern std::string Title;
// What the program is, in one line: part of Title and of the start-up banner.
extern const char* const kDescription;

void set_version();    // the version formatted into Title
void reset_identity(); // back to "v1.00" (tests)

} // namespace con

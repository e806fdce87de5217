// The program's name on its screens: the version number and the title.
#pragma once

#include <string>

namespace con {

// The version number: 0.11 once the interactive start-up or the batch dump
// has set it, 0 before.
extern float version;
// "v" + four characters of version + three blanks + kDescription.
// Reads "v1.00 ..." until the interactive start-up formats the version in.
extern std::string Title;
// What the program is, in one line: part of Title and of the start-up banner.
extern const char* const kDescription;

void set_version();    // version = 0.11, formatted into Title
void reset_identity(); // back to "v1.00" (tests)

} // namespace con

// Where the patch code's messages go.  The patch code only says what
// happened; the program supplies the sink that shows it (in a batch run a
// line on the error stream, from the main menu the timed message at the
// message position).
#pragma once

#include <string>

namespace patch {

class Reporter {
public:
    virtual ~Reporter() = default;

    // A message of the dump or the apply, shown as it stands.
    virtual void say(const std::string& text) const = 0;
    // A block that was not applied: "Line 4: " and the reason.
    virtual void refused(const std::string& text) const = 0;
    // A block of a lump type that has no records to apply.  The batch run
    // and the menu have always worded it differently.
    virtual void refused_type() const = 0;
};

} // namespace patch

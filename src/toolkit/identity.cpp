#include "toolkit/identity.h"

#include <cstdio>

namespace con {

namespace {
constexpr float kVersion = 0.11f;
std::string start_title()
{
    return std::string("v1.00   ") + kDescription;
}
} // namespace

const char* const kDescription = "DOOM WAD map viewer and editor";
float version = 0;
std::string Title = start_title();

void set_version()
{
    version = kVersion;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%4.2f", static_cast<double>(version));
    // Exactly the four characters after the 'v', whatever the number's width.
    for (size_t i = 0; i < 4 && digits[i]; ++i) Title[1 + i] = digits[i];
}

void reset_identity()
{
    version = 0;
    Title = start_title();
}

} // namespace con

/*
 * Gives the local time as text, or a fixed text while the string shared through fixed_time is not
 * empty.
 */
#include "mapview/time_of_day.h"

#include <ctime>
#include <utility>

namespace mv {

namespace {

std::string& fixed_time()
{
    static std::string fixed;
    return fixed;
}

} // namespace

std::string time_of_day()
{
    if (!fixed_time().empty()) return fixed_time();
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local copy instead of the C library's shared one.
    std::tm local{};
    if (!localtime_r(&now, &local)) return "--:--";
    char text[8];
    if (std::strftime(text, sizeof text, "%H:%M", &local) == 0) return "--:--";
    return text;
}

void fix_time_of_day(std::string hhmm)
{
    fixed_time() = std::move(hhmm);
}

} // namespace mv

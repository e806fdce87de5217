/*
 * Sends the patch code's messages either to standard error, one line each, or to the menu's
 * message position, where a count of refusals decides how each one is shown.
 */
#include "driver/patch_reports.h"

#include <cstdio>

#include "dos/console.h"
#include "toolkit/message.h"

namespace drv {

namespace {

std::string refusal_count(int n)
{
    return std::to_string(n) + (n == 1 ? " block refused" : " blocks refused");
}

} // namespace

void ErrorStreamReport::say(const std::string& text) const
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

void ErrorStreamReport::refused(const std::string& text) const
{
    say(text);
}

void ErrorStreamReport::refused_type() const
{
    refused("Type Not Valid (or not supported)");
}

void MenuReport::say(const std::string& text) const
{
    con::show_message(text);
}

void MenuReport::refused(const std::string& text) const
{
    // The count is mutable because the method is const. With 7 refusals, 1 to 3 show their text
    // and 4 to 7 only the count.
    ++refusals_;
    if (refusals_ <= kRefusalsShown) {
        say(text);
        return;
    }
    // In place, untimed: the next count writes over it.
    con::gotoxy(con::kMessageCol, con::kMessageRow);
    con::cprintf("%s", refusal_count(refusals_).c_str());
}

void MenuReport::refused_type() const
{
    refused("Not yet supported");
}

void MenuReport::finish() const
{
    if (refusals_ <= kRefusalsShown) return;
    // The total, including those already shown in full.
    con::show_message(refusal_count(refusals_));
}

} // namespace drv

/*
 * Sends messages to stderr in a batch run, otherwise to the console, where refusals past
 * kRefusalsShown only update a running count that finish() shows as a normal message.
 */
#include "patch/reporter.h"

#include <cstdio>

#include "dos/console.h"
#include "toolkit/message.h"

namespace patch {

namespace {

std::string refusal_count(int n)
{
    return std::to_string(n) + (n == 1 ? " block refused" : " blocks refused");
}

} // namespace

void Reporter::say(const std::string& text) const
{
    if (batch_)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        con::show_message(text);
}

void Reporter::refused(const std::string& text) const
{
    ++refusals_;
    if (batch_ || refusals_ <= kRefusalsShown) {
        say(text);
        return;
    }
    // In place, untimed: the next count writes over it.
    con::gotoxy(con::kMessageCol, con::kMessageRow);
    // The count only grows, so the new text is never shorter and covers the old.
    con::cprintf("%s", refusal_count(refusals_).c_str());
}

void Reporter::finish() const
{
    if (batch_ || refusals_ <= kRefusalsShown) return;
    con::show_message(refusal_count(refusals_));
}

} // namespace patch

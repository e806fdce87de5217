#include "patch/reporter.h"

#include <cstdio>

#include "catalogue/message.h"

namespace patch {

void Reporter::say(const std::string& text) const
{
    if (batch_)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        cat::show_message(text);
}

} // namespace patch

// The problems as lines of text, the same whatever the terminal: one line
// per problem for people, or one JSON object per line for tools.
//
//   MAP01 error unclosed-sector sector 12, linedef 40 at (1024,-512): ...
//   {"map":"MAP01","severity":"error","code":"unclosed-sector",...}
#pragma once

#include <string>
#include <vector>

#include "checks/problem.h"

namespace checks {

// The counts of a run over one map or many.
struct Tally {
    int maps = 0;       // maps checked
    int unreadable = 0; // maps that could not be read
    int errors = 0, warnings = 0, notes = 0;
    std::vector<std::string> not_checked; // each said once
    void count(const Problem& p);
    void count(const Unlisted& u);
};

std::string problem_line(const std::string& map, const Problem& p);
std::string problem_json(const std::string& map, const Problem& p);
// The line that stands for the problems of a code past those listed:
//   MAP01 warning crossing-lines and 4,499,907 more crossing-lines
//   {"map":"MAP01","severity":"warning","code":"crossing-lines","more":4499907}
std::string unlisted_line(const std::string& map, const Unlisted& u);
std::string unlisted_json(const std::string& map, const Unlisted& u);
// "2 maps checked: 1 error, 3 warnings, 0 notes", then what was not checked.
std::string summary_line(const Tally& t);
std::string summary_json(const Tally& t);

} // namespace checks

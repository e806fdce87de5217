// What the groups of checks add their problems to: a map's report, with
// at most kMostListedPerCode problems of each code kept.
#pragma once

#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/problem.h"

namespace checks {

// Where the groups put what they find: the first kMostListedPerCode
// problems of each code kept, the rest only counted.  A check that makes
// many problems of a code asks listed() first and spares the making.
class Found {
public:
    explicit Found(Report& out) : out_(out) {}
    // With another bound: a check that keeps a record's problems to list
    // later takes them all.
    Found(Report& out, long long most) : out_(out), most_(most) {}
    Found(const Found&) = delete;
    Found& operator=(const Found&) = delete;
    ~Found();

    // Whether the next problem of `code` is kept; when not, it is counted.
    bool listed(Severity severity, const char* code);
    void add(Severity severity, const char* code, std::vector<Object> objects, int x, int y,
             std::string message)
    {
        if (listed(severity, code))
            keep(severity, code, std::move(objects), x, y, std::move(message));
    }
    // A problem found before, listed again.
    void add(const Problem& p)
    {
        if (listed(p.severity, p.code.c_str())) out_.problems.push_back(p);
    }
    // Keeps a problem listed() said yes to.
    void keep(Severity severity, const char* code, std::vector<Object> objects, int x, int y,
              std::string message)
    {
        out_.problems.push_back({severity, code, std::move(objects), x, y, std::move(message)});
    }

private:
    struct Tally {
        const char* code;
        Severity severity;
        long long count;
    };
    Report& out_;
    long long most_ = kMostListedPerCode;
    std::vector<Tally> tallies_; // a few dozen codes at most
};

} // namespace checks

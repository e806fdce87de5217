// Which sectors a line of sight may join: a straight line from one sector
// to another crosses, in order, linedefs with a different sector on each
// side (the only ones it can pass), so the sectors it reaches are those at
// the end of a chain of such portals that one straight line can stab.  The
// chains are followed from every portal of a sector, each portal clipped
// to the part a line through the first portal and the last one can reach
// (as a portal visibility pass does, in two dimensions): a superset of
// what any straight line reaches, since walls and the sectors' own shapes
// are left out.
#pragma once

#include <cstdint>
#include <vector>

#include "nodes/time_limit.h"
#include "wad/map.h"
#include "wad/status.h"

namespace nodes {

class Sight {
public:
    explicit Sight(size_t sectors)
        : words_((sectors + 63) / 64), bits_(sectors * words_), done_(sectors)
    {
    }
    // Whether every line of sight out of `a` was followed: then those it
    // may reach are all among sees(a, ...).
    bool done(size_t a) const { return done_[a]; }
    bool sees(size_t a, size_t b) const { return bits_[a * words_ + b / 64] >> (b % 64) & 1; }
    void see(size_t a, size_t b) { bits_[a * words_ + b / 64] |= uint64_t{1} << (b % 64); }
    void set_done(size_t a) { done_[a] = true; }

private:
    size_t words_;
    std::vector<uint64_t> bits_;
    std::vector<bool> done_;
};

// The sectors each sector of `traced` may see (itself among them).  A
// sector not traced, or whose chains ran past a bound, is not done (and
// with none traced, the result holds no sector at all).  Fails when the
// work runs past `limit`.
wad::Result<Sight> sight_lines(const wad::Map& m, const std::vector<bool>& traced,
                               const TimeLimit& limit);

} // namespace nodes

/*
 * Looks up a thing type's radius and height in a fixed table, by a plain scan from the top.
 */
#include "catalogue/thing_sizes.h"

namespace cat {

namespace {

struct Sized {
    int type;
    ThingSize size;
};

// Each entry is type, then radius and height: {3002, {30, 56}} is type 3002, radius 30, height 56.
constexpr Sized kSizes[] = {
    {1, {16, 56}},    {2, {16, 56}},    {3, {16, 56}},    {4, {16, 56}}, // players
    {3004, {20, 56}}, {9, {20, 56}},    {3001, {20, 56}}, {3002, {30, 56}}, {58, {30, 56}},
    {3006, {16, 56}}, {3005, {31, 56}}, {3003, {24, 64}}, {16, {40, 110}},  {7, {128, 100}},
    {65, {20, 56}},   {69, {24, 64}},   {68, {64, 64}},   {71, {31, 56}},   {66, {20, 56}},
    {67, {48, 64}},   {64, {20, 56}},   {84, {20, 56}},   {72, {16, 72}}, // monsters
};

} // namespace

ThingSize moving_size(int type)
{
    for (const Sized& s : kSizes)
        if (s.type == type) return s.size;
    // The member defaults make this radius 0, height 0.
    return {};
}

} // namespace cat

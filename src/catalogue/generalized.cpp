// The bit fields of Boom's generalized linedef types and sector types, from
// Boom's published tables.  Every generalized type keeps its trigger
// in bits 0-2 and, but for the locked doors' few, its speed in bits 3-4.
#include "catalogue/generalized.h"

namespace cat {

namespace {

const char* const kTriggers[8] = {"W1", "WR", "S1", "SR", "G1", "GR", "D1", "DR"};
const char* const kSpeeds[4] = {"slow", "normal", "fast", "turbo"};

const char* const kFloorTargets[8] = {
    "highest neighbour floor",
    "lowest neighbour floor",
    "next neighbour floor",
    "lowest neighbour ceiling",
    "ceiling",
    "shortest lower texture",
    "24",
    "32",
};
const char* const kCeilingTargets[8] = {
    "highest neighbour ceiling",
    "lowest neighbour ceiling",
    "next neighbour ceiling",
    "highest neighbour floor",
    "floor",
    "shortest upper texture",
    "24",
    "32",
};
const char* const kChanges[4] = {"no change", "change texture, zero type", "change texture",
                                 "change texture and type"};

const char* const kDoorKinds[4] = {"open, wait, close", "open, stay", "close, wait, open",
                                   "close, stay"};
const char* const kDoorDelays[4] = {"1 s", "4 s", "9 s", "30 s"};
const char* const kLocks[8] = {"any key",   "red card",   "blue card",    "yellow card",
                               "red skull", "blue skull", "yellow skull", "all keys"};
const char* const kLockColours[8] = {"any", "red",  "blue",   "yellow",
                                     "red", "blue", "yellow", "all"};

const char* const kLiftDelays[4] = {"1 s", "3 s", "5 s", "10 s"};
const char* const kLiftTargets[4] = {"lowest neighbour floor", "next neighbour floor",
                                     "lowest neighbour ceiling", "perpetual"};
const char* const kSteps[4] = {"4", "8", "16", "24"};

int field(int n, int shift, int mask)
{
    return (n >> shift) & mask;
}

std::string head(const char* what, int n)
{
    return std::string("Gen ") + what + ": " + kTriggers[n & 7] + " ";
}

std::string speed(int n)
{
    return std::string(", ") + kSpeeds[field(n, 3, 3)];
}

std::string monsters(bool allowed)
{
    return allowed ? ", monsters" : "";
}

// Floors and ceilings share their layout; only the targets differ.
std::string mover(const char* what, const char* const (&targets)[8], int n)
{
    const int target = field(n, 7, 7), change = field(n, 10, 3);
    const bool model = field(n, 5, 1), up = field(n, 6, 1);
    std::string text = head(what, n) + (up ? "up" : "down");
    text +=
        target >= 6 ? std::string(" by ") + targets[target] : std::string(" to ") + targets[target];
    text += speed(n) + ", " + kChanges[change];
    // With no change, the model bit lets monsters set it off; with one, it
    // takes the texture from the sector beyond (numeric) or the line's.
    if (change == 0)
        text += monsters(model);
    else
        text += model ? " from the neighbour" : " from the line";
    if (field(n, 12, 1)) text += ", crush";
    return text;
}

std::string door(int n)
{
    const int kind = field(n, 5, 3);
    std::string text = head("door", n) + kDoorKinds[kind];
    if (kind == 0 || kind == 2) text += std::string(", wait ") + kDoorDelays[field(n, 8, 3)];
    return text + speed(n) + monsters(field(n, 7, 1));
}

std::string locked_door(int n)
{
    const int lock = field(n, 6, 7);
    // With bit 9 clear a card and the skull of its colour open alike.
    const bool distinct = field(n, 9, 1);
    std::string key =
        distinct || lock == 0 ? kLocks[lock] : std::string(kLockColours[lock]) + " key";
    if (lock == 7) key = distinct ? "all 6 keys" : "all 3 keys";
    return head("locked door", n) + kDoorKinds[field(n, 5, 1)] + speed(n) + ", " + key;
}

std::string lift(int n)
{
    const int target = field(n, 8, 3);
    std::string text = head("lift", n);
    text +=
        target == 3 ? std::string("perpetual") : std::string("lower to ") + kLiftTargets[target];
    return text + ", wait " + kLiftDelays[field(n, 6, 3)] + speed(n) + monsters(field(n, 5, 1));
}

std::string stairs(int n)
{
    std::string text = head("stairs", n) + (field(n, 8, 1) ? "up" : "down") + " by " +
                       kSteps[field(n, 6, 3)] + speed(n) + monsters(field(n, 5, 1));
    if (field(n, 9, 1)) text += ", ignore texture";
    return text;
}

std::string crusher(int n)
{
    std::string text = head("crusher", n);
    text += std::string(kSpeeds[field(n, 3, 3)]) + monsters(field(n, 5, 1));
    if (field(n, 6, 1)) text += ", silent";
    return text;
}

} // namespace

std::string generalized_name(int n)
{
    if (n >= 0x6000 && n <= 0x7FFF) return mover("floor", kFloorTargets, n);
    if (n >= 0x4000) return mover("ceiling", kCeilingTargets, n);
    if (n >= 0x3C00) return door(n);
    if (n >= 0x3800) return locked_door(n);
    if (n >= 0x3400) return lift(n);
    if (n >= 0x3000) return stairs(n);
    if (n >= kGeneralizedFirst) return crusher(n);
    return "";
}

bool generalized_manual(int n)
{
    return n >= 0x3800 && n < 0x4000 && (n & 7) >= 6;
}

std::string sector_bit_words(int type, bool mbf21)
{
    static const char* const damage[4] = {nullptr, "damage 5", "damage 10", "damage 20"};
    std::string text;
    const auto add = [&](const char* word) {
        if (!text.empty()) text += ", ";
        text += word;
    };
    if (const char* d = damage[field(type, 5, 3)]) add(d);
    if (type & kSectorSecret) add("secret");
    if (type & kSectorFriction) add("friction");
    if (type & kSectorWind) add("wind");
    if (mbf21 && (type & kSectorAltDamage)) add("alternate damage");
    if (mbf21 && (type & kSectorKillGrounded)) add("kills grounded monsters");
    return text;
}

const char* sector_bit_name(int bit)
{
    static const char* const names[] = {"damage 5",
                                        "damage 10",
                                        "secret",
                                        "friction",
                                        "wind",
                                        "alternate damage",
                                        "kills grounded monsters"};
    return bit >= 5 && bit <= 11 ? names[bit - 5] : nullptr;
}

} // namespace cat

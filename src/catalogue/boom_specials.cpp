// The linedef specials Boom added to Doom's (the numbers past 141, and two
// it filled in below), MBF's sky transfers and MBF21's scrollers of tagged
// walls, from the tables Boom and MBF21 publish.
#include "catalogue/boom_specials.h"

namespace cat {

namespace {

using K = SpecialKind;

// Each row gives a number, a trigger code, a name and the kind it is filed under. In the code, W
// means crossed, S used and G shot, while 1 means once and R repeatedly; an empty code marks a
// special that works without being triggered, such as a scroller or a transfer. The trigger is
// part of what a number means, so one effect takes several rows: Donut is 146 for W1, 155 for WR
// and 191 for SR. The row's place is not its number: 78 and 85 come first, so 142 sits at index 2
// and 269 at index 129.
constexpr LineSpecial kBoom[] = {
    {78, "SR", "Floor Change Texture and Type", K::Floors},
    {85, "", "Scroll Texture Right", K::Scrollers},
    {142, "W1", "Floor Raise by 512", K::Floors},
    {143, "W1", "Lift Raise by 24 Change Texture", K::Lifts},
    {144, "W1", "Lift Raise by 32 Change Texture", K::Lifts},
    {145, "W1", "Ceiling Lower to Floor", K::Ceilings},
    {146, "W1", "Donut", K::Floors},
    {147, "WR", "Floor Raise by 512", K::Floors},
    {148, "WR", "Lift Raise by 24 Change Texture", K::Lifts},
    {149, "WR", "Lift Raise by 32 Change Texture", K::Lifts},
    {150, "WR", "Crusher Start Silent", K::Crushers},
    {151, "WR", "Ceiling Raise to Highest Ceiling", K::Ceilings},
    {152, "WR", "Ceiling Lower to Floor", K::Ceilings},
    {153, "W1", "Floor Change Texture and Type", K::Floors},
    {154, "WR", "Floor Change Texture and Type", K::Floors},
    {155, "WR", "Donut", K::Floors},
    {156, "WR", "Light Start Blinking", K::Lights},
    {157, "WR", "Light Change to Darkest Adjacent", K::Lights},
    {158, "S1", "Floor Raise by Shortest Lower Texture", K::Floors},
    {159, "S1", "Floor Lower to Lowest Change Texture and Type", K::Floors},
    {160, "S1", "Floor Raise by 24 Change Texture and Type", K::Floors},
    {161, "S1", "Floor Raise by 24", K::Floors},
    {162, "S1", "Lift Start Moving Up and Down", K::Lifts},
    {163, "S1", "Lift Stop", K::Lifts},
    {164, "S1", "Crusher Start Fast", K::Crushers},
    {165, "S1", "Crusher Start Silent", K::Crushers},
    {166, "S1", "Ceiling Raise to Highest Ceiling", K::Ceilings},
    {167, "S1", "Ceiling Lower to 8 Above Floor", K::Ceilings},
    {168, "S1", "Crusher Stop", K::Crushers},
    {169, "S1", "Light to Brightest Adjacent", K::Lights},
    {170, "S1", "Light Change to 35", K::Lights},
    {171, "S1", "Light Change to 255", K::Lights},
    {172, "S1", "Light Start Blinking", K::Lights},
    {173, "S1", "Light Change to Darkest Adjacent", K::Lights},
    {174, "S1", "Teleport", K::Teleporters},
    {175, "S1", "Door Close Wait Open", K::Doors},
    {176, "SR", "Floor Raise by Shortest Lower Texture", K::Floors},
    {177, "SR", "Floor Lower to Lowest Change Texture and Type", K::Floors},
    {178, "SR", "Stairs Raise by 16 Fast", K::Stairs},
    {179, "SR", "Floor Raise by 24 Change Texture and Type", K::Floors},
    {180, "SR", "Floor Raise by 24", K::Floors},
    {181, "SR", "Lift Start Moving Up and Down", K::Lifts},
    {182, "SR", "Lift Stop", K::Lifts},
    {183, "SR", "Crusher Start Fast", K::Crushers},
    {184, "SR", "Crusher Start Slow", K::Crushers},
    {185, "SR", "Crusher Start Silent", K::Crushers},
    {186, "SR", "Ceiling Raise to Highest Ceiling", K::Ceilings},
    {187, "SR", "Ceiling Lower to 8 Above Floor", K::Ceilings},
    {188, "SR", "Crusher Stop", K::Crushers},
    {189, "S1", "Floor Change Texture and Type", K::Floors},
    {190, "SR", "Floor Change Texture and Type", K::Floors},
    {191, "SR", "Donut", K::Floors},
    {192, "SR", "Light to Brightest Adjacent", K::Lights},
    {193, "SR", "Light Start Blinking", K::Lights},
    {194, "SR", "Light Change to Darkest Adjacent", K::Lights},
    {195, "SR", "Teleport", K::Teleporters},
    {196, "SR", "Door Close Wait Open", K::Doors},
    {197, "G1", "Exit Level", K::Exits},
    {198, "G1", "Secret Exit", K::Exits},
    {199, "W1", "Ceiling Lower to Lowest Ceiling", K::Ceilings},
    {200, "W1", "Ceiling Lower to Highest Floor", K::Ceilings},
    {201, "WR", "Ceiling Lower to Lowest Ceiling", K::Ceilings},
    {202, "WR", "Ceiling Lower to Highest Floor", K::Ceilings},
    {203, "S1", "Ceiling Lower to Lowest Ceiling", K::Ceilings},
    {204, "S1", "Ceiling Lower to Highest Floor", K::Ceilings},
    {205, "SR", "Ceiling Lower to Lowest Ceiling", K::Ceilings},
    {206, "SR", "Ceiling Lower to Highest Floor", K::Ceilings},
    {207, "W1", "Teleport Silent", K::Teleporters},
    {208, "WR", "Teleport Silent", K::Teleporters},
    {209, "S1", "Teleport Silent", K::Teleporters},
    {210, "SR", "Teleport Silent", K::Teleporters},
    {211, "SR", "Floor Toggle to Ceiling Instant", K::Floors},
    {212, "WR", "Floor Toggle to Ceiling Instant", K::Floors},
    {213, "", "Transfer Floor Light", K::Other},
    {214, "", "Scroll Ceiling Accelerated", K::Scrollers},
    {215, "", "Scroll Floor Accelerated", K::Scrollers},
    {216, "", "Carry Objects Accelerated", K::Scrollers},
    {217, "", "Scroll Floor and Carry Accelerated", K::Scrollers},
    {218, "", "Scroll Wall Accelerated", K::Scrollers},
    {219, "W1", "Floor Lower to Next Lower", K::Floors},
    {220, "WR", "Floor Lower to Next Lower", K::Floors},
    {221, "S1", "Floor Lower to Next Lower", K::Floors},
    {222, "SR", "Floor Lower to Next Lower", K::Floors},
    {223, "", "Friction", K::Other},
    {224, "", "Wind by Angle", K::Other},
    {225, "", "Current by Angle", K::Other},
    {226, "", "Point Pusher or Puller", K::Other},
    {227, "W1", "Elevator Raise to Next Higher", K::Lifts},
    {228, "WR", "Elevator Raise to Next Higher", K::Lifts},
    {229, "S1", "Elevator Raise to Next Higher", K::Lifts},
    {230, "SR", "Elevator Raise to Next Higher", K::Lifts},
    {231, "W1", "Elevator Lower to Next Lower", K::Lifts},
    {232, "WR", "Elevator Lower to Next Lower", K::Lifts},
    {233, "S1", "Elevator Lower to Next Lower", K::Lifts},
    {234, "SR", "Elevator Lower to Next Lower", K::Lifts},
    {235, "W1", "Elevator to Current Floor", K::Lifts},
    {236, "WR", "Elevator to Current Floor", K::Lifts},
    {237, "S1", "Elevator to Current Floor", K::Lifts},
    {238, "SR", "Elevator to Current Floor", K::Lifts},
    {239, "W1", "Floor Change Texture and Type Numeric", K::Floors},
    {240, "WR", "Floor Change Texture and Type Numeric", K::Floors},
    {241, "S1", "Floor Change Texture and Type Numeric", K::Floors},
    {242, "", "Transfer Heights", K::Other},
    {243, "W1", "Line Teleport Silent", K::Teleporters},
    {244, "WR", "Line Teleport Silent", K::Teleporters},
    {245, "", "Scroll Ceiling by Displacement", K::Scrollers},
    {246, "", "Scroll Floor by Displacement", K::Scrollers},
    {247, "", "Carry Objects by Displacement", K::Scrollers},
    {248, "", "Scroll Floor and Carry by Displacement", K::Scrollers},
    {249, "", "Scroll Wall by Displacement", K::Scrollers},
    {250, "", "Scroll Ceiling", K::Scrollers},
    {251, "", "Scroll Floor", K::Scrollers},
    {252, "", "Carry Objects", K::Scrollers},
    {253, "", "Scroll Floor and Carry", K::Scrollers},
    {254, "", "Scroll Wall Parallel", K::Scrollers},
    {255, "", "Scroll Wall by Offsets", K::Scrollers},
    {256, "WR", "Stairs Raise by 8", K::Stairs},
    {257, "WR", "Stairs Raise by 16 Fast", K::Stairs},
    {258, "SR", "Stairs Raise by 8", K::Stairs},
    {259, "SR", "Stairs Raise by 16 Fast", K::Stairs},
    {260, "", "Translucent", K::Other},
    {261, "", "Transfer Ceiling Light", K::Other},
    {262, "W1", "Line Teleport Silent Reversed", K::Teleporters},
    {263, "WR", "Line Teleport Silent Reversed", K::Teleporters},
    {264, "W1", "Line Teleport Monsters Silent Reversed", K::Teleporters},
    {265, "WR", "Line Teleport Monsters Silent Reversed", K::Teleporters},
    {266, "W1", "Line Teleport Monsters Silent", K::Teleporters},
    {267, "WR", "Line Teleport Monsters Silent", K::Teleporters},
    {268, "W1", "Teleport Monsters Silent", K::Teleporters},
    {269, "WR", "Teleport Monsters Silent", K::Teleporters},
};

// Kept apart from the Boom rows so that a caller can offer Boom's specials without these two. The
// numbers do not run on from that table: it ends at 269, and 270 is in neither. Both rows have an
// empty trigger code, since a transfer applies to the map as it stands and is not set off by a
// player, and both are filed under Other, as are the light and height transfers 213, 242 and 261
// above.
constexpr LineSpecial kMbf[] = {
    {271, "", "Transfer Sky Texture", K::Other},
    {272, "", "Transfer Sky Texture Flipped", K::Other},
};

// These three match the Boom wall scrollers 255, 249 and 218 in that order, by offsets, by
// displacement and accelerated, but act on tagged walls. They have numbers of their own, so a
// lookup by number never confuses the two sets. The jump from 272 to 1024 is one more reason to
// search these tables by the number in the row and not to work out an index from it.
constexpr LineSpecial kMbf21[] = {
    {1024, "", "Scroll Tagged Wall by Offsets", K::Scrollers},
    {1025, "", "Scroll Tagged Wall by Displacement", K::Scrollers},
    {1026, "", "Scroll Tagged Wall Accelerated", K::Scrollers},
};

} // namespace

// Hands out a view of the table, not a copy, so a call costs next to nothing and may be repeated
// freely. The table is a constant at namespace scope, so the view stays valid for the whole run
// and can be read from several threads, and its elements are const, so no caller can alter a row
// for the others.
std::span<const LineSpecial> boom_specials()
{
    // The span takes its length from the array's type, 130 rows here, so a row added to the table
    // reaches callers with no count to update. This relies on the table staying an array; a bare
    // pointer would lose the length.
    return kBoom;
}

// Covers only the rows MBF itself added. It does not include Boom's, so a caller that wants
// everything such an engine knows has to go through boom_specials() as well.
std::span<const LineSpecial> mbf_specials()
{
    // A view of two rows, with the same lifetime as the one boom_specials() returns: the storage
    // is static, so nothing has to be kept alive or released by the caller.
    return kMbf;
}

// Holds the MBF21 additions alone, again without the rows of the earlier engines. No number occurs
// in more than one of the three tables, so a caller may join them in any order without one row
// hiding another.
std::span<const LineSpecial> mbf21_specials()
{
    // The array is defined in this source file's unnamed namespace, so this view is the way for
    // other sources to reach its rows.
    return kMbf21;
}

} // namespace cat

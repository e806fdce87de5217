// The map geometry lies below both of its users: the pictures are drawn
// from it and cannot see the interactive view, and it sees neither.  Each
// library compiles against a tree of exactly the headers it may include, so
// the folders in that tree are what it can reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Layers, PicturesSeeTheGeometryAndNotTheView)
{
    const struct {
        const char* library;
        const char* folder;
        bool seen;
    } cases[] = {
        {"kesto_picture", "mapgeom", true},  {"kesto_picture", "catalogue", true},
        {"kesto_picture", "mapview", false}, {"kesto_mapview", "mapgeom", true},
        {"kesto_mapview", "picture", false}, {"kesto_mapgeom", "mapview", false},
        {"kesto_mapgeom", "picture", false},
    };
    const std::string roots = std::string(KESTO_BINARY_DIR) + "/include/";
    ASSERT_TRUE(std::filesystem::is_directory(roots + "kesto_picture/picture"));
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::is_directory(roots + c.library + "/" + c.folder), c.seen)
            << c.library << " sees " << c.folder;
}

} // namespace

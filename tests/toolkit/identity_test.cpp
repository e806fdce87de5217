#include <gtest/gtest.h>

#include <string>

#include "kesto_version.h"
#include "toolkit/identity.h"

namespace {

TEST(Identity, VersionIsFormattedIntoTheTitle)
{
    // The version comes from the build, as the text every screen shows.
    EXPECT_STREQ(kesto::kVersion, "0.11");
    con::reset_identity();
    EXPECT_EQ(con::Title, std::string("v1.00   ") + con::kDescription);
    con::set_version();
    EXPECT_EQ(con::Title, std::string("v0.11   ") + con::kDescription);
    EXPECT_EQ(std::string(con::kDescription).find('\n'), std::string::npos);
    con::reset_identity();
    EXPECT_EQ(con::Title.substr(0, 5), "v1.00");
}

} // namespace

#include <gtest/gtest.h>

#include <string>

#include "toolkit/identity.h"

namespace {

TEST(Identity, VersionIsFormattedIntoTheTitle)
{
    con::reset_identity();
    EXPECT_EQ(con::version, 0.0f);
    EXPECT_EQ(con::Title, std::string("v1.00   ") + con::kDescription);
    con::set_version();
    EXPECT_FLOAT_EQ(con::version, 0.11f);
    EXPECT_EQ(con::Title, std::string("v0.11   ") + con::kDescription);
    EXPECT_EQ(std::string(con::kDescription).find('\n'), std::string::npos);
    con::reset_identity();
    EXPECT_EQ(con::Title.substr(0, 5), "v1.00");
}

} // namespace

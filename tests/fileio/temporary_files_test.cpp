// The folder temporary files go in.
#include <gtest/gtest.h>

#include "fileio/temporary_files.h"

namespace {

TEST(TemporaryFolder, IsTmpdirOrTmp)
{
    EXPECT_EQ(fileio::temporary_folder(""), "/tmp");
    EXPECT_EQ(fileio::temporary_folder("/var/tmp/mine"), "/var/tmp/mine");
}

} // namespace

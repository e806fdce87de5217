/*
 * Tests the settings store through its text form, its typed getters and its files on disk. Text
 * goes in by parse() or load() and comes back through getters that take a fallback, so most checks
 * compare a stored value with a fallback chosen to differ from it. The file tests each build their
 * own temporary folder, and those for unusable files expect the defaults and a one-line warning
 * instead of a failure. Saving is checked by loading the file again and by looking at its
 * permission bits.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_files.h"

namespace {

// Builds the string from the byte count, not up to a zero byte, so a stray zero in a saved file
// would show in a comparison.
std::string text_of(const std::string& path)
{
    const fixture::Bytes bytes = fixture::read_file(path);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Writes the characters exactly as given, with no newline added, so each test decides how its last
// line ends.
void write_text(const std::string& path, const std::string& text)
{
    fixture::write_file(
        path, fixture::Bytes(reinterpret_cast<const std::byte*>(text.data()),
                             reinterpret_cast<const std::byte*>(text.data()) + text.size()));
}

TEST(Settings, ReadsKeyValueLinesAndTypedValues)
{
    settings::Settings s;
    int bad = 0;
    // One text covers the tolerated forms: a comment, a blank line, spaces around key and value, a
    // carriage return before the newline, and a value with a space inside it. The last two values
    // parse as lines and only fail later, when a typed getter reads them.
    ASSERT_TRUE(s.parse("# kept choices\n\n  grid-size = 128 \r\nengine=crispy-doom -nomusic\n"
                        "grid-shown = yes\nskill = 9\ndecimal = maybe\n",
                        bad));
    EXPECT_EQ(s.get_int("grid-size", 64, 8, 1024), 128);
    EXPECT_EQ(s.get("engine", ""), "crispy-doom -nomusic");
    EXPECT_TRUE(s.get_bool("grid-shown", false));
    EXPECT_EQ(s.get_int("skill", 3, 1, 5), 3) << "out of range: the fallback";
    EXPECT_TRUE(s.get_bool("decimal", true)) << "not a yes or no: the fallback";
    EXPECT_EQ(s.get("absent", "x"), "x");
}

TEST(Settings, BadLinesAreRefusedWithTheirNumber)
{
    struct Case {
        const char* text;
        int line;
    } const cases[] = {
        {"grid-size = 8\nno equals sign\n", 2},
        {"= 3\n", 1},
        {"Grid = 3\n", 1},
        {"\n\ngrid size = 3\n", 3},
    };
    for (const Case& c : cases) {
        settings::Settings s;
        int bad = 0;
        EXPECT_FALSE(s.parse(c.text, bad)) << c.text;
        EXPECT_EQ(bad, c.line) << c.text;
    }
}

TEST(Settings, MissingFileGivesTheDefaultsAndABadOneAWarning)
{
    fixture::TempDir dir;
    // Starts non-empty so that the check below proves load() clears an old warning, not merely
    // that it leaves the string alone.
    std::string warning = "stale";
    settings::Settings none = settings::Settings::load(dir.file("kesto.conf"), warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(none.get_int("grid-size", 64, 8, 1024), 64);

    // The first line is valid and 16 is within 8 to 1024, so getting 64 back shows that a later
    // bad line discards the settings read before it.
    write_text(dir.file("bad.conf"), "grid-size = 16\nthis is not a setting\n");
    settings::Settings bad = settings::Settings::load(dir.file("bad.conf"), warning);
    EXPECT_NE(warning.find("line 2"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(bad.get_int("grid-size", 64, 8, 1024), 64) << "the defaults, not half a file";
}

TEST(Settings, SaveMakesTheFolderAndReadsBackTheSame)
{
    fixture::TempDir dir;
    // Neither config nor config/kesto exists yet, so save() has two levels of folder to make.
    const std::string path = dir.file("config/kesto/kesto.conf");
    settings::Settings s(path);
    s.set_int("grid-size", 256);
    s.set_bool("true-proportions", true);
    s.set("engine", "chocolate-doom");
    ASSERT_TRUE(s.save()) << "folders made as needed";

    std::string warning;
    const settings::Settings again = settings::Settings::load(path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(again.text(), s.text());
    EXPECT_NE(text_of(path).find("true-proportions = yes\n"), std::string::npos);
}

// Whatever is under the name, the program starts: a FIFO (which would
// wait for a writer for ever), a folder, a device or a file far too large
// gives the defaults and one line; a link to a real settings file is read.
// The alarm ends the test, rather than hanging it, should an open wait.
TEST(Settings, WhatIsNoSettingsFileGivesTheDefaultsWithoutWaiting)
{
    fixture::TempDir dir;
    const std::string fifo = dir.file("fifo.conf"), folder = dir.file("folder.conf"),
                      device = dir.file("device.conf"), huge = dir.file("huge.conf"),
                      real = dir.file("real.conf"), link = dir.file("link.conf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The link leads to a device that never reaches an end of file, so a load that read until the
    // end would not return.
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    write_text(huge, "grid-size = 16\n");
    // Extends the file to 1 GiB without writing the added bytes. Its start is still a valid
    // setting of 16, so the fallback of 64 shows that nothing was taken from it.
    ASSERT_EQ(::truncate(huge.c_str(), 1 << 30), 0);
    write_text(real, "grid-size = 16\n");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ::alarm(20);
    for (const std::string& path : {fifo, folder, device, huge}) {
        std::string warning;
        const settings::Settings s = settings::Settings::load(path, warning);
        EXPECT_EQ(warning.rfind("settings not read (", 0), 0u) << path << ": " << warning;
        EXPECT_NE(warning.find("): using the defaults"), std::string::npos) << warning;
        EXPECT_NE(warning.find(path + " is "), std::string::npos) << "names the file: " << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(s.get_int("grid-size", 64, 8, 1024), 64);
    }
    std::string warning;
    const settings::Settings linked = settings::Settings::load(link, warning);
    ::alarm(0);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(linked.get_int("grid-size", 64, 8, 1024), 16);
}

// Rewritten, the file keeps its own bits (a private one stays private);
// a new one gets a new file's.
TEST(Settings, ARewrittenFileKeepsItsPermissions)
{
    fixture::TempDir dir;
    // The mask belongs to the whole process, so it is fixed here to make the expected mode certain
    // and put back at the end. A new file asked for with 0666 then gets 0666 less 022, which is
    // 0644.
    const mode_t mask = ::umask(022);
    const std::string path = dir.file("kesto/kesto.conf");
    settings::Settings s(path);
    s.set_int("grid-size", 256);
    ASSERT_TRUE(s.save());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // With 0400 the owner may not write the existing file, yet save() must succeed, so opening it
    // in place for writing would not do for an ordinary user.
    for (const mode_t mode : {0600u, 0640u, 0400u}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        // The mode doubles as a changing value, 0600 being 384, so that successive saves have
        // different text to write.
        s.set_int("grid-size", static_cast<int>(mode));
        ASSERT_TRUE(s.save());
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    ::umask(mask);
}

TEST(Settings, TheFileLivesUnderTheConfigurationFolder)
{
    EXPECT_EQ(settings::default_path("/somewhere", "/home/mapper"), "/somewhere/kesto/kesto.conf");
    EXPECT_EQ(settings::default_path("relative", "/home/mapper"),
              "/home/mapper/.config/kesto/kesto.conf")
        << "a relative XDG_CONFIG_HOME is ignored, as the base directory rules say";
    EXPECT_EQ(settings::default_path("", "/home/mapper"), "/home/mapper/.config/kesto/kesto.conf");
    EXPECT_EQ(settings::default_path("", "relative"), "") << "nowhere to keep them";
    EXPECT_EQ(settings::default_path("", ""), "");
}

} // namespace

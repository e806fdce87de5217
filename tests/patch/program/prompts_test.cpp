// The main menu's D and P prompts, run as a user would meet them: the whole
// program in-process on the headless host, keys typed when it waits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cstring>

#include <fstream>
#include <iostream>
#include <limits.h>
#include <sstream>

#include "driver/dump_patch.h"
#include "driver/kesto.h"
#include "driver/patch_reports.h"
#include "driver/program.h"
#include "host/host.h"
#include "patch_files.h"
#include "support/session.h"
#include "toolkit/identity.h"
#include "wad/journal_format.h"

using namespace patch_test;

namespace {

void write_text(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // function returns. Earlier contents of the file are replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Runs in `dir` so that the typed file names are short and stay there.
class InDirectory {
public:
    // The working directory belongs to the whole process, so the test's own reads of short names
    // follow it too. EXPECT is used because a fatal assertion cannot return from a constructor or
    // destructor.
    explicit InDirectory(const std::string& dir)
    {
        EXPECT_NE(::getcwd(old_, sizeof old_), nullptr);
        EXPECT_EQ(::chdir(dir.c_str()), 0);
    }
    // The tests declare this object after the WadOnDisk, so it is destroyed first and the process
    // has left the temporary directory before the fixture goes.
    ~InDirectory() { EXPECT_EQ(::chdir(old_), 0); }

private:
    char old_[PATH_MAX] = {};
};

// A user at the keyboard: each step waits for its text on the screen, then
// types.  Every timed message shown on row 20 is collected.
struct User {
    // The check runs once the text is on the screen and before the keys are typed, so it sees what
    // the previous step led to. An empty typed text sends no keys, which suits a step that acts
    // through its check.
    struct Step {
        std::string shown;
        std::string typed;
        std::function<void(host::HeadlessHost&)> check;
    };
    std::vector<Step> steps;
    std::vector<std::string> messages;
    // Index of the step being waited for. run() does not set it back, so a User plays its script
    // once.
    size_t next = 0;
    // Called at each timed message, after it was collected.
    std::function<void(host::HeadlessHost&)> at_message;

    // Plays the script against one run of the program and returns its result. The timed messages
    // are left in the messages member.
    support::RunResult run(const std::vector<std::string>& options)
    {
        std::vector<std::string> args = {"kesto"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        support::Session s;
        // At most one step is played per wait. If its text is not on the screen nothing is typed,
        // and the same step is tried again at the next wait.
        s.host().on_wait([this](host::HeadlessHost& h) {
            if (next < steps.size() && h.screen_contains(steps[next].shown)) {
                if (steps[next].check) steps[next].check(h);
                h.type(steps[next].typed);
                ++next;
            }
        });
        s.host().on_delay([this](host::HeadlessHost& h) {
            // text_row counts rows from 1 while the cursor position counts from 0, so row 20 here
            // is cursor_row 19 in the checks.
            std::string row = h.text_row(20);
            // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // row is erased and nothing is collected.
            row.erase(row.find_last_not_of(' ') + 1);
            row.erase(0, row.find_first_not_of(' '));
            if (!row.empty()) messages.push_back(row);
            // This call does not depend on the row holding text: it happens at a delay with a
            // blank row 20 as well.
            if (at_message) at_message(h);
        });
        const WadOnDisk::StepAside aside;
        support::RunResult r = s.run([&] {
            return drv::kesto_main(static_cast<int>(argv.size()), argv.data(), s.factory());
        });
        // A text that never appeared leaves next short of the end, so a run that ended early fails
        // here, with the step it stopped at.
        EXPECT_EQ(next, steps.size()) << "the script stopped at step " << next << "\n" << r.failure;
        // Checks made while the program ran report into its captured output.
        if (::testing::Test::HasFailure()) std::cout << r.out;
        return r;
    }
};

// A line of the main menu, used as the sign that the menu is on the screen.
const char* const kMenu = "p)  Patch from file";
const char* const kDumpQuestion =
    "Things, Lines, sIdes, Verts, seGs, Ssects, Nodes, seCtors, or All:";

// P at the menu, `file` typed as the patch file's name, and Q once the menu
// shows `selection` again: the program's timed messages.
std::vector<std::string> patch_from_menu(const std::string& file, const std::string& selection,
                                         const std::vector<std::string>& options)
{
    // A patch moves the menu's selection to the map of its last block, and a patch file that
    // cannot be read leaves it alone. The caller passes the selection it expects; a different one
    // would keep the last step from being played.
    User u;
    u.steps = {{kMenu, "p", nullptr},
               {"Enter name of patch file:", file + "\r", nullptr},
               {selection, "q", nullptr}};
    EXPECT_EQ(u.run(options).status, 0);
    return u.messages;
}

// The patch prompt and the dump prompt work on one file name: after the patch, Enter alone at the
// dump prompt takes the same file.
TEST(Prompts, PatchThenDumpShareTheFileName)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    // Block "1 3 4" is the VERTEXES lump of E2M4, and record 0 gets the values 5 and 6.
    const std::string patch = "1 3 4 0.11\n000 0005 0006\n%\n";
    write_text("fix.pat", patch);

    User u;
    u.steps = {
        {kMenu, "p", nullptr},
        {"Enter name of patch file:", "fix.pat\r",
         [](host::HeadlessHost& h) {
             // The prompt starts in column 20, after 19 cells. Its 25 characters are followed by
             // 16 blanks here, so no older text shows in the field.
             EXPECT_EQ(h.text_row(20).substr(19, 41), "Enter name of patch file:                ");
             EXPECT_EQ(h.machine().display.text.cursor_col,
                       45); // column 46: a blank after the colon
             EXPECT_EQ(h.machine().display.text.cursor_row, 19);
         }},
        {"Episode: 2  Map: 4", "d", nullptr},
        {kDumpQuestion, "a",
         [](host::HeadlessHost& h) {
             EXPECT_EQ(h.text_row(20).substr(4, std::strlen(kDumpQuestion) + 1),
                       std::string(kDumpQuestion) + " ");
         }},
        {"What filename to use:", "\r",
         [](host::HeadlessHost& h) {
             EXPECT_EQ(h.text_row(20).substr(0, 41),
                       std::string(19, ' ') + "What filename to use: ");
         }},
        {kMenu, "q", nullptr},
    };
    const support::RunResult r = u.run({"-w", "doom.wad"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(u.messages, std::vector<std::string>{"1 VERTEXES patched for E2M4"});
    // The WAD is opened again so that dump_of reads the patched bytes and not what was loaded
    // before the run.
    w.open();
    EXPECT_EQ(read_text("fix.pat"), patch + w.dump_of(1, 3, wad::MAPLUMP_ALL));
    // The patch's own text stands at the start of the file with no line end before it, so this
    // search can match nothing but the appended dump. It shows that the dump carries the patched
    // vertex.
    EXPECT_NE(read_text("fix.pat").find("\n1 3 4 0.11\n000 0005 0006\n"), std::string::npos);
}

// One session makes ten dumps in a row, each into a file named after its key. The key x stands for
// a letter the question does not offer and gives the same dump as "a".
TEST(Prompts, DumpKeysChooseTheLumpType)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    const struct {
        const char* key;
        int code;
    } kKeys[] = {{"t", 1}, {"l", 2}, {"i", 3}, {"v", 4},  {"g", 5},
                 {"s", 6}, {"n", 7}, {"c", 8}, {"a", 11}, {"x", 11}};
    User u;
    for (const auto& k : kKeys) {
        u.steps.push_back({kMenu, "d", nullptr});
        u.steps.push_back({kDumpQuestion, k.key, nullptr});
        u.steps.push_back({"What filename to use:", std::string(k.key) + ".pat\r", nullptr});
    }
    u.steps.push_back({kMenu, "q", nullptr});
    const support::RunResult r = u.run({"-w", "doom.wad", "-e", "3", "-m", "9"});
    EXPECT_EQ(r.status, 0) << r.failure;
    // The name typed last is the one that stays in the program.
    EXPECT_EQ(drv::program().fname, "x.pat");
    // Options -e 3 -m 9 mean map (2, 8) for dump_of, which counts from 0.
    w.open();
    for (const auto& k : kKeys)
        EXPECT_EQ(read_text(std::string(k.key) + ".pat"), w.dump_of(2, 8, k.code)) << k.key;
}

// The script quits once the menu shows E2M5, the map chosen by the options, so a changed selection
// would leave it unfinished.
TEST(Prompts, MissingPatchFileKeepsTheSelection)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    const std::vector<std::string> messages = patch_from_menu(
        "nosuch.pat", "Episode: 2  Map: 5", {"-w", "doom.wad", "-e", "2", "-m", "5"});
    EXPECT_EQ(messages, std::vector<std::string>{"Error opening nosuch.pat as a patch file"});
}

// A name longer than the room after the prompt scrolls the field and is
// used whole; Backspace brings the start of the name back into view.
TEST(Prompts, LongPathIsTypedWholeAndScrolls)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    std::string path = w.dir().path() + "/";
    // Keeps the subtraction in the next statement from wrapping: a directory of 59 characters
    // still leaves 70 - 59 - 4 = 7 letters n before ".pat".
    ASSERT_LT(path.size(), 60u);
    path += std::string(70 - path.size() - 4, 'n') + ".pat";
    ASSERT_EQ(path.size(), 70u);
    write_text(path, "1 3 4 0.11\n000 0005 0006\n%\n");

    // The field runs from column 46 to the row's end; the cursor keeps the
    // last cell, so it shows the name's last 34 characters.
    const std::string tail = path.substr(70 - 34);
    // The typed x makes 71 characters, so the field shows the 33 last ones of the path and the x.
    // Backspace removes the x, and the view moves back by one to the path's own last 34.
    User u;
    u.steps = {
        {kMenu, "p", nullptr},
        {"Enter name of patch file:", path + "x", nullptr},
        {tail.substr(1) + "x", "\b",
         [&](host::HeadlessHost& h) {
             EXPECT_EQ(h.text_row(20).substr(45, 34), tail.substr(1) + "x");
             // Column 79 counted from 0 is the row's last cell. A character written there could
             // carry the text on to row 21, which the check below expects blank.
             EXPECT_EQ(h.machine().display.text.cursor_col, 79);
             EXPECT_EQ(h.machine().display.text.cursor_row, 19);
             EXPECT_EQ(h.text_row(21), std::string(80, ' ')) << "nothing wrapped";
         }},
        {tail, "\r",
         [&](host::HeadlessHost& h) {
             EXPECT_EQ(h.text_row(20).substr(0, 45),
                       std::string(19, ' ') + "Enter name of patch file:" + std::string(1, ' '))
                 << "the prompt stays";
             // The 35th cell, where the cursor stands, is blank.
             EXPECT_EQ(h.text_row(20).substr(45, 35), tail + " ");
         }},
        {"Episode: 2  Map: 4", "d", nullptr},
        {kDumpQuestion, "v", nullptr},
        {"What filename to use:", "\r", nullptr},
        {kMenu, "q", nullptr},
    };
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    EXPECT_EQ(u.messages, std::vector<std::string>{"1 VERTEXES patched for E2M4"});
    // The stored name is the full path of 70 characters, not the 34 that were visible.
    EXPECT_EQ(drv::program().fname, path);
    w.open();
    EXPECT_EQ(read_text(path), "1 3 4 0.11\n000 0005 0006\n%\n" + w.dump_of(1, 3, 4))
        << "the dump went to the same long name";
}

// A message that names a long file ends on its row: the name is shortened
// in the middle, its start and its end kept.  The batch mode says it whole.
TEST(Prompts, MessageNamingALongFileFitsItsRow)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    // The name has 31 + 30 + 11 = 72 characters, far more than the row can hold beside the words
    // of the message.
    const std::string name =
        "maps-for-the-community-project/" + std::string(30, 'n') + "-prefab.pat";
    User u;
    u.steps = {{kMenu, "p", nullptr},
               {"Enter name of patch file:", name + "\r", nullptr},
               {"Episode: 1  Map: 1", "q", nullptr}};
    u.at_message = [](host::HeadlessHost& h) {
        // The message starts after 19 cells and is 61 long: 14 for "Error opening ", 31 for the
        // shortened name (14 characters, three dots, 14 characters) and 16 for the rest. That
        // fills the row exactly to cell 80.
        EXPECT_NE(h.text_row(20)[79], ' ') << "the message ends in the row's last cell";
        EXPECT_EQ(h.text_row(21), std::string(80, ' ')) << "nothing wrapped";
    };
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    EXPECT_EQ(u.messages, std::vector<std::string>{
                              "Error opening maps-for-the-c...nnn-prefab.pat as a patch file"});

    // A User without steps types nothing, and its script counts as finished from the start. With
    // -p the program ends without the menu.
    const support::RunResult batch = User{}.run({"-w", "doom.wad", "-p", name});
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err, "Error opening " + name + " as a patch file\n");
}

// A break while a name is typed clears the screen; the menu and the
// prompt come back at once with what was typed, and typing goes on.
TEST(Prompts, BreakWhileTypingBringsThePromptBack)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    write_text("fix.pat", "1 3 4 0.11\n000 0005 0006\n%\n");
    // The third step waits for the echoed "fi" so that the break falls in the middle of typing.
    // The fourth then finds the same text redrawn and types the rest, which completes fix.pat.
    User u;
    u.steps = {
        {kMenu, "p", nullptr},
        {"Enter name of patch file:", "fi", nullptr},
        {"Enter name of patch file: fi", "", [](host::HeadlessHost& h) { h.press_break(); }},
        {"Enter name of patch file: fi", "x.pat\r",
         [](host::HeadlessHost& h) {
             EXPECT_NE(h.text_screen().find(kMenu), std::string::npos) << "the menu is back";
             EXPECT_EQ(h.text_row(20).substr(19, 28), "Enter name of patch file: fi");
             // The cursor is back behind the two letters: the field starts at 45, counted from 0.
             EXPECT_EQ(h.machine().display.text.cursor_col, 47);
         }},
        {"Episode: 2  Map: 4", "q", nullptr},
    };
    // The count is kept for the process, so the test compares it with its value before the run and
    // not with 1.
    const uint64_t breaks = host::breaks_handled();
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    EXPECT_EQ(host::breaks_handled(), breaks + 1);
    EXPECT_EQ(u.messages, std::vector<std::string>{"1 VERTEXES patched for E2M4"});
}

// Here the break meets a question answered by a single key. The question has to return and still
// take the V, which the dump of E1M1's vertices proves.
TEST(Prompts, BreakAtTheLumpTypeQuestionBringsItBack)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    User u;
    u.steps = {
        {kMenu, "d", nullptr},
        {kDumpQuestion, "", [](host::HeadlessHost& h) { h.press_break(); }},
        {kDumpQuestion, "v",
         [](host::HeadlessHost& h) {
             EXPECT_NE(h.text_screen().find(kMenu), std::string::npos) << "the menu is back";
         }},
        {"What filename to use:", "v.pat\r", nullptr},
        {kMenu, "q", nullptr},
    };
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    w.open();
    EXPECT_EQ(read_text("v.pat"), w.dump_of(0, 0, wad::MAPLUMP_VERTS));
}

// Short names echo as they always did: nothing of the field is drawn
// beyond what was typed.
TEST(Prompts, ShortNameEchoesInPlace)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    // Of "ab", Backspace and "c" the name "ac" is left. The prompt with its blank takes 22 cells
    // after the first 19, so the name ends at 43, where the cursor stands, and the other 37 cells
    // stay blank.
    User u;
    u.steps = {
        {kMenu, "d", nullptr},
        {kDumpQuestion, "t", nullptr},
        {"What filename to use:", "ab\bc", nullptr},
        {"What filename to use: ac", "\r",
         [](host::HeadlessHost& h) {
             EXPECT_EQ(h.text_row(20), std::string(19, ' ') + "What filename to use: ac" +
                                           std::string(80 - 43, ' '));
             EXPECT_EQ(h.machine().display.text.cursor_col, 43);
         }},
        {kMenu, "q", nullptr},
    };
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    EXPECT_EQ(drv::program().fname, "ac");
}

// A directory opens for reading; it is refused before anything is applied,
// with its name and the system's reason.
TEST(Prompts, DirectoryAsPatchFileIsNamedWithTheReason)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    const std::vector<std::string> messages =
        patch_from_menu("sub", "Episode: 2  Map: 5", {"-w", "doom.wad", "-e", "2", "-m", "5"});
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot read sub: Is a directory"});
}

TEST(Prompts, RefusalsAreShownAndChangeNothing)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    write_text("bad.pat",
               "0 0 9 0.11\n%\n0 1 4 0.11\n000 0005 zz\n%\n0 2 4 0.11\n000 0005 0006\n%\n");
    const fixture::Bytes before = w.bytes();
    const std::vector<std::string> messages =
        patch_from_menu("bad.pat", "Episode: 1  Map: 3", {"-w", "doom.wad"});
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Not yet supported",
                                        "Line 4: record 0: \"zz\" is not a hexadecimal number",
                                        "1 VERTEXES patched for E1M3"}));
    const fixture::Bytes after = w.bytes();
    const int e1m2 = fixture::find_map_lump(after, "E1M2", "VERTEXES");
    const uint32_t adr = fixture::directory(after)[static_cast<size_t>(e1m2)].adr;
    // The 24 bytes are six vertices of 4 bytes in E1M2. They are unchanged, so not even the valid
    // 0005 before the bad word was stored.
    EXPECT_TRUE(std::equal(after.begin() + adr, after.begin() + adr + 24, before.begin() + adr));
}

// Ten bad blocks, then a good one.
std::string many_refusals()
{
    std::string text;
    for (int i = 0; i < 10; ++i) text += "0 0 4 0.11\n099 0001 0002\n%\n";
    return text + "0 2 4 0.11\n000 0005 0006\n%\n";
}

TEST(Prompts, AfterTheFirstRefusalsOnlyTheirCountIsShown)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    write_text("bad.pat", many_refusals());
    const std::vector<std::string> messages =
        patch_from_menu("bad.pat", "Episode: 1  Map: 3", {"-w", "doom.wad"});
    const std::string refusal = "no record 99 in VERTEXES of E1M1 (6 records)";
    // Three refusals are shown and the other seven are silent, but the closing count covers all
    // ten. The good block is still reported in its place.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Line 2: " + refusal, "Line 5: " + refusal, "Line 8: " + refusal,
                            "1 VERTEXES patched for E1M3", "10 blocks refused"}));
}

// A word too long ends the patch: said even after the refusals the menu
// only counts.
TEST(Prompts, WordTooLongIsShownAfterCountedRefusals)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    std::string text;
    for (int i = 0; i < 5; ++i) text += "0 0 4 0.11\n099 0001 0002\n%\n";
    write_text("bad.pat", text + "0 2 4 0.11\n000 0005 0006" + std::string(70000, '6') + "\n%\n");
    const fixture::Bytes before = w.bytes();
    const std::vector<std::string> messages =
        patch_from_menu("bad.pat", "Episode: 1  Map: 3", {"-w", "doom.wad"});
    const std::string refusal = "no record 99 in VERTEXES of E1M1 (6 records)";
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Line 2: " + refusal, "Line 5: " + refusal, "Line 8: " + refusal,
                  "Line 17: word too long (more than 4096 characters)", "5 blocks refused"}));
    EXPECT_TRUE(w.bytes() == before);
}

// The patch would bring five messages, as the test of the counted refusals shows. The window
// closes during the first, so the list must hold that one alone.
TEST(Prompts, ClosingTheWindowEndsTheMessageWaitsAtOnce)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    write_text("bad.pat", many_refusals());
    User u;
    // There is no step for Q: the program has to end by itself, with status 0.
    u.steps = {{kMenu, "p", nullptr}, {"Enter name of patch file:", "bad.pat\r", nullptr}};
    u.at_message = [](host::HeadlessHost& h) { h.close_window(); };
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    // The first message was waited on; no other was, and the program ended.
    EXPECT_EQ(u.messages,
              std::vector<std::string>{"Line 2: no record 99 in VERTEXES of E1M1 (6 records)"});
}

TEST(Prompts, AnInterruptedSaveUndoneAtStartIsSaidOverTheFirstMenu)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    const fixture::Bytes before = w.bytes();
    // The journal has to be found by the program and not by the fixture, so the fixture lets go of
    // the WAD before the journal is put there.
    w.wad.close();
    {
        // What a save killed before it began to write leaves: a whole
        // journal, the WAD untouched.
        struct stat st {};
        ASSERT_EQ(::stat("doom.wad", &st), 0);
        // The chunk covers bytes 12 to 19, the eight that follow the header. Its sums are those of
        // eight zero bytes, the contents the save was going to write.
        const wad::Journal j{{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                              static_cast<uint64_t>(st.st_size)},
                             {{12, fixture::Bytes(before.begin() + 12, before.begin() + 20),
                               wad::chunk_sums(12, fixture::Bytes(8))}},
                             static_cast<uint64_t>(st.st_size)};
        fixture::write_file("doom.wad.kesto-journal", wad::encode_journal(j));
        ::chmod("doom.wad.kesto-journal", 0600);
    }
    User u;
    u.steps = {{kMenu, "q", nullptr}};
    // The message is collected although the script has one step, so it came without a key being
    // pressed.
    EXPECT_EQ(u.run({"-w", "doom.wad"}).status, 0);
    EXPECT_EQ(u.messages, std::vector<std::string>{"An interrupted save of doom.wad was undone"});
    EXPECT_TRUE(w.bytes() == before);
    struct stat st {};
    EXPECT_NE(::stat("doom.wad.kesto-journal", &st), 0) << "the journal stayed";
}

// The script has no answer for the lump type or the file name: for a map the WAD lacks, D leads
// straight to the message and back to the menu.
TEST(Prompts, DumpOfAnAbsentMapSaysSo)
{
    WadOnDisk w;
    InDirectory here(w.dir().path());
    User u;
    u.steps = {{kMenu, "d", nullptr}, {kMenu, "q", nullptr}};
    EXPECT_EQ(u.run({"-w", "doom.wad", "-e", "4"}).status, 0);
    EXPECT_EQ(u.messages, std::vector<std::string>{"E4M1 is not in doom.wad"});
}

// Calls dump directly with the menu's report, since none of the menu's keys leads to this lump
// type.
TEST(Prompts, UnsupportedDumpTypeWritesAnEmptyBlockAndSaysSo)
{
    WadOnDisk w;
    std::string shown;
    support::Session s;
    // The message starts after 19 cells and is 17 characters long.
    s.host().on_delay([&](host::HeadlessHost& h) { shown = h.text_row(20).substr(19, 17); });
    std::string text;
    const support::RunResult r = s.run([&] {
        con::set_version();
        text = dump(wad::MAPLUMP_REJECT, "", patch_test::loaded_map(), drv::MenuReport());
        return 0;
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    // Code 9 gets its header and the closing % with no records between them.
    EXPECT_EQ(text, "0 0 9 0.11\n%\n");
    EXPECT_EQ(shown, "Not yet supported");
}

} // namespace

namespace {

// From the menu the warning about names is a timed message like the others.
TEST(Prompts, DumpSaysWhichNamesDoNotApplyBack)
{
    // The loaded map is shared between tests, so it is emptied here before the sidedefs are put
    // in, and again at the end so that they do not reach a later test.
    patch_test::loaded_map() = wad::Map{};
    wad::Sidedef odd{};
    name8(odd.upper, "A@B", 3);
    // The first sidedef is plain and the second has the odd name. Records count from 0, so the
    // warning must name number 1.
    put_records<wad::Sidedef>(wad::MAPLUMP_SIDES, {wad::Sidedef{}, odd});
    std::vector<std::string> shown;
    support::Session s;
    s.host().on_delay([&](host::HeadlessHost& h) {
        std::string row = h.text_row(20);
        row.erase(row.find_last_not_of(' ') + 1);
        // The blank cells left of the message are dropped, so the list holds its text alone.
        shown.push_back(row.substr(19));
    });
    const support::RunResult r = s.run([&] {
        con::set_version();
        dump(wad::MAPLUMP_SIDES, "", patch_test::loaded_map(), drv::MenuReport());
        return 0;
    });
    patch_test::loaded_map() = wad::Map{};
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(shown,
              std::vector<std::string>{"SIDEDEFS 1: names that do not apply back unchanged"});
}

} // namespace

/*
 * Checks how dos::kgetc and dos::khit turn BIOS keystrokes into one number: the character in the
 * low byte if there is one, otherwise the scan code times 256. Most keys are queued on the
 * headless host and read back in order, while a few are pushed straight into the machine's buffer.
 */
#include <gtest/gtest.h>

#include "dos/keys.h"
#include "host/headless/headless.h"
#include "support/session.h"

namespace {

class Keys : public ::testing::Test {
protected:
    void SetUp() override { host::install(s.machine(), &s.host()); }
    void TearDown() override { host::uninstall(); }
    support::Session s;
};

TEST_F(Keys, KgetcGivesCharacterOrScanTimes256)
{
    const struct {
        const char* name;
        uint16_t keystroke;
        int expected;
    } cases[] = {
        {"Enter", 0x1C0D, 13},      {"Ctrl+Enter", 0x1C0A, 10},
        {"Esc", 0x011B, 27},        {"Backspace", 0x0E08, 8},
        {"Home", 0x4700, 0x4700},   {"grey Home", 0x47E0, 0x4700},
        {"Up", 0x4800, 0x4800},     {"grey Up", 0x48E0, 0x4800},
        {"F1", 0x3B00, 0x3B00},     {"a", 0x1E61, 'a'},
        {"A", 0x1E41, 'A'},         {"-", 0x0C2D, '-'},
        {"Alt+S", 0x1F00, 0x1F00},  {"ASCII F0 counts as 0", 0x12F0, 0x1200},
        {"Ctrl+Break", 0x0000, 0},  {"typed alpha (Alt+224)", 0x00E0, 0},
        {"grey Enter", 0xE00D, 13},
    };
    // Everything is queued before the first read, so order is tested too. A low byte of E0 or F0
    // counts as no character: 0x47E0 gives 0x4700, while 0xE00D still gives 13.
    for (auto c : cases) s.host().keystroke(c.keystroke);
    for (auto c : cases) EXPECT_EQ(dos::kgetc(1), c.expected) << c.name;
}

TEST_F(Keys, TheHostNamesKeysAsTheBiosWould)
{
    s.host().key(pc::scan::Home);
    s.host().grey_key(pc::scan::Home);
    s.host().set_num_lock(true);
    s.host().key(pc::scan::Home);
    s.host().key(pc::scan::Enter, pc::kCtrl);
    EXPECT_EQ(dos::kgetc(1), 0x4700);
    EXPECT_EQ(dos::kgetc(1), 0x4700);
    EXPECT_EQ(dos::kgetc(1), '7');
    EXPECT_EQ(dos::kgetc(1), 10);
}

TEST_F(Keys, NoWaitReadReturnsAtOnce)
{
    EXPECT_EQ(dos::kgetc(0), 0);
    EXPECT_EQ(s.host().waits(), 0u);
    // A read that does not wait gives the host no turn to deliver, so the key is placed directly
    // in the buffer.
    s.machine().keyboard.push(0x011B);
    EXPECT_EQ(dos::kgetc(0), 27);
}

TEST_F(Keys, KhitLeavesTheKeyWaiting)
{
    s.host().key(pc::scan::Esc);
    int polls = 0;
    while (!dos::khit()) ++polls;
    EXPECT_LE(polls, 2);
    EXPECT_EQ(dos::khit(), 1);
    EXPECT_EQ(dos::kgetc(1), 27);
    // Nothing more: the next wait runs dry instead of spinning.
    support::RunResult r = s.run([] {
        // The loop has no exit of its own; the session's run ends it once the host has no input
        // left.
        while (!dos::khit()) {}
        return 0;
    });
    EXPECT_TRUE(r.exhausted);
}

} // namespace

// After a save as, the program works on the copy: the open WAD is the one
// place that holds the name, so the main menu, the window title and every
// later operation name the copy and change it, never the original.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "driver/program.h"
#include "program_run.h"
#include "support/fixture_wad.h"
#include "wad/records.h"

namespace {

namespace scan = pc::scan;
using Step = std::function<void(host::HeadlessHost&)>;

wad::Thing first_thing(const std::string& path)
{
    const fixture::Bytes things = fixture::map_lump(fixture::read_file(path), "E1M1", "THINGS");
    wad::Thing t{};
    std::memcpy(&t, things.data(), sizeof t);
    return t;
}

TEST(SaveAs, TheMenuAndTheNextOperationsNameTheCopy)
{
    program::Wad w(fixture::classic_wad().bytes());
    const fixture::Bytes original = fixture::read_file(w.path);
    const std::string copy = w.dir.file("copy.wad");
    const std::string pat = w.dir.file("fix.pat");
    const char* const patch_text = "0 0 1 0.11\n000 0400 fe00 090 0001 07\n%\n";
    fixture::write_file(pat,
                        {reinterpret_cast<const std::byte*>(patch_text),
                         reinterpret_cast<const std::byte*>(patch_text) + std::strlen(patch_text)});

    std::string menu_after, title_after;
    const std::vector<Step> steps = {
        [](host::HeadlessHost& h) { h.key(scan::V); },
        [&](host::HeadlessHost& h) {
            h.key(scan::A, pc::kAlt); // save as
            h.type(copy + "\r");
        },
        [](host::HeadlessHost& h) { h.key(scan::Esc); },
        [&](host::HeadlessHost& h) {
            menu_after = h.text_screen();
            title_after = h.title();
            h.key(scan::P);
        },
        [&](host::HeadlessHost& h) { h.type(pat + "\r"); },
    };
    support::Session s;
    size_t next = 0;
    s.host().on_wait([&](host::HeadlessHost& h) {
        if (next < steps.size())
            steps[next++](h);
        else
            h.key(scan::Q);
    });
    std::string argv0 = "kesto", w_opt = "-w", path = w.path;
    char* argv[] = {argv0.data(), w_opt.data(), path.data(), nullptr};
    const support::RunResult r = s.run([&] { return drv::kesto_main(3, argv, s.factory()); });
    ASSERT_TRUE(r.ok()) << r.failure;
    ASSERT_EQ(next, steps.size());

    EXPECT_EQ(program::trimmed(menu_after, 23), "WADfile: " + copy);
    EXPECT_EQ(title_after, "KESTO - copy.wad - F1 for the keys");
    EXPECT_EQ(drv::program().wad.name(), copy);
    // The patch went into the copy; the original is as it was.
    EXPECT_EQ(first_thing(copy).x, 0x400);
    EXPECT_EQ(first_thing(copy).y, -0x200);
    EXPECT_TRUE(fixture::read_file(w.path) == original);
}

} // namespace

// Fuzz target: the fuzz input is a WAD file.  It is opened as the program
// opens it, and every map it holds is loaded lump by lump and then whole,
// with its references checked and the cross references built; the lumps
// are saved back unchanged.  Fatal conditions (not a WAD, no memory) end
// the program by design, which is a legal outcome here.
//
// Beyond crashes and undefined behaviour it checks what the rest of the
// program relies on: a present map lies inside the file, a map that passed
// the reference check holds together, its cross references point only at
// real records, and saving unchanged lumps leaves every byte of the file as
// it was.  A save of an edited map must leave the WAD reopening with the
// same header and directory and the edited lump read back as saved; the
// same save with an I/O error injected at each step of the file layer in
// turn must be refused and leave every byte of the file, and no journal.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/program_exit.h"
#include "fileio/io_faults.h"
#include "fuzz_fixture.h"
#include "wad/journal.h"
#include "wad/wad.h"

namespace {

std::string wad_path;
int injected_errno = EIO; // chosen by the input
bool edit_saved = false;  // one map per input is saved edited: saves are slow

std::string read_whole(const std::string& path)
{
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

bool journal_left()
{
    std::FILE* f = std::fopen(wad::journal_path(wad_path).c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

[[noreturn]] void finding(const char* what, int slot)
{
    std::fprintf(stderr, "PROPERTY FAILED (E%dM%d): %s\n", slot / 9 + 1, slot % 9 + 1, what);
    std::abort();
}

void check(bool ok, const char* what, int slot)
{
    if (!ok) finding(what, slot);
}

// What Wad::load_map() promises when it accepts a map.
void check_loaded_map(const wad::Map& m, int slot)
{
    using namespace wad;
    for (int i = 0; i < m.lines.count(); ++i) {
        const Linedef& l = m.lines[i];
        check(m.has_ends(l), "linedef vertex out of range", slot);
        // kNoIndex: a linedef with no sidedef there, which the map view draws all the same.
        check(l.side_idx == kNoIndex || l.side_idx < m.sides.count(),
              "linedef first sidedef out of range", slot);
        check(l.side2_idx == kNoIndex || l.side2_idx < m.sides.count(),
              "linedef second sidedef out of range", slot);
    }
    for (int j = 0; j < m.sides.count(); ++j)
        check(m.sides[j].sect_idx < m.sects.count(), "sidedef sector out of range", slot);
    check(m.sideline.size() == static_cast<size_t>(m.sides.count()), "sideline has the wrong size",
          slot);
    for (int v : m.sideline)
        check(v >= -1 && v < m.lines.count(), "sideline names no linedef", slot);
    check(m.sectline.size() == static_cast<size_t>(m.sects.count()), "sectline has the wrong size",
          slot);
    for (int s = 0; s < m.sects.count(); ++s) {
        // Each sector's list lies inside linelist, holds linedefs only and ends with -1.
        size_t k = static_cast<size_t>(m.sectline[s]);
        check(m.sectline[s] >= 0 && k < m.linelist.size(), "sectline points outside linelist",
              slot);
        while (k < m.linelist.size() && m.linelist[k] != -1) {
            check(m.linelist[k] >= 0 && m.linelist[k] < m.lines.count(),
                  "linelist names no linedef", slot);
            ++k;
        }
        check(k < m.linelist.size(), "a sector list has no end", slot);
    }
}

void save_edited(wad::Wad& w, wad::Map& m, int slot);

void exercise_map(wad::Wad& w, wad::MapId id)
{
    using namespace wad;
    const int slot = id.slot();
    for (int code = MAPLUMP_MARKER + 1; code <= MAPLUMP_BLOCKMAP; ++code) {
        // A node lump may be absent, and an empty lump's offset means nothing.
        if (!w.has_lump(id, code)) continue;
        const DirEntry& e = w.entry(id, code);
        check(e.size == 0 || w.file().holds(e.adr, e.size),
              "a present map has a lump outside the file", slot);
        Result<Map> one = w.load(id, code);
        if (one) check(one->lump_size(code) == e.size, "a loaded lump has the wrong size", slot);
    }
    (void)w.load(id, MAPLUMP_ALL);

    Result<Map> loaded = w.load_map(id);
    if (!loaded) return;
    Map& m = *loaded;
    check_loaded_map(m, slot);
    // Save every lump of the map unchanged: the file must not change.
    EditedFlags edited{};
    if (w.load_lump(m, MAPLUMP_REJECT)) edited[MAPLUMP_REJECT] = 1;
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_SECTS; ++code) edited[code] = 1;
    const Status saved = w.save(m, edited);
    check(saved.ok(), "saving a loaded map failed", slot);
    if (m.things.count() > 0 && !edit_saved) {
        edit_saved = true;
        save_edited(w, m, slot);
    }
}

// Every thing moved one unit: saved, read back through a second open, and
// the first bytes saved again.  Then the same save failing at each step.
void save_edited(wad::Wad& w, wad::Map& m, int slot)
{
    using namespace wad;
    const std::vector<std::byte> old_things = m.lump_bytes(MAPLUMP_THINGS);
    for (int i = 0; i < m.things.count(); ++i)
        m.things[i].x = static_cast<int16_t>(m.things[i].x ^ 1);
    EditedFlags edited{};
    edited[MAPLUMP_THINGS] = 1;
    const std::string before = read_whole(wad_path);

    for (int step = 1;; ++step) {
        int n = 0;
        fileio::io_faults::set_hook(
            [&](fileio::io_faults::Op) { return ++n == step ? injected_errno : 0; });
        const Status refused = w.save(m, edited);
        fileio::io_faults::set_hook({});
        if (refused.ok()) break; // past the last step: the save went through
        check(read_whole(wad_path) == before, "a refused save changed the file", slot);
        check(!journal_left(), "a refused save left its journal", slot);
        check(step < 64, "a save fails at every step", slot);
    }
    check(!journal_left(), "a save left its journal", slot);
    {
        // The other open finds the lock held: it reads, never writes.
        Wad again;
        check(again.open(wad_path).ok(), "the saved WAD does not open again", slot);
        check(std::memcmp(&again.header(), &w.header(), sizeof(WadHeader)) == 0,
              "a save changed the header", slot);
        check(again.directory().size() == w.directory().size() &&
                  std::memcmp(again.directory().data(), w.directory().data(),
                              w.directory().size() * sizeof(DirEntry)) == 0,
              "a save changed the directory", slot);
        Result<Map> back = again.load(m.id, MAPLUMP_THINGS);
        check(back && back->lump_bytes(MAPLUMP_THINGS) == m.lump_bytes(MAPLUMP_THINGS),
              "the saved lump does not read back", slot);
    }
    m.set_lump(MAPLUMP_THINGS, std::vector<std::byte>(old_things));
    check(w.save(m, edited).ok(), "saving the lump back failed", slot);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wad_path = fuzzfix::scratch_file("kesto-fuzz-wad");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzzfix::put_file(wad_path, data, size)) std::abort();
    static constexpr int kErrors[] = {EIO, ENOSPC, EFBIG, EDQUOT};
    injected_errno = kErrors[size > 0 ? data[size - 1] % 4 : 0];
    edit_saved = false;
    {
        // Not a WAD, or no memory: the program ends with its message.
        wad::Wad w;
        if (w.open(wad_path).ok()) {
            for (const wad::FoundMap& found : w.maps())
                if (found.present()) exercise_map(w, found.id);
            check(w.numbering() == wad::Numbering::ByMap
                      ? w.episodes() == 1 && w.map_count() >= 1 && w.map_count() <= 99
                      : w.episodes() >= 3 && w.episodes() <= 9 && w.map_count() == 9,
                  "the episodes or maps to step through are out of range", 0);
        }
    }

    // Saving unchanged lumps must leave the file byte for byte as it came.
    std::FILE* f = std::fopen(wad_path.c_str(), "rb");
    if (!f) std::abort();
    std::string after(size + 1, '\0');
    size_t n = std::fread(after.data(), 1, after.size(), f);
    std::fclose(f);
    check(n == size && (size == 0 || std::memcmp(after.data(), data, size) == 0),
          "the file changed", 0);
    return 0;
}

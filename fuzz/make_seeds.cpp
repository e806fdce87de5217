// Writes the seed corpora of the fuzz targets:
//   make_seeds OUTDIR   ->  OUTDIR/{wad_open,map_view}/*.wad, OUTDIR/patch_apply/*.pat,
//                           OUTDIR/umapinfo/*.txt
// The WAD seeds (the same for both WAD targets) are the fixture WADs and their damaged variants; the patch
// seeds are dumps, made by the program's own writer, of every lump type of
// maps of the patch target's WAD and of freedoom1.wad, and a few files that
// the reader must refuse.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "dos/program_exit.h"
#include "driver/patch_reports.h"
#include "fuzz_fixture.h"
#include "kesto_version.h"
#include "patch/patch.h"
#include "toolkit/identity.h"
#include "wad/wad.h"

namespace {

// The dump of lump type `code` of map (ep, map) of `wad_file`, "" if none.
std::string dump(const std::string& wad_file, int ep, int map, int code)
{
    wad::Wad w;
    if (!w.open(wad_file).ok()) return "";
    const wad::Result<wad::Map> loaded = w.load(wad::MapId{ep, map}, code);
    if (!loaded) return "";
    std::FILE* f = std::tmpfile();
    patch::patchwrite(f, *loaded, code, kesto::kVersion, drv::ErrorStreamReport());
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

void put(const std::string& path, const std::string& text)
{
    if (!fuzzfix::put_file(path, text.data(), text.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string wads = out + "/wad_open", views = out + "/map_view",
                      pats = out + "/patch_apply", infos = out + "/umapinfo";
    for (const std::string& d : {out, wads, views, pats, infos}) ::mkdir(d.c_str(), 0755);

    con::set_version();
    try {
        for (const auto& [name, bytes] : fuzzfix::wad_seeds())
            for (const std::string& d : {wads, views})
                if (!fuzzfix::put_file(d + "/" + name, bytes.data(), bytes.size())) return 1;

        fixture::TempDir dir;
        const std::string target = dir.file("target.wad");
        const fixture::Bytes target_bytes = fuzzfix::patch_target_wad();
        fixture::write_file(target, target_bytes);
        for (int code = wad::MAPLUMP_THINGS; code <= wad::MAPLUMP_SECTS; ++code) {
            put(pats + "/e1m1-" + std::to_string(code) + ".pat", dump(target, 0, 0, code));
            put(pats + "/e2m3-" + std::to_string(code) + ".pat", dump(target, 1, 2, code));
        }
        put(pats + "/e4m1-all.pat", dump(target, 3, 0, wad::MAPLUMP_ALL));
        if (fixture::have_freedoom()) {
            const std::string real = fixture::copy_freedoom(dir);
            put(pats + "/freedoom-e1m2-things.pat", dump(real, 0, 1, wad::MAPLUMP_THINGS));
            put(pats + "/freedoom-e1m2-sectors.pat", dump(real, 0, 1, wad::MAPLUMP_SECTS));
        }
    } catch (const dos::ProgramExit& e) {
        std::fprintf(stderr, "the fixture could not be dumped (status %d)\n", e.status);
        return 1;
    }

    // Hand-made files for the reader's refusals and its edge cases.
    const char* const handmade[][2] = {
        {"example.pat", "0 0 1 0.11\n000 0400 fe00 090 0001 07\n001 0440 fe20 000 0bb9 0c\n%\n"},
        {"two-blocks.pat", "1 3 4 0.11\n002 ffff 7fff\n%\n1 3 4 0.11\n002 0010 0020\n%\n"},
        {"names.pat",
         "0 1 3 0.11\n001 0000 0000 STEP1 -@@@@@@@ ~A~B 001\n%\n0 1 8 0.11\n000 0000 0080 F~1 @ 0 0 0\n%\n"},
        {"absent-map.pat", "1 4 1 0.11\n000 0 0 0 1 7\n%\n0 0 1 0.11\n001 1 1 45 1 1\n%\n"},
        {"damaged-map.pat", "2 2 2 0.11\n000 0 1 1 0 0 0 ffff\n%\n"},
        {"bad-type.pat", "0 0 9 0.11\n%\n0 0 0 0.11\n000 1\n%\n"},
        {"bad-index.pat",
         "0 2 4 0.11\n-01 0 0\n%\n0 2 4 0.11\n006 0 0\n%\n0 2 4 0.11\n010 0 0\n%\n"},
        {"too-wide.pat", "0 2 4 0.11\n001 10000 0\n%\n0 2 1 0.11\n001 0 0 40000 1 1\n%\n"},
        {"short-record.pat", "0 2 2 0.11\n001 0 1 1\n%\n0 3 4 0.11\n001 0 0\n"},
        {"bad-header.pat", "0 zero 1 0.11\n000 0 0 0 1 7\n%\n0 0\n%\n"},
        {"long-name.pat", "0 4 3 0.11\n000 0 0 STARTAN33 - - 000\n%\n"},
    };
    for (const auto& file : handmade) put(pats + "/" + file[0], file[1]);

    // UMAPINFO texts: the layouts authors use, and some that are refused.
    const char* const umapinfos[][2] = {
        {"three-maps.txt",
         "// Episode one\r\nMAP MAP01\r\n{\r\n\tlevelname = \"Entryway\" // first\r\n"
         "\tintertext = \"One\",\r\n\t\t\"Two\"\r\n\tpartime = 30\r\n}\r\n\r\n"
         "/* middle */ map map02 {\r\n   next = \"MAP03\"\r\n}\r\n"
         "MAP MAP03 { levelname = \"End\" bossaction = 9, 23, 666 }\r\n"},
        {"episode.txt", "MAP E1M1\n{\n  episode = \"M_EPI1\", \"Knee-Deep\", \"k\"\n"
                        "  label = clear\n  nextsecret = \"E1M9\"\n}\n"},
        {"unclosed.txt", "MAP MAP01 {\n  author = \"x\"\n"},
        {"no-equals.txt", "MAP MAP01 { levelname \"x\" }"},
    };
    for (const auto& file : umapinfos) put(infos + "/" + file[0], file[1]);
    return 0;
}

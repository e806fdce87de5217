// The node builder: glbsp's library, called in this process.  It reads and
// writes WAD files, so the map goes to a small PWAD in a private temporary
// folder and the built lumps are read back from the one it writes, both
// through the checked file layer (a short write is a failure, not a map
// cut short); the folder goes with both before this returns, whatever
// happened.  glbsp keeps its state in globals, so builds
// never overlap (KESTO is single-threaded).

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileio/temporary_files.h"
#include "nodes/nodes.h"

#ifdef KESTO_HAVE_GLBSP
#include <glbsp.h>
#endif

namespace nodes {

namespace {

using Bytes = std::vector<std::byte>;

struct Lump {
    std::string name;
    Bytes bytes;
};

template <typename T>
Bytes bytes_of(const T* p, size_t n)
{
    // An empty table may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    Bytes out(n * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), p, out.size());
    return out;
}

Bytes pwad(const std::vector<Lump>& lumps)
{
    Bytes out(sizeof(wad::WadHeader));
    std::vector<wad::DirEntry> dir;
    for (const Lump& l : lumps) {
        wad::DirEntry e{};
        e.adr = static_cast<uint32_t>(out.size());
        e.size = static_cast<uint32_t>(l.bytes.size());
        std::memcpy(e.name, l.name.data(), std::min(l.name.size(), sizeof e.name));
        dir.push_back(e);
        out.insert(out.end(), l.bytes.begin(), l.bytes.end());
    }
    wad::WadHeader h{
        {'P', 'W', 'A', 'D'}, static_cast<uint32_t>(dir.size()), static_cast<uint32_t>(out.size())};
    std::memcpy(out.data(), &h, sizeof h);
    const auto* entries = reinterpret_cast<const std::byte*>(dir.data());
    out.insert(out.end(), entries, entries + dir.size() * sizeof(wad::DirEntry));
    return out;
}

// The lumps after `marker` in the WAD `file` holds, by name.
wad::Result<std::vector<Lump>> map_lumps_of(const Bytes& file, const std::string& marker)
{
    const auto bad = wad::Status::failure("the node builder wrote no readable map");
    wad::WadHeader h{};
    if (file.size() < sizeof h) return bad;
    std::memcpy(&h, file.data(), sizeof h);
    if (h.dir_offset > file.size() ||
        h.entry_count > (file.size() - h.dir_offset) / sizeof(wad::DirEntry))
        return bad;
    std::vector<Lump> out;
    bool in_map = false;
    for (uint32_t i = 0; i < h.entry_count; ++i) {
        wad::DirEntry e{};
        std::memcpy(&e, file.data() + h.dir_offset + i * sizeof e, sizeof e);
        const std::string name(e.name, strnlen(e.name, sizeof e.name));
        if (name == marker) {
            in_map = true;
            continue;
        }
        if (!in_map) continue;
        if (e.adr > file.size() || e.size > file.size() - e.adr) return bad;
        const auto* p = file.data() + e.adr;
        out.push_back({name, Bytes(p, p + e.size)});
    }
    if (!in_map) return bad;
    return out;
}

template <typename T>
std::vector<T> records_of(const Bytes& b)
{
    std::vector<T> out(b.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), b.data(), out.size() * sizeof(T));
    return out;
}

#ifdef KESTO_HAVE_GLBSP
// glbsp's fatal errors end its build: back to the call, with the text.
std::jmp_buf fatal_return;
char fatal_text[512];

void on_fatal(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(fatal_text, sizeof fatal_text, format, args);
    va_end(args);
    std::longjmp(fatal_return, 1);
}
void quiet_message(const char*, ...) {}
void no_ticker() {}
boolean_g no_display(displaytype_e)
{
    return FALSE;
}
void no_title(const char*) {}
void no_bar(int, int) {}
void no_bar_text(int, const char*) {}
void no_close() {}

const nodebuildfuncs_t kQuietFuncs = {on_fatal, quiet_message, no_ticker,   no_display, no_title,
                                      no_bar,   no_bar,        no_bar_text, no_close};

// glbsp frames its fatal texts for a console ("\nError: *** Couldn't find
// any Vertices ***\n"): the reason alone is kept, on one line, so that a
// batch mode says each map's outcome on one line of its own.
std::string trimmed(std::string s)
{
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    for (const std::string frame : {"Error:", "***"})
        for (size_t at; (at = s.find(frame)) != std::string::npos;) s.erase(at, frame.size());
    const auto blank = [](char c) { return c == ' ' || c == '.'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t first = 0;
    while (first < s.size() && s[first] == ' ') ++first;
    s.erase(0, first);
    for (size_t at; (at = s.find("  ")) != std::string::npos;) s.erase(at, 1);
    return s;
}

wad::Status run_glbsp(const std::string& in, const std::string& out)
{
    nodebuildinfo_t info = default_buildinfo;
    nodebuildcomms_t comms = default_buildcomms;
    // The library's own allocator makes these copies, and GlbspFree must release them.
    info.input_file = GlbspStrDup(in.c_str());
    info.output_file = GlbspStrDup(out.c_str());
    info.quiet = TRUE;
    info.no_progress = TRUE;
    info.force_normal = TRUE; // vanilla nodes, always rebuilt
    info.no_prune = TRUE;     // every linedef and sidedef stays, in its place
    info.load_all = TRUE;     // and every other lump as it was
    // Each return below goes through this, so both names are freed on success, on an error code
    // and after a jump. It holds info by reference and frees whatever the fields point to by then.
    const auto done = [&](wad::Status s) {
        GlbspFree(info.input_file);
        GlbspFree(info.output_file);
        return s;
    };
    if (GlbspCheckInfo(&info, &comms) != GLBSP_E_OK)
        return done(wad::Status::failure(trimmed(comms.message ? comms.message : "bad settings")));
    fatal_text[0] = '\0';
    // setjmp returns zero at first and 1 when on_fatal jumps back. info and done are set up before
    // it because a local changed between setjmp and the jump has no dependable value afterwards;
    // comms may change in the build, so this path reads fatal_text instead.
    if (setjmp(fatal_return)) return done(wad::Status::failure(trimmed(fatal_text)));
    if (GlbspBuildNodes(&info, &kQuietFuncs, &comms) != GLBSP_E_OK)
        return done(wad::Status::failure(trimmed(comms.message ? comms.message : "unknown error")));
    return done(wad::Status());
}
#endif

} // namespace

bool builder_available()
{
#ifdef KESTO_HAVE_GLBSP
    return true;
#else
    return false;
#endif
}

wad::Result<NodeLumps> build(const wad::Map& m, const std::string& tmpdir)
{
    const std::string failed = "the node builder failed: ";
    if (!builder_available())
        return wad::Status::failure("no node builder in this build of KESTO (glbsp's library)");
    const int own = own_vertex_count(m);
    const std::string marker = m.id.name();
    const std::vector<Lump> lumps = {
        {marker, {}},
        {"THINGS", m.things.bytes()},
        {"LINEDEFS", m.lines.bytes()},
        {"SIDEDEFS", m.sides.bytes()},
        {"VERTEXES", bytes_of(m.verts.data(), static_cast<size_t>(own))},
        {"SECTORS", m.sects.bytes()},
    };
    fileio::TemporaryFolder folder;
    if (wad::Status made = folder.create(fileio::temporary_folder(tmpdir), "kesto-nodes-"); !made)
        return wad::Status::failure(failed + "no temporary folder", made.kind());
    const std::string in = folder.file("map.wad"), out = folder.file("built.wad");
    if (wad::Status written = fileio::write_new_file(in, pwad(lumps)); !written)
        return wad::Status::failure(failed + "cannot write its input", written.kind());
#ifdef KESTO_HAVE_GLBSP
    if (wad::Status ran = run_glbsp(in, out); !ran) return ran.led_by(failed);
#endif
    wad::Result<Bytes> file = fileio::read_whole_file(out);
    if (!file)
        return wad::Status::failure(failed + "the node builder wrote no file",
                                    file.status().kind());
    wad::Result<std::vector<Lump>> built = map_lumps_of(*file, marker);
    if (!built) return built.status().led_by(failed);

    NodeLumps result;
    bool seen[6] = {};
    for (Lump& l : *built) {
        if (l.name == "VERTEXES")
            result.verts = records_of<wad::Vertex>(l.bytes), seen[0] = true;
        else if (l.name == "SEGS")
            result.segs = records_of<wad::Seg>(l.bytes), seen[1] = true;
        else if (l.name == "SSECTORS")
            result.ssects = records_of<wad::Subsector>(l.bytes), seen[2] = true;
        else if (l.name == "NODES")
            result.nodes = records_of<wad::Node>(l.bytes), seen[3] = true;
        else if (l.name == "REJECT")
            result.reject = std::move(l.bytes), seen[4] = true;
        else if (l.name == "BLOCKMAP")
            result.blockmap = std::move(l.bytes), seen[5] = true;
        // The segs name linedefs by number: those must be the map's own.
        else if (l.name == "LINEDEFS" && l.bytes != m.lines.bytes())
            return wad::Status::failure(failed + "it changed the map's linedefs");
    }
    for (bool s : seen)
        if (!s) return wad::Status::failure(failed + "a node lump is missing from what it wrote");
    // The map's own vertices must come back as they went in.
    if (result.verts.size() < static_cast<size_t>(own) ||
        std::memcmp(result.verts.data(), m.verts.data(),
                    static_cast<size_t>(own) * sizeof(wad::Vertex)) != 0)
        return wad::Status::failure(failed + "it changed the map's own vertices");
    return result;
}

} // namespace nodes

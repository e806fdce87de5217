// Loading, freeing and saving the lumps of the current map.  A lump is one
// block of bytes in waddat[code]; its records are used in place through the
// typed pointer, and it goes back to the file whole, at its own offset.
#include <cstdio>
#include <new>

#include "dos/program_exit.h"
#include "wad/mapdata.h"

namespace wad {

namespace {

// The typed pointer and count of a record lump, by code.
void set_typed(int code, std::byte* data, int count)
{
    switch (code) {
    case MAPLUMP_THINGS:
        things = reinterpret_cast<THING_TYPE*>(data);
        thingcnt = count;
        break;
    case MAPLUMP_LINES:
        lines = reinterpret_cast<LINED_TYPE*>(data);
        linecnt = count;
        break;
    case MAPLUMP_SIDES:
        sides = reinterpret_cast<SIDE_TYPE*>(data);
        sidecnt = count;
        break;
    case MAPLUMP_VERTS:
        verts = reinterpret_cast<VERT_TYPE*>(data);
        vertcnt = count;
        break;
    case MAPLUMP_SEGS:
        segs = reinterpret_cast<SEG_TYPE*>(data);
        segcnt = count;
        break;
    case MAPLUMP_SSECTS:
        ssects = reinterpret_cast<SSECT_TYPE*>(data);
        ssectcnt = count;
        break;
    case MAPLUMP_NODES:
        nodes = reinterpret_cast<NODE_TYPE*>(data);
        nodecnt = count;
        break;
    case MAPLUMP_SECTS:
        sects = reinterpret_cast<SECT_TYPE*>(data);
        sectcnt = count;
        break;
    default: break;
    }
}

void clear_typed(int code)
{
    switch (code) {
    case MAPLUMP_THINGS: things = nullptr; break;
    case MAPLUMP_LINES: lines = nullptr; break;
    case MAPLUMP_SIDES: sides = nullptr; break;
    case MAPLUMP_VERTS: verts = nullptr; break;
    case MAPLUMP_SEGS: segs = nullptr; break;
    case MAPLUMP_SSECTS: ssects = nullptr; break;
    case MAPLUMP_NODES: nodes = nullptr; break;
    case MAPLUMP_SECTS: sects = nullptr; break;
    default: break;
    }
}

// A lump buffer that cannot be had ends the program.
[[noreturn]] void no_memory_for(int code)
{
    std::printf("Far Malloc error for type: %d\n", code);
    std::fflush(stdout);
    dos::exit_program(1);
}

void release(std::vector<std::byte>& buffer)
{
    std::vector<std::byte>().swap(buffer);
}

std::string lump_label(int code)
{
    char name[48];
    std::snprintf(name, sizeof name, "%s of E%dM%d: ", kLumpName[code], ep + 1, map + 1);
    return name;
}

std::string load_one(int code)
{
    const DM_PTR& entry = mapstuff[current_slot()][code];
    std::vector<std::byte> buffer;
    try {
        buffer.resize(entry.cnt);
    } catch (const std::bad_alloc&) {
        no_memory_for(code);
    }
    std::string err = fwad.read_at(entry.adr, buffer.data(), buffer.size());
    if (!err.empty()) return lump_label(code) + err;
    waddat[code] = std::move(buffer);
    if (code <= MAPLUMP_SECTS) {
        int count = static_cast<int>(entry.cnt / static_cast<uint32_t>(kRecordSize[code]));
        set_typed(code, waddat[code].data(), count);
    }
    return "";
}

// Why the loaded lump `code` cannot be written over the current map's
// entry, or "".
std::string unwritable(int code)
{
    if (read_only) return read_only_message();
    if (!current_map_present()) return absent_map_message();
    if (waddat[code].size() != mapstuff[current_slot()][code].cnt)
        return lump_label(code) + "not loaded, nothing was saved";
    return "";
}

} // namespace

std::string wadread(int code)
{
    if (code < 0 || code > MAPLUMP_ALL)
        return "there is no map lump of type " + std::to_string(code);
    if (!current_map_present()) return absent_map_message();
    if (code == MAPLUMP_MARKER) {
        // The marker has no data; loading it is a request for 0 bytes.
        no_memory_for(code);
    }
    if (code != MAPLUMP_ALL) return load_one(code);
    for (int c = MAPLUMP_THINGS; c <= MAPLUMP_SECTS; ++c) {
        std::string err = load_one(c);
        if (!err.empty()) {
            freetype(MAPLUMP_ALL);
            return err;
        }
    }
    return "";
}

void freetype(int code)
{
    if (code >= MAPLUMP_THINGS && code <= MAPLUMP_BLOCKMAP) {
        release(waddat[code]);
        clear_typed(code);
    } else if (code == MAPLUMP_ALL) {
        for (int c = MAPLUMP_THINGS; c <= MAPLUMP_SECTS; ++c) freetype(c);
        std::vector<int>().swap(sideline);
        std::vector<int>().swap(sectline);
        std::vector<int>().swap(linelist);
    }
}

void freemapmem()
{
    freetype(MAPLUMP_ALL);
}

std::string write_lump(int code)
{
    if (code < MAPLUMP_THINGS || code > MAPLUMP_BLOCKMAP)
        return "there is no map lump of type " + std::to_string(code);
    std::string why = unwritable(code);
    if (!why.empty()) return why;
    const DM_PTR& entry = mapstuff[current_slot()][code];
    std::string err = fwad.write_at(entry.adr, waddat[code].data(), entry.cnt);
    return err.empty() ? "" : lump_label(code) + err;
}

std::string save_wad()
{
    // The marker has no bytes and the block map is never written back.
    if (read_only) return read_only_message();
    if (!current_map_present()) return absent_map_message();
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_REJECT; ++code) {
        if (!edited[code]) continue;
        std::string why = unwritable(code);
        if (!why.empty()) return why;
    }
    for (int code = MAPLUMP_THINGS; code <= MAPLUMP_REJECT; ++code) {
        if (!edited[code]) continue;
        std::string err = write_lump(code);
        if (!err.empty()) return err;
    }
    return "";
}

} // namespace wad

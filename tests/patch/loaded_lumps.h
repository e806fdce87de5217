// Test helpers for the patch writer and reader: records put in memory as if
// a load had filled them, and a dump captured as text.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kesto_version.h"
#include "patch/patch.h"
#include "wad/map.h"

namespace patch_test {

// The map the writer and reader tests work on, as if a load had filled it.
inline wad::Map& loaded_map()
{
    static wad::Map m;
    return m;
}

// Makes `bytes` the loaded lump of record type `code` (1-8), with the count
// a load would give it.
inline void put_lump(int code, std::vector<std::byte> bytes)
{
    loaded_map().set_lump(code, std::move(bytes));
}

template <typename T>
void put_records(int code, const std::vector<T>& recs, size_t trailing_bytes = 0)
{
    std::vector<std::byte> bytes(recs.size() * sizeof(T) + trailing_bytes, std::byte{0x5a});
    if (!recs.empty()) std::memcpy(bytes.data(), recs.data(), recs.size() * sizeof(T));
    put_lump(code, std::move(bytes));
}

// The batch run's sink: each message a line on the error stream.
class ErrorLines : public patch::Reporter {
public:
    void say(const std::string& text) const override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void refused(const std::string& text) const override { say(text); }
    void refused_type() const override { say("Type Not Valid (or not supported)"); }
};

// What patchwrite() of `m` appends to a stream holding `before`.
inline std::string dump(int dtype, const std::string& before = "", const wad::Map& m = loaded_map(),
                        const patch::Reporter& report = ErrorLines())
{
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* fp = open_memstream(&buf, &len);
    std::fwrite(before.data(), 1, before.size(), fp);
    patch::patchwrite(fp, m, dtype, kesto::kVersion, report);
    std::fclose(fp);
    std::string text(buf, len);
    std::free(buf);
    return text;
}

inline void name8(char (&field)[8], const char* bytes, size_t n)
{
    std::memset(field, 0, 8);
    std::memcpy(field, bytes, n);
}

} // namespace patch_test

// Fuzz target: the fuzz input is the text of a UMAPINFO lump.  It is read;
// a text that is refused must say on which line.  A text that is read is
// edited as the properties page edits it, a value set and then removed in
// each of its first maps and in a map it lacks, and each edited text must
// read again, give back the value set, and keep every other map's entry
// byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "umapinfo/properties.h"
#include "umapinfo/umapinfo.h"

namespace {

[[noreturn]] void property_failed(const char* what)
{
    std::fprintf(stderr, "PROPERTY FAILED: %s\n", what);
    std::abort();
}

std::string entry_text(const umi::Document& doc, size_t i)
{
    const umi::MapEntry& m = doc.maps[i];
    return doc.text.substr(m.whole.begin, m.whole.end - m.whole.begin);
}

// The index of the entry with_value edits for `name`: the last of that name.
size_t edited_index(const umi::Document& doc, const std::string& name)
{
    for (size_t i = doc.maps.size(); i-- > 0;)
        if (&doc.maps[i] == doc.find(name)) return i;
    return doc.maps.size();
}

void edit_and_check(const umi::Document& doc, const std::string& map, const char* key,
                    const std::optional<umi::Value>& value)
{
    const umi::Parsed again = umi::parse(umi::with_value(doc, map, key, value));
    if (!again.ok()) property_failed("an edited text no longer reads");
    const umi::Document& edited = *again.document;
    const size_t at = edited_index(doc, map);
    const bool added = at == doc.maps.size();
    if (added && value && edited.maps.size() != doc.maps.size() + 1)
        property_failed("a map's new entry is not one entry more");
    if (!added && edited.maps.size() != doc.maps.size())
        property_failed("an edit changed the count of map entries");
    for (size_t i = 0; i < doc.maps.size(); ++i)
        if (i != at && entry_text(edited, i) != entry_text(doc, i))
            property_failed("an edit changed another map's entry");
    const std::string read = umi::value_of(edited, map, key);
    if (value && read != value->text) property_failed("the value set does not read back");
    if (!value && !read.empty()) property_failed("a removed key still reads");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const umi::Parsed read = umi::parse(text);
    if (!read.ok()) {
        if (read.error.rfind("line ", 0) != 0) property_failed("a refusal names no line");
        return 0;
    }
    const umi::Document& doc = *read.document;
    if (doc.text != text) property_failed("the document does not hold the text");
    std::vector<std::string> maps;
    for (size_t i = 0; i < doc.maps.size() && i < 3; ++i) maps.push_back(doc.maps[i].name);
    maps.push_back("MAP99");
    const umi::Value name{umi::Value::Kind::String, "Fuzzed \"name\""};
    const umi::Value par{umi::Value::Kind::Number, "90"};
    for (const std::string& map : maps) {
        edit_and_check(doc, map, "levelname", name);
        edit_and_check(doc, map, "partime", par);
        edit_and_check(doc, map, "levelname", std::nullopt);
    }
    return 0;
}

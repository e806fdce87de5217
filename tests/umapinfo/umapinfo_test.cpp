// UMAPINFO read and edited in its own text: an edit changes the bytes of
// the value it sets and nothing else; a text that is not UMAPINFO is
// refused with its line, never half read.
#include <gtest/gtest.h>

#include <string>

#include "umapinfo/properties.h"
#include "umapinfo/umapinfo.h"

namespace {

// Three maps as an author might lay them out: comments of both kinds,
// keys the page does not edit, odd spacing and a one-line entry.
const std::string kThreeMaps = "// Episode one\r\n"
                               "MAP MAP01\r\n"
                               "{\r\n"
                               "\tlevelname = \"Entryway\" // the first\r\n"
                               "\tlabel = clear\r\n"
                               "\tintertext = \"One\",\r\n"
                               "\t\t\"Two\"\r\n"
                               "\tpartime = 30\r\n"
                               "}\r\n"
                               "\r\n"
                               "/* the middle map */ map map02 {\r\n"
                               "   LevelName = \"Under\\\"ground\"\r\n"
                               "   next = \"MAP03\"\r\n"
                               "}\r\n"
                               "MAP MAP03 { levelname = \"End\" bossaction = 9, 23, 666 }\r\n";

// Gives the source text of a map's entry, cut from doc.text by the half-open range in whole, which
// runs from the MAP keyword through the closing brace. An absent map gives an empty string, so a
// comparison with real text fails instead of reading through null.
std::string entry_text(const umi::Document& doc, const char* map)
{
    const umi::MapEntry* m = doc.find(map);
    return m ? doc.text.substr(m->whole.begin, m->whole.end - m->whole.begin) : "";
}

umi::Document parsed(const std::string& text)
{
    umi::Parsed p = umi::parse(text);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so work only
    // in void functions. A failed parse is reported with its text, and the caller goes on with an
    // empty document.
    EXPECT_TRUE(p.ok()) << p.error << "\n" << text;
    return p.ok() ? *p.document : umi::Document{};
}

TEST(Umapinfo, ReadsEntriesAsTheEnginesMatchThem)
{
    const umi::Document doc = parsed(kThreeMaps);
    ASSERT_EQ(doc.maps.size(), 3u);
    // Map names and keys match whatever their case: this reads LevelName from "map map02". The
    // backslash before the quote belongs to the text, not to the value.
    EXPECT_EQ(umi::value_of(doc, "map02", "levelname"), "Under\"ground");
    EXPECT_EQ(umi::value_of(doc, "MAP01", "partime"), "30");
    // The comma after "One" carries the value over the line break, so "Two" is the second element
    // of the same list.
    EXPECT_EQ(doc.find("MAP01")->find("intertext")->list.size(), 2u);
    EXPECT_EQ(doc.find("MAP03")->find("bossaction")->list.size(), 3u);
    EXPECT_EQ(umi::value_of(doc, "MAP04", "levelname"), "");
    // Of two entries of a map, and of two keys in one entry, the last counts.
    const umi::Document twice = parsed("MAP E1M1 { music = \"A\" music = \"B\" }\n"
                                       "MAP E1M1 { author = \"C\" }");
    EXPECT_EQ(umi::value_of(twice, "E1M1", "author"), "C");
    // The last entry counts as a whole and is not merged with the earlier one: it has no music, so
    // the "B" of the first entry does not show through.
    EXPECT_EQ(umi::value_of(twice, "E1M1", "music"), "");
    EXPECT_EQ(twice.maps[0].find("music")->list.front().text, "B");
}

// Every edit of one map leaves the other maps' entries, the comments and
// the line ends as they were, byte for byte.
TEST(Umapinfo, AnEditKeepsTheUntouchedMapsByteForByte)
{
    // Every case starts from this one document; with_value returns a new text, so no edit builds
    // on the one before.
    const umi::Document doc = parsed(kThreeMaps);
    const struct {
        const char* key;
        std::optional<umi::Value> value;
        const char* map02; // MAP02's entry after the edit
    } cases[] = {
        {"levelname", umi::Value{umi::Value::Kind::String, "Hall"},
         "map map02 {\r\n   LevelName = \"Hall\"\r\n   next = \"MAP03\"\r\n}"},
        {"partime", umi::Value{umi::Value::Kind::Number, "90"},
         "map map02 {\r\n   LevelName = \"Under\\\"ground\"\r\n   next = \"MAP03\"\r\n"
         "   partime = 90\r\n}"},
        {"next", std::nullopt, "map map02 {\r\n   LevelName = \"Under\\\"ground\"\r\n}"},
        {"LEVELNAME", std::nullopt, "map map02 {\r\n   next = \"MAP03\"\r\n}"},
        {"author", std::nullopt, // absent: nothing to remove
         "map map02 {\r\n   LevelName = \"Under\\\"ground\"\r\n   next = \"MAP03\"\r\n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Parsing the result again proves that the edit left valid UMAPINFO and gives fresh
        // offsets for the comparisons below.
        const umi::Document edited = parsed(umi::with_value(doc, "MAP02", c.key, c.value));
        EXPECT_EQ(entry_text(edited, "MAP02"), c.map02);
        EXPECT_EQ(entry_text(edited, "MAP01"), entry_text(doc, "MAP01"));
        EXPECT_EQ(entry_text(edited, "MAP03"), entry_text(doc, "MAP03"));
        // The entry begins at its map keyword, so the text before it takes in the comment on the
        // same line as well as MAP01.
        const size_t map02 = doc.find("MAP02")->whole.begin;
        EXPECT_EQ(edited.text.substr(0, map02), doc.text.substr(0, map02)) << "before MAP02";
        const size_t after = doc.find("MAP02")->whole.end;
        // An edit can change the entry's length, so each text is cut at its own end of MAP02
        // before the rests are compared.
        EXPECT_EQ(edited.text.substr(edited.find("MAP02")->whole.end), doc.text.substr(after));
    }
    // A one-line entry grows on its line; a map without one is added at
    // the end, in the text's line ends.
    const umi::Value sky{umi::Value::Kind::String, "SKY3"};
    EXPECT_EQ(entry_text(parsed(umi::with_value(doc, "MAP03", "skytexture", sky)), "MAP03"),
              "MAP MAP03 { levelname = \"End\" bossaction = 9, 23, 666 skytexture = \"SKY3\" }");
    // Without the added space the old value and the new key would run together as
    // "clearskytexture".
    EXPECT_EQ(umi::with_value(parsed("MAP E1M1 {label = clear}"), "E1M1", "skytexture", sky),
              "MAP E1M1 {label = clear skytexture = \"SKY3\" }")
        << "kept apart from a word against the brace";
    const std::string added = umi::with_value(doc, "MAP07", "skytexture", sky);
    // kThreeMaps already ends its last line, so the added line end leaves one blank line before
    // the new entry.
    EXPECT_EQ(added, kThreeMaps + "\r\nMAP MAP07\r\n{\r\n    skytexture = \"SKY3\"\r\n}\r\n");
    // An empty text has no line ends to copy and nothing to be set apart from: plain newlines are
    // used and no blank line comes first.
    EXPECT_EQ(umi::with_value(parsed(""), "E1M1", "author", sky),
              "MAP E1M1\n{\n    author = \"SKY3\"\n}\n");
    // A new key takes the indentation of the map's last one.
    const umi::Document tabbed = parsed(umi::with_value(doc, "MAP01", "author", sky));
    EXPECT_NE(entry_text(tabbed, "MAP01").find("\tpartime = 30\r\n\tauthor = \"SKY3\"\r\n}"),
              std::string::npos);
}

TEST(Umapinfo, RefusesWhatIsNotUmapinfoWithItsLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"levelname = \"x\"", "line 1: expected MAP, found 'levelname'"},
        {"MAP {", "line 1: expected a map name after MAP, found '{'"},
        {"MAP MAP01\nlevelname", "line 2: expected '{' after MAP MAP01, found 'levelname'"},
        {"MAP MAP01 {\n levelname \"x\"\n}",
         "line 2: expected '=' after levelname, found a string"},
        {"MAP MAP01 {\n next =\n}", "line 3: expected a value for next, found '}'"},
        {"MAP MAP01 {\n intertext = \"a\",\n}",
         "line 3: expected a value for intertext, found '}'"},
        {"MAP MAP01 {\n author = \"x\"\n", "line 3: MAP MAP01 has no closing '}'"},
        {"MAP MAP01 { author = \"x }", "line 1: a string has no closing quote"},
        {"MAP MAP01 { /* author }", "line 1: a comment has no closing */"},
        {"MAP MAP01 {\n\n partime = 3 # }", "line 3: unexpected '#'"},
        {"MAP MAP01 { = 3 }", "line 1: expected a key or '}' in MAP MAP01, found '='"},
        {"MAP MAP01 { { } }", "line 1: expected a key or '}' in MAP MAP01, found '{'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const umi::Parsed p = umi::parse(c.text);
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.error, c.error);
    }
    // The length is given because the literal holds a zero byte: 11 characters, the zero and the
    // brace make 13. Taken as a plain C string it would end before the zero, and another error
    // would come up.
    EXPECT_EQ(umi::parse(std::string_view("MAP MAP01 {\0}", 13)).error,
              "line 1: unexpected byte 0x00");
    EXPECT_TRUE(umi::parse("").ok());
    // The three leading bytes are the UTF-8 byte order mark, which is accepted before the first
    // token.
    EXPECT_TRUE(umi::parse("\xEF\xBB\xBF// nothing but a comment\n").ok());
}

TEST(Umapinfo, TypedValuesAreCheckedForTheirField)
{
    // The return type is spelled out so that the lambda hands back the table's own element; a
    // deduced type would copy it.
    const auto field = [](const char* key) -> const umi::Field& {
        for (const umi::Field& f : umi::kMapFields)
            if (std::string(f.key) == key) return f;
        return umi::kMapFields[0];
    };
    // The cases lie on both sides of the limits: D_RUNNIN with eight characters passes and
    // D_RUNNIN2 with nine does not. Accepted input is also normalised, names to capitals and 0090
    // to 90.
    const struct {
        const char* key;
        const char* typed;
        const char* written; // "" for refused
    } cases[] = {
        {"levelname", "Hall of Mirrors", "\"Hall of Mirrors\""},
        {"levelname", "The \"Hall\"", ""},
        {"author", "a\\b", ""},
        {"levelname", "tab\there", ""},
        {"music", "d_runnin", "\"D_RUNNIN\""},
        {"music", "D_RUNNIN2", ""},
        {"skytexture", "SKY 1", ""},
        {"partime", "0090", "90"},
        {"partime", "-5", ""},
        {"partime", "1.5", ""},
        {"next", "map02", "\"MAP02\""},
        {"next", "E1M10", ""},
        {"nextsecret", "MAP00", ""},
        {"nextsecret", "e2m9", "\"E2M9\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        const umi::Checked got = umi::checked(field(c.key), c.typed);
        if (std::string(c.written).empty()) {
            EXPECT_FALSE(got.value);
            // A refusal has to name the field by its label, so that the message makes sense
            // without the key.
            EXPECT_NE(got.refusal.find(field(c.key).label), std::string::npos) << got.refusal;
        } else {
            // ASSERT stops the test here, since the next line dereferences the value.
            ASSERT_TRUE(got.value);
            EXPECT_EQ(umi::written(*got.value), c.written);
        }
    }
}

} // namespace

// Boom's generalized types are bit fields above a base number for each
// class; the page steps one field at a time and keeps the others, so that
// every number it shows is one the engines read.  The fields' words are
// short, for the narrow panel; the number's full words follow below them
// (cat::generalized_name).
#include "mapview/generalized_page.h"

#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/generalized.h"
#include "mapview/menu.h"
#include "mapview/panel.h"
#include "mapview/wrapped_rows.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

// A field is `bits` wide and starts `shift` bits up in the number once the class's base is
// subtracted. Its value indexes words directly, so a field needs 2^bits words: 3 bits use all
// eight, and narrower fields leave the tail null.
struct GenField {
    const char* label;
    int shift, bits;
    const char* words[8];
};

// A class owns the numbers from base up to, but not including, base + size. Its fields together
// fill exactly the bits that size spans, without overlap, so no combination of values leaves the
// class. The order of fields is the order of the page's rows. The highest number, 0x7FFF, still
// fits the signed 16-bit special it is stored in.
struct GenClass {
    const char* name;
    int base, size;
    std::vector<GenField> fields;
};

const GenField kTrigger{"Trigger", 0, 3, {"W1", "WR", "S1", "SR", "G1", "GR", "D1", "DR"}};
const GenField kSpeed{"Speed", 3, 2, {"slow", "normal", "fast", "turbo"}};
const GenField kMonsters5{"Monsters", 5, 1, {"no", "yes"}};

// Floors and ceilings: the model bit lets monsters set off a mover that
// changes nothing, and else says where the new texture comes from.
constexpr int kModelField = 5;

const GenField kFloorTargets{"To",
                             7,
                             3,
                             {"high nb floor", "low nb floor", "next nb floor", "low nb ceiling",
                              "ceiling", "short lower tx", "by 24", "by 32"}};
const GenField kCeilingTargets{"To",
                               7,
                               3,
                               {"high nb ceiling", "low nb ceiling", "next nb ceiling",
                                "high nb floor", "floor", "short upper tx", "by 24", "by 32"}};

// Floors and ceilings share their layout; only the targets differ.
GenClass mover(const char* name, int base, const GenField& targets)
{
    // The seven fields cover bits 0 to 12, which makes the 0x2000 numbers of the class. They take
    // page rows 2 to 8, short of the set row at 10, so an added field has little room.
    return {name,
            base,
            0x2000,
            {kTrigger,
             kSpeed,
             {"Dir", 6, 1, {"down", "up"}},
             targets,
             {"Change", 10, 2, {"none", "tx, zero type", "texture", "tx and type"}},
             {"Model", kModelField, 1, {"line", "neighbour"}},
             {"Crush", 12, 1, {"no", "yes"}}}};
}

// The order here is the order in which clicks on the class row go round, and the first entry is
// the one class_of falls back on. Trigger and speed sit in the low five bits of every class, which
// generalized_stepped relies on when it changes class.
const std::vector<GenClass>& classes()
{
    static const std::vector<GenClass> all = {
        mover("floor", 0x6000, kFloorTargets),
        mover("ceiling", 0x4000, kCeilingTargets),
        {"door",
         0x3C00,
         0x400,
         {kTrigger,
          kSpeed,
          {"Kind", 5, 2, {"open wait close", "open stay", "close wait open", "close stay"}},
          {"Wait", 8, 2, {"1 s", "4 s", "9 s", "30 s"}},
          {"Monsters", 7, 1, {"no", "yes"}}}},
        {"locked door",
         0x3800,
         0x400,
         {kTrigger,
          kSpeed,
          {"Kind", 5, 1, {"open wait close", "open stay"}},
          {"Lock",
           6,
           3,
           {"any key", "red card", "blue card", "yellow card", "red skull", "blue skull",
            "yellow skull", "all keys"}},
          {"Skull", 9, 1, {"as its card", "its own"}}}},
        {"lift",
         0x3400,
         0x400,
         {kTrigger,
          kSpeed,
          {"To", 8, 2, {"low nb floor", "next nb floor", "low nb ceiling", "perpetual"}},
          {"Wait", 6, 2, {"1 s", "3 s", "5 s", "10 s"}},
          kMonsters5}},
        {"stairs",
         0x3000,
         0x400,
         {kTrigger,
          kSpeed,
          {"Dir", 8, 1, {"down", "up"}},
          {"Step", 6, 2, {"4", "8", "16", "24"}},
          kMonsters5,
          {"Ignore tx", 9, 1, {"no", "yes"}}}},
        {"crusher", 0x2F80, 0x80, {kTrigger, kSpeed, kMonsters5, {"Silent", 6, 1, {"no", "yes"}}}},
    };
    return all;
}

size_t class_of(int number)
{
    const std::vector<GenClass>& all = classes();
    for (size_t i = 0; i < all.size(); ++i)
        if (number >= all[i].base && number < all[i].base + all[i].size) return i;
    // A number in no class is treated as a floor, so its field values mean nothing;
    // generalized_stepped replaces such a number before it gets here.
    return 0;
}

int value_of(int number, const GenField& f)
{
    // For 0x6050 the offset from the floor base is 0x50; shifted by 3 and masked with 3 it gives
    // 2, the speed "fast".
    return ((number - classes()[class_of(number)].base) >> f.shift) & ((1 << f.bits) - 1);
}

// The model field's label and words, which follow the change field.
std::string field_row(int number, const GenField& f)
{
    // The change field is read straight from the number, which works for floors and ceilings
    // because their bases have bits 10 and 11 clear. In other classes these bits mean something
    // else, and the label test below keeps them out: doors and lifts also have a field at shift 5.
    const bool changes_nothing = ((number >> 10) & 3) == 0;
    if (f.shift == kModelField && std::string(f.label) == "Model" && changes_nothing)
        return std::string("Monsters: ") + (value_of(number, f) ? "yes" : "no");
    return std::string(f.label) + ": " + f.words[value_of(number, f)];
}

} // namespace

int generalized_stepped(int number, int i)
{
    if (!cat::is_generalized(number)) number = kGeneralizedStart;
    const GenClass& c = classes()[class_of(number)];
    // The class row arrives as -1, being one row above the first field. Fields other than trigger
    // and speed go back to 0, since their bits have other meanings in the next class: 0x6051, a
    // fast WR floor going up, becomes 0x4011, a fast WR ceiling going down.
    if (i < 0) {
        const GenClass& next = classes()[(class_of(number) + 1) % classes().size()];
        return next.base + ((number - c.base) & 0x1F); // the trigger and speed kept
    }
    if (i >= static_cast<int>(c.fields.size())) return number;
    const GenField& f = c.fields[static_cast<size_t>(i)];
    const int mask = (1 << f.bits) - 1;
    // The mask wraps the last value to 0 instead of carrying into the next field: turbo speed is
    // 3, 3 + 1 is 4, and 4 & 3 is 0, so 0x6018 steps to 0x6000.
    const int stepped = (value_of(number, f) + 1) & mask;
    return c.base + (((number - c.base) & ~(mask << f.shift)) | (stepped << f.shift));
}

std::vector<std::string> generalized_field_rows(int number)
{
    // generalized_page_click takes the number of live rows from this list's size, so it must hold
    // one row per field, in field order.
    std::vector<std::string> rows;
    for (const GenField& f : classes()[class_of(number)].fields)
        rows.push_back(field_row(number, f));
    return rows;
}

void print_generalized_page(const View& v)
{
    // Nothing is cleared here. Classes have from four to seven fields, so the caller clears the
    // panel first, or rows of a longer class would remain under a shorter one.
    const int n = v.generalized;
    tk::vp_printf(tk::kMenuVP, 0, 0, kNormal, "Generalized:");
    tk::vp_printf(tk::kMenuVP, kGenClassRow, 0, kNormal, "Class: %s", classes()[class_of(n)].name);
    const std::vector<std::string> rows = generalized_field_rows(n);
    for (size_t i = 0; i < rows.size(); ++i)
        tk::vp_printf(tk::kMenuVP, kGenFirstFieldRow + static_cast<int>(i), 0, kNormal, "%s",
                      rows[i].c_str());
    char set[32];
    std::snprintf(set, sizeof set, "Set %d (0x%04X)", n, static_cast<unsigned>(n));
    tk::vp_printf(tk::kMenuVP, kGenSetRow, 0, kNormal, "%s", set);
    const std::vector<std::string> words =
        wrap_lines(cat::generalized_name(n), row_width(tk::kMenuVP), 0);
    // Words that would run past the panel's last row are dropped.
    for (size_t i = 0; i < words.size() && kGenWordsRow + static_cast<int>(i) < kMenuPanelRows; ++i)
        tk::vp_printf(tk::kMenuVP, kGenWordsRow + static_cast<int>(i), 0, kNormal, "%s",
                      words[i].c_str());
}

} // namespace mv

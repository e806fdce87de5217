// Textures: walls that need one and have none, and names the WAD does not
// define (the engine stops on a texture or flat it cannot find), each name
// said once a map with the number of records that use it.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "checks/groups.h"

namespace checks {

namespace {

bool none(const char (&name)[8])
{
    return name[0] == '-';
}

// As std::toupper in the "C" locale, which the program keeps.
unsigned char upper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// A name of 8 bytes as a number, up to its first NUL and in upper case, so
// that names are compared and remembered without making text of them.
uint64_t name_key(const char (&name)[8])
{
    uint64_t key = 0;
    for (size_t i = 0; i < sizeof name && name[i] != '\0'; ++i)
        key |= static_cast<uint64_t>(upper(static_cast<unsigned char>(name[i]))) << (8 * i);
    return key;
}

const uint64_t kSky = name_key("F_SKY1\0");

// Whether the WAD defines a name, each name looked up once a map.
class Known {
public:
    explicit Known(const std::unordered_set<std::string>& names) : names_(names) {}
    bool operator()(const char (&name)[8])
    {
        const auto [it, added] = known_.try_emplace(name_key(name), false);
        if (added) it->second = names_.count(name8(name)) != 0;
        return it->second;
    }

private:
    const std::unordered_set<std::string>& names_;
    std::unordered_map<uint64_t, bool> known_;
};

// The message is made only for a wall that lacks its texture.
template <typename What>
void need(Found& found, bool has, const char* code, int line, int side, const Place& at, What what)
{
    if (has) return;
    found.add(Severity::Warning, code, {{Kind::Linedef, line}, {Kind::Sidedef, side}}, at.x, at.y,
              what());
}

// The names a map uses that its WAD lacks, each with the first record that
// uses it and how many do, in the order first met.
class Missing {
public:
    void add(const std::string& name, int record)
    {
        const auto [it, added] = at_.try_emplace(name, names_.size());
        if (added) names_.push_back({name, record, 0, -1});
        Name& n = names_[it->second];
        if (n.last != record) ++n.records;
        n.last = record;
    }
    struct Name {
        std::string name;
        int first, records, last;
    };
    const std::vector<Name>& names() const { return names_; }

private:
    std::unordered_map<std::string, size_t> at_;
    std::vector<Name> names_;
};

// "flat \"_NOTHING\" is not defined in the WAD: on 14 sectors, the first 12"
std::string missing_message(const char* what, const Missing::Name& n, const char* records)
{
    std::string text = std::string(what) + " \"" + n.name + "\" is not defined in the WAD";
    if (n.records > 1)
        text += ": on " + std::to_string(n.records) + " " + records + ", the first " +
                std::to_string(n.first);
    return text;
}

} // namespace

void check_textures(const MapIndex& index, const Resources& names, Found& found,
                    std::vector<std::string>& skipped)
{
    const wad::Map& map = index.map;
    for (int l = 0; l < map.lines.count(); ++l) {
        const int front = index.side_of_line(l, 0), back = index.side_of_line(l, 1);
        if (front < 0) continue;
        const Place at = line_place(index, l);
        if (map.lines[l].side2_idx == wad::kNoIndex) {
            need(found, !none(map.sides[front].middle), "missing-middle", l, front, at,
                 [] { return std::string("a one-sided linedef without a middle texture"); });
            continue;
        }
        const int fs = index.sector_of_side(front), bs = index.sector_of_side(back);
        if (back < 0 || fs < 0 || bs < 0) continue;
        for (int which = 0; which < 2; ++which) {
            const int side = which == 0 ? front : back;
            const wad::Sector& own = map.sects[which == 0 ? fs : bs];
            const wad::Sector& other = map.sects[which == 0 ? bs : fs];
            const auto both_sky = [&] {
                return name_key(own.ceil_desc) == kSky && name_key(other.ceil_desc) == kSky;
            };
            const std::string facing = which == 0 ? "front" : "back";
            if (other.ceil_ht < own.ceil_ht && !both_sky())
                need(found, !none(map.sides[side].upper), "missing-upper", l, side, at, [&] {
                    return "the " + facing + " side needs an upper texture (the ceilings differ)";
                });
            if (other.floor_ht > own.floor_ht)
                need(found, !none(map.sides[side].lower), "missing-lower", l, side, at, [&] {
                    return "the " + facing + " side needs a lower texture (the floors differ)";
                });
        }
    }

    if (!names.textures_known) {
        skipped.push_back("texture names not checked: the WAD has no TEXTURE1 lump");
    } else {
        // Each sidedef shown at the first linedef that uses it.
        std::vector<int> user(static_cast<size_t>(map.sides.count()), -1);
        for (int l = map.lines.count() - 1; l >= 0; --l)
            for (int which = 0; which < 2; ++which)
                if (const int s = index.side_of_line(l, which); s >= 0)
                    user[static_cast<size_t>(s)] = l;
        Missing missing;
        Known known(names.textures);
        for (int s = 0; s < map.sides.count(); ++s) {
            const wad::Sidedef& side = map.sides[s];
            for (const auto* field : {&side.upper, &side.middle, &side.lower})
                if (!none(*field) && !known(*field)) missing.add(name8(*field), s);
        }
        for (const Missing::Name& n : missing.names()) {
            const int l = user[static_cast<size_t>(n.first)];
            std::vector<Object> objects{{Kind::Sidedef, n.first}};
            if (l >= 0) objects.push_back({Kind::Linedef, l});
            const Place at = l >= 0 ? line_place(index, l) : Place{};
            found.add(Severity::Error, "unknown-texture", std::move(objects), at.x, at.y,
                      missing_message("texture", n, "sidedefs"));
        }
    }
    if (!names.flats_known) {
        skipped.push_back("flat names not checked: the WAD has no F_START ... F_END flats");
    } else {
        Missing missing;
        Known known(names.flats);
        for (int s = 0; s < map.sects.count(); ++s) {
            const wad::Sector& sector = map.sects[s];
            for (const auto* field : {&sector.floor_desc, &sector.ceil_desc})
                if (!known(*field)) missing.add(name8(*field), s);
        }
        for (const Missing::Name& n : missing.names()) {
            const Place at = sector_place(index, n.first);
            found.add(Severity::Error, "unknown-flat", {{Kind::Sector, n.first}}, at.x, at.y,
                      missing_message("flat", n, "sectors"));
        }
    }
}

} // namespace checks

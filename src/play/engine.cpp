/*
 * Builds the command line that starts a game engine on a map, without starting it. find_engine
 * gives its first words, split from the first setting that isn't blank or else a program found in
 * the folders. play_arguments then adds the WADs, warp, skill and compatibility level. The
 * functions share no mutable state; only the search for programs looks at the file system.
 */
#include "play/engine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace play {

namespace {

constexpr const char* kGamesFolder = "/usr/games";

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool executable_file(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to a program counts. The regular-file test keeps out folders,
    // whose execute bit only means they can be entered.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool all_digits(std::string_view s)
{
    if (s.empty()) return false;
    for (const char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

Result<std::vector<std::string>> split_words(std::string_view line)
{
    // Quotes join onto the text beside them: run "a b"c '' gives three words, run, a bc and an
    // empty one.
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (is_blank(c)) {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
            continue;
        }
        // Set before the quotes are read, so that '' still makes a word though it adds no
        // character.
        in_word = true;
        if (c == '\\') {
            if (++i < line.size()) word += line[i];
        } else if (c == '\'') {
            const size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos) return Status::failure("a ' is not closed");
            word += line.substr(i + 1, close - i - 1);
            // Stops on the closing quote; the loop's own step moves past it.
            i = close;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) return Status::failure("a \" is not closed");
                if (line[i] == '"') break;
                // Between double quotes a backslash escapes only a quote or another backslash;
                // before anything else it stays in the word.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                word += line[i];
            }
        } else {
            word += c;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> search_folders(std::string_view path_var)
{
    std::vector<std::string> folders;
    for (size_t start = 0; !path_var.empty();) {
        const size_t colon = path_var.find(':', start);
        // Without another colon the length is still larger than what remains, and substr cuts it
        // at the end.
        const std::string_view folder = path_var.substr(start, colon - start);
        // An empty entry means the current folder: /bin::/opt gives /bin, . and /opt, then the
        // games folder.
        folders.emplace_back(folder.empty() ? "." : folder);
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    folders.emplace_back(kGamesFolder);
    return folders;
}

std::string find_program(const std::string& name, const std::vector<std::string>& folders)
{
    if (name.find('/') != std::string::npos) return executable_file(name) ? name : "";
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + name;
        if (executable_file(candidate)) return candidate;
    }
    return "";
}

Result<std::vector<std::string>> find_engine(const char* kesto_engine,
                                             const std::vector<std::string>& folders,
                                             std::string_view kept, Compatibility compatibility)
{
    // Listed by precedence. A setting that can't be split ends the search with an error instead of
    // falling through to the next.
    const struct {
        std::string_view line;
        const char* from;
    } lines[] = {{kesto_engine ? kesto_engine : "", "KESTO_ENGINE"}, {kept, "The engine setting"}};
    for (const auto& line : lines) {
        Result<std::vector<std::string>> words = split_words(line.line);
        if (!words)
            return Status::failure(std::string(line.from) + " cannot be read: " + words.error());
        // Blanks alone are as good as unset.
        if (!words->empty()) return words;
    }
    const auto& names = compatibility.complevel ? kBoomEngineNames : kEngineNames;
    // The order of names outranks that of folders: the first name in the last folder beats the
    // second name in the first.
    for (const char* name : names)
        if (std::string found = find_program(name, folders); !found.empty())
            return std::vector<std::string>{found};
    return Status::failure("No DOOM engine found: set KESTO_ENGINE to one");
}

std::vector<std::string> warp_of(std::string_view marker)
{
    // E1M3 gives 1 and 3, MAP07 gives 07 with its zero kept; other markers give nothing, and
    // play_arguments then leaves out -warp.
    if (marker.size() == 4 && (marker[0] == 'E' || marker[0] == 'e') &&
        (marker[2] == 'M' || marker[2] == 'm') && all_digits(marker.substr(1, 1)) &&
        all_digits(marker.substr(3, 1)))
        return {std::string(marker.substr(1, 1)), std::string(marker.substr(3, 1))};
    if (marker.size() == 5 && (marker.substr(0, 3) == "MAP" || marker.substr(0, 3) == "map") &&
        all_digits(marker.substr(3)))
        return {std::string(marker.substr(3))};
    return {};
}

std::vector<std::string> play_arguments(const std::vector<std::string>& engine,
                                        const std::string& iwad, const std::string& pwad,
                                        std::string_view marker, int skill,
                                        Compatibility compatibility)
{
    std::vector<std::string> args = engine;
    args.insert(args.end(), {"-iwad", iwad, "-file", pwad});
    if (const std::vector<std::string> warp = warp_of(marker); !warp.empty()) {
        args.emplace_back("-warp");
        args.insert(args.end(), warp.begin(), warp.end());
    }
    args.insert(args.end(), {"-skill", std::to_string(skill)});
    // Only the engine's first word is matched, and a level of 0 adds no option.
    if (compatibility.complevel && !engine.empty() && takes_complevel(engine.front()))
        args.insert(args.end(), {"-complevel", std::to_string(compatibility.complevel)});
    return args;
}

bool takes_complevel(std::string_view program)
{
    const size_t slash = program.rfind('/');
    const std::string_view name = slash == program.npos ? program : program.substr(slash + 1);
    // Matching by prefix lets a suffixed name such as /usr/games/woof-test count too.
    for (const std::string_view engine : {"dsda-doom", "prboom-plus", "woof"})
        if (name.starts_with(engine)) return true;
    return false;
}

} // namespace play

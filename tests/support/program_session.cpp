/*
 * Builds a null-terminated argv from the given arguments and runs the whole program on it through
 * Session::run.
 */
#include "support/program_session.h"

#include "driver/kesto.h"

namespace support {

RunResult run_program(Session& s, const std::vector<std::string>& args, bool capture)
{
    std::vector<std::string> words{"kesto"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into words, so it must not change after this loop.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    host::HostFactory factory = s.factory();
    return s.run(
        [&] { return drv::kesto_main(static_cast<int>(words.size()), argv.data(), factory); },
        capture, false);
}

} // namespace support

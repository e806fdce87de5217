// Start-up to the main menu: the whole interactive program on the headless
// host, from the command line to the first menu key, with Q pressed there
// (the farewell box goes to /dev/null).  It opens a copy of freedoom1.wad,
// builds the catalogue, makes the host, runs the graphics check and draws
// the menu once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "driver/kesto.h"
#include "host/headless/headless.h"
#include "pc/keymap.h"

namespace {

// Standard output sent to /dev/null while it lives.
class Silenced {
public:
    Silenced() : saved_(::dup(1))
    {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~Silenced()
    {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

private:
    int saved_;
};

void BM_StartupToMainMenu(benchmark::State& state)
{
    char pattern[] = "/tmp/kesto-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string dir = pattern, copy = dir + "/freedoom1.wad";
    std::error_code ec;
    std::filesystem::copy_file(KESTO_FREEDOOM_WAD, copy, ec);
    if (ec) {
        state.SkipWithError("freedoom1.wad is not available");
        std::filesystem::remove_all(dir);
        return;
    }
    std::string w = "-w";
    char* argv[] = {const_cast<char*>("kesto"), w.data(), const_cast<char*>(copy.c_str()), nullptr};

    // The first wait for a key is the main menu's: Q quits there.
    host::HostFactory make_host = [](pc::Machine& m, std::string&) {
        auto h = std::make_unique<host::HeadlessHost>(m);
        h->key(pc::scan::Q);
        return std::unique_ptr<host::Host>(std::move(h));
    };
    int status = 0;
    for (auto _ : state) {
        Silenced quiet;
        status = drv::kesto_main(3, argv, make_host);
    }
    std::filesystem::remove_all(dir);
    if (status != 0) state.SkipWithError("the program did not quit from the menu with status 0");
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

} // namespace

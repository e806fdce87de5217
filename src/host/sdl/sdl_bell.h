// The console bell through SDL audio: a short square-wave tone, as the PC
// speaker sounded it.  The audio device is opened at the first bell, not
// before: most sessions never ring, and opening a device can take a sound
// server's time.  Ringing only queues the tone; it never waits for it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace host::sdl {

inline constexpr int kBellHz = 800;
inline constexpr int kBellMs = 60;

// `ms` milliseconds of a square wave of `hz` at `rate` samples a second,
// signed 16-bit mono, starting on its high half.
std::vector<int16_t> square_wave(int rate, int hz, int ms, int16_t amplitude);

class Bell {
public:
    Bell() = default;
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;
    ~Bell();

    // Queues the tone.  False when there is no audio device to be had; the
    // first failure is remembered, so a silent machine is asked only once.
    bool ring();

    SDL_AudioDeviceID device() const { return device_; } // 0 until opened

private:
    bool open();

    enum class State { Unopened, Open, Failed };
    State state_ = State::Unopened;
    SDL_AudioDeviceID device_ = 0;
    std::vector<int16_t> tone_;
};

} // namespace host::sdl

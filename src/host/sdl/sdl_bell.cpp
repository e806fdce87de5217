#include "host/sdl/sdl_bell.h"

namespace host::sdl {

namespace {

constexpr int kRate = 44100;
// Loud enough to hear, well short of full scale: a speaker's click, not a
// blast through headphones.
constexpr int16_t kAmplitude = 4000;

} // namespace

std::vector<int16_t> square_wave(int rate, int hz, int ms, int16_t amplitude)
{
    const long count = static_cast<long>(rate) * ms / 1000;
    std::vector<int16_t> samples(static_cast<size_t>(count > 0 ? count : 0));
    // Sample i lies in half-period i * 2 * hz / rate; even halves are high.
    for (long i = 0; i < count; ++i) {
        const long half = i * 2 * hz / rate;
        samples[static_cast<size_t>(i)] =
            half % 2 == 0 ? amplitude : static_cast<int16_t>(-amplitude);
    }
    return samples;
}

Bell::~Bell()
{
    if (state_ != State::Open) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Bell::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    // No callback: the tone is queued, and SDL converts it to whatever the
    // device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    tone_ = square_wave(kRate, kBellHz, kBellMs, kAmplitude);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool Bell::ring()
{
    if (state_ == State::Unopened) state_ = open() ? State::Open : State::Failed;
    if (state_ != State::Open) return false;
    const auto bytes = static_cast<uint32_t>(tone_.size() * sizeof tone_[0]);
    // A key held down rings faster than the tone lasts: one tone waiting
    // behind the one sounding is enough, more would only ring on and on.
    if (SDL_GetQueuedAudioSize(device_) > bytes) return true;
    return SDL_QueueAudio(device_, tone_.data(), bytes) == 0;
}

} // namespace host::sdl

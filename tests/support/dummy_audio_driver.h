// Sound outputs open on SDL's dummy driver while one of these lives, whatever the environment says:
// for tests where only loading and decoding matter, so no sound card is needed.
#pragma once

#include <SDL.h>

class DummyAudioDriver {
 public:
  DummyAudioDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }
  ~DummyAudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
  DummyAudioDriver(const DummyAudioDriver&) = delete;
  DummyAudioDriver& operator=(const DummyAudioDriver&) = delete;
};

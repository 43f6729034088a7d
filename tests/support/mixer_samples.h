// Samples in the format the mixer opened (16-bit or float), as fractions of full scale, for tests
// that read what the mixer decoded or produced.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mixer_samples {

// The open mixer's sample format; 0 when no output is open.
inline Uint16 OpenFormat() {
  Uint16 format = 0;
  return Mix_QuerySpec(nullptr, &format, nullptr) != 0 ? format : Uint16{0};
}

// 16-bit samples are scaled as SDL scales them to float (by 1/32768), so either format gives the
// same value for the same sound. Any other format gives nothing.
inline std::vector<float> FromBytes(const Uint8* bytes, std::size_t length, Uint16 format) {
  std::vector<float> out;
  if (format == AUDIO_S16SYS) {
    out.resize(length / sizeof(std::int16_t));
    for (std::size_t i = 0; i < out.size(); ++i) {
      std::int16_t s = 0;
      std::memcpy(&s, bytes + i * sizeof s, sizeof s);
      out[i] = static_cast<float>(s) / 32768.0f;
    }
  } else if (format == AUDIO_F32SYS) {
    out.resize(length / sizeof(float));
    std::memcpy(out.data(), bytes, out.size() * sizeof(float));
  }
  return out;
}

// Back to 16 bits, the inverse of the scaling above: a 16-bit sound's samples come back exactly;
// what lies at or beyond full scale becomes -32768 or 32767.
inline std::int16_t ToSixteenBits(float sample) {
  const double scaled = std::round(static_cast<double>(sample) * 32768.0);
  if (scaled >= 32767.0) return 32767;
  if (scaled <= -32768.0) return -32768;
  return static_cast<std::int16_t>(scaled);
}

}  // namespace mixer_samples

// Synthesises the game's three sound effects and its background loop as 16-bit PCM WAV files.
//
// Usage: synth OUTPUT_DIR   writes good.wav, bad.wav, bomb.wav and back.wav (the loop, encoded to MP3 later).
// Everything is computed from fixed seeds, so the same program always writes the same files.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Renders sound as buffers of doubles at one shared sample rate and writes them out as WAV files.
// The effects sum decaying sines and filtered noise sample by sample, bend the result through
// tanh, fade the edges and scale the peak last. The loop goes another way: the note functions
// return short mono voices, Bus::Add mixes them into two full-length stereo buses, and AddEcho
// folds the lead bus into the rhythm bus. Noise comes from seeded generators passed by reference,
// so the order of the calls that draw from them is part of the sound.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

struct Stereo {
  Buffer left;
  Buffer right;
};

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Time(int sample) { return static_cast<double>(sample) / kRate; }

// Note 69 maps to 440 Hz and each 12 notes double the frequency, so 57 gives 220 Hz and 81 gives
// 880 Hz. Fractions of a note work too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Polynomial band-limited step: removes most of the aliasing of naive saw and pulse waves.
double PolyBlep(double phase, double step) {
  // Just after the wrap the correction rises from -1 to 0 over one sample step, and just before
  // it, in the branch below, from 0 to 1. Phase must lie in [0, 1), and step is the phase advance
  // per sample.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// The correction is subtracted because the saw jumps down at the wrap. At phase 0 this gives -1 -
// (-1) = 0, and just before 1 it gives 1 - 1 = 0, so the two sides meet.
double Saw(double phase, double step) { return 2.0 * phase - 1.0 - PolyBlep(phase, step); }

double Pulse(double phase, double step, double duty) {
  // Moves the falling edge to phase 0 so that PolyBlep can smooth it as well: with duty 0.3, phase
  // 0.3 becomes 1.0 and wraps to 0. The rising edge at phase 0 takes the correction with the
  // opposite sign.
  double shifted = phase + 1.0 - duty;
  shifted -= std::floor(shifted);
  return (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step);
}

// xorshift32: tiny, repeatable, and good enough for noise.
class Rng {
 public:
  // The seed must not be zero: shifts and exclusive-ors of zero give zero, and the generator would
  // stay there.
  explicit Rng(std::uint32_t seed) : state_(seed) {}
  double Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state is a non-zero 32-bit value, so dividing by 2^32 gives a result above 0 and below
    // 1, and Noise stays strictly between -1 and 1.
    return static_cast<double>(state_) / 4294967296.0;
  }
  double Noise() { return 2.0 * Uniform() - 1.0; }

 private:
  std::uint32_t state_;
};

// Second-order filter with the usual cookbook coefficients.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q) { return Make(hz, q, Kind::kLow); }
  static Biquad HighPass(double hz, double q) { return Make(hz, q, Kind::kHigh); }
  static Biquad BandPass(double hz, double q) { return Make(hz, q, Kind::kBand); }

  // Retunes a low-pass in place, keeping its state, for sweeps.
  void TuneLowPass(double hz, double q) {
    // Copies the five coefficients one by one. Assigning the whole object would also reset the
    // past inputs and outputs to zero and put a click into the sweep.
    Biquad tuned = Make(hz, q, Kind::kLow);
    b0_ = tuned.b0_;
    b1_ = tuned.b1_;
    b2_ = tuned.b2_;
    a1_ = tuned.a1_;
    a2_ = tuned.a2_;
  }

  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older sample moves on before the newer one is overwritten; in the other order both slots
    // would hold the same value.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  enum class Kind { kLow, kHigh, kBand };

  static Biquad Make(double hz, double q, Kind kind) {
    // The frequency is capped at 0.45 of the sample rate, 19845 Hz, which keeps w below pi and the
    // sine positive. With q above zero, alpha is then positive and a0 is greater than 1.
    const double w = kTwoPi * std::min(hz, 0.45 * kRate) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad f;
    switch (kind) {
      case Kind::kLow:
        // Every coefficient is divided by a0 here, so Process needs no division. The low-pass
        // passes a constant input at gain 1, and the band-pass has gain 1 at its centre frequency.
        f.b0_ = f.b2_ = (1.0 - c) / 2.0 / a0;
        f.b1_ = (1.0 - c) / a0;
        break;
      case Kind::kHigh:
        f.b0_ = f.b2_ = (1.0 + c) / 2.0 / a0;
        f.b1_ = -(1.0 + c) / a0;
        break;
      case Kind::kBand:
        f.b0_ = alpha / a0;
        f.b1_ = 0.0;
        f.b2_ = -alpha / a0;
        break;
    }
    f.a1_ = -2.0 * c / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
  }

  // Past inputs and outputs start at zero, so a new filter starts from silence. Each signal needs
  // its own Biquad, because Process advances this history.
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// ---- shaping and writing ----

double Peak(const std::vector<const Buffer*>& channels) {
  double peak = 0.0;
  for (const Buffer* channel : channels) {
    for (double s : *channel) peak = std::max(peak, std::fabs(s));
  }
  return peak;
}

void Normalise(const std::vector<Buffer*>& channels, double peakDb) {
  // A vector of Buffer* does not convert to a vector of const Buffer*, so the pointers are copied
  // for Peak.
  std::vector<const Buffer*> view(channels.begin(), channels.end());
  const double peak = Peak(view);
  if (peak <= 0.0) return;
  // One gain, taken from the loudest sample of all the channels, keeps the stereo balance. For
  // example, -12 dB puts that sample at about 0.251. Silent input has returned already, which
  // avoids a division by zero.
  const double gain = DbToGain(peakDb) / peak;
  for (Buffer* channel : channels) {
    for (double& s : *channel) s *= gain;
  }
}

// Soft saturation: rounds off the first transient so the body of an effect can be louder.
void Saturate(Buffer& b, double drive) {
  const double peak = Peak({&b});
  if (peak <= 0.0) return;
  // Dividing by the peak makes the curve independent of the input level, and dividing by
  // tanh(drive) brings the peak out at 1. With drive 3, a sample at half the peak comes out at
  // about 0.91. Drive must not be zero.
  for (double& s : b) s = std::tanh(drive * s / peak) / std::tanh(drive);
}

// Raised-cosine ramps so no effect starts or stops with a step.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
  // Both ramps are cut to the buffer's length, so a short voice cannot be indexed out of range.
  // Each ramp is 0 at its outer sample, and a ramp of zero samples skips its loop and the division
  // in it.
  const int in = std::min<int>(Samples(inSeconds), static_cast<int>(b.size()));
  const int out = std::min<int>(Samples(outSeconds), static_cast<int>(b.size()));
  for (int i = 0; i < in; ++i) b[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
  for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

bool WriteWav(const std::string& path, const std::vector<const Buffer*>& channels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
    return false;
  }
  const auto channelCount = static_cast<std::uint16_t>(channels.size());
  // The first channel sets the frame count for all of them, so the list must not be empty and its
  // buffers must have equal lengths.
  const auto frames = static_cast<std::uint32_t>(channels.front()->size());
  const std::uint32_t dataBytes = frames * channelCount * 2u;
  // Bytes are written lowest first by shifting, as WAV requires, so the output does not depend on
  // the machine's byte order.
  auto put32 = [file](std::uint32_t v) {
    const std::array<unsigned char, 4> b{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                         static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b.data(), 1, 4, file);
  };
  auto put16 = [file](std::uint16_t v) {
    const std::array<unsigned char, 2> b{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b.data(), 1, 2, file);
  };
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size leaves out its own 8-byte prefix: the header is 44 bytes, and 44 - 8 = 36.
  put32(36u + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  put32(16u);
  put16(1u);  // PCM
  put16(channelCount);
  put32(kRate);
  put32(kRate * channelCount * 2u);
  put16(static_cast<std::uint16_t>(channelCount * 2u));
  put16(16u);
  std::fwrite("data", 1, 4, file);
  put32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (const Buffer* channel : channels) {
      // Clamping keeps the rounded value within -32767 to 32767, so the cast to 16 bits cannot
      // overflow. Channels are interleaved within each frame, left before right for stereo.
      const double s = std::clamp((*channel)[i], -1.0, 1.0);
      put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0))));
    }
  }
  const bool ok = std::fclose(file) == 0;
  std::printf("synth: %s, %u frames, %u channel(s)\n", path.c_str(), frames, channelCount);
  return ok;
}

// ---- the ball hit: a short, punchy knock ----

Buffer BallHit() {
  Rng rng(0x600dU);
  Buffer out(static_cast<std::size_t>(Samples(0.24)));
  Biquad knockBand = Biquad::BandPass(2600.0, 1.2);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    // The pitch falls from 262 Hz towards 72 Hz, so the phase is accumulated. Multiplying the
    // current frequency by t would bend the pitch wrongly.
    phase += kTwoPi * (72.0 + 190.0 * std::exp(-t / 0.016)) / kRate;  // thump that drops in pitch
    const double thump = std::sin(phase) * std::exp(-t / 0.05);
    const double knock = knockBand.Process(rng.Noise()) * std::exp(-t / 0.006);
    const double shell = 0.35 * std::sin(kTwoPi * 610.0 * t) * std::exp(-t / 0.035) +
                         0.18 * std::sin(kTwoPi * 1480.0 * t) * std::exp(-t / 0.014);
    out[i] = 0.9 * thump + 2.2 * knock + shell;
  }
  Saturate(out, 3.0);
  FadeEdges(out, 0.0005, 0.04);
  // Lowest of the effects: up to three hits overlap, on top of the loop.
  Normalise({&out}, -4.5);
  return out;
}

// ---- the robots' collision: two quick metallic strikes ----

struct Partial {
  double hz;
  double gain;
  double decay;  // seconds to fall by 1/e
};

void AddStrike(Buffer& out, int start, double pitch, double level, Rng& rng) {
  // The frequencies are not multiples of one base note, which gives a metallic ring rather than a
  // clear pitch. The pair at 881 and 889 Hz beats 8 times a second at pitch 1.
  static const std::array<Partial, 9> kPartials{{{317.0, 0.55, 0.085},
                                                 {593.0, 0.7, 0.08},
                                                 {881.0, 0.6, 0.075},
                                                 {889.0, 0.4, 0.075},
                                                 {1247.0, 0.5, 0.06},
                                                 {1733.0, 0.45, 0.05},
                                                 {2290.0, 0.35, 0.04},
                                                 {3120.0, 0.3, 0.03},
                                                 {4050.0, 0.25, 0.022}}};
  std::array<double, kPartials.size()> phases{};
  // Random starting phases keep the partials from all rising together from zero. These nine draws
  // come before the noise, so changing the number of partials also changes the noise that follows.
  for (double& p : phases) p = kTwoPi * rng.Uniform();
  Biquad crashBand = Biquad::HighPass(900.0, 0.7);
  for (std::size_t i = static_cast<std::size_t>(start); i < out.size(); ++i) {
    // Time counts from the strike, so its envelopes begin at full level at start, which must not
    // be negative. The strike is added to what the buffer already holds.
    const double t = Time(static_cast<int>(i) - start);
    double ring = 0.0;
    for (std::size_t k = 0; k < kPartials.size(); ++k) {
      const Partial& p = kPartials[k];
      ring += p.gain * std::sin(kTwoPi * p.hz * pitch * t + phases[k]) * std::exp(-t / p.decay);
    }
    const double crash = crashBand.Process(rng.Noise()) * std::exp(-t / 0.012);
    const double thud = std::sin(kTwoPi * 95.0 * t) * std::exp(-t / 0.03);
    out[i] += level * (ring + 1.6 * crash + 0.8 * thud);
  }
}

Buffer RobotClash() {
  Rng rng(0xbadU);
  Buffer out(static_cast<std::size_t>(Samples(0.42)));
  AddStrike(out, 0, 1.0, 1.0, rng);
  // The second strike comes 1191 samples later, slightly higher and quieter. It continues the same
  // generator, so its phases and noise differ from the first one's.
  AddStrike(out, Samples(0.027), 1.07, 0.65, rng);
  Saturate(out, 3.0);
  FadeEdges(out, 0.0005, 0.08);
  Normalise({&out}, -3.5);
  return out;
}

// ---- the bomb: crack, roaring blast and a long low rumble ----

Buffer BombChannel(std::uint32_t seed) {
  Rng rng(seed);
  Buffer out(static_cast<std::size_t>(Samples(1.85)));
  Biquad crackFilter = Biquad::HighPass(1000.0, 0.7);
  Biquad blast = Biquad::LowPass(5000.0, 0.8);
  Biquad rumbleA = Biquad::LowPass(110.0, 0.7);
  Biquad rumbleB = Biquad::LowPass(110.0, 0.7);
  Biquad debrisBand = Biquad::BandPass(2400.0, 3.0);
  double brown = 0.0;
  double sweepPhase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    // Retuning every 32 samples, about 0.7 ms, saves computing the coefficients for each sample.
    // It also happens at sample 0, so the blast starts at 3560 Hz and not at the 5000 Hz given
    // above.
    if (i % 32 == 0) blast.TuneLowPass(160.0 + 3400.0 * std::exp(-t / 0.2), 0.8);
    const double crack = crackFilter.Process(rng.Noise()) * std::exp(-t / 0.012);
    const double roar = blast.Process(rng.Noise()) * (1.0 - std::exp(-t / 0.004)) * std::exp(-t / 0.42);
    // A leaky running sum turns white noise into deep noise. The factor 0.996 pulls it back
    // towards zero, so it cannot wander beyond 0.06 / 0.004 = 15 either way.
    brown = 0.996 * brown + 0.06 * rng.Noise();
    sweepPhase += kTwoPi * (30.0 + 24.0 * std::exp(-t / 0.5)) / kRate;
    const double rumbleEnv = (1.0 - std::exp(-t / 0.02)) * std::exp(-t / 0.6);
    const double rumble = (rumbleB.Process(rumbleA.Process(brown)) * 2.5 + 0.5 * std::sin(sweepPhase)) * rumbleEnv;
    const double debrisChance = 0.003 * std::exp(-t / 0.2);
    // Sparse impulses ring the band-pass: 0.003 per sample is about 132 a second at the start,
    // dying away with the envelope. The filter also runs on the zeros between them, so each ring
    // can finish. A hit draws one more random number, which shifts all later noise.
    const double debris = debrisBand.Process(rng.Uniform() < debrisChance ? rng.Noise() * 4.0 : 0.0);
    const double mix = 0.6 * crack + 1.0 * roar + 1.4 * rumble + 0.5 * debris;
    // A mix of 1 maps to 1 and louder peaks level off near 1.16, so the result may exceed 1 until
    // Bomb normalises it. The curve does not depend on the channel's own peak, so both sides are
    // shaped alike.
    out[i] = std::tanh(1.3 * mix) / std::tanh(1.3);
  }
  FadeEdges(out, 0.0005, 0.4);
  return out;
}

Stereo Bomb() {
  // Different seeds give each side its own noise, which makes the blast wide, while the sine sweep
  // is the same in both and stays in the centre.
  Stereo out{BombChannel(0xb0b1U), BombChannel(0xb0b2U)};
  // Headroom for the loop playing underneath.
  Normalise({&out.left, &out.right}, -4.0);
  return out;
}

// ---- the background loop: 16 bars at 120 beats a minute, rendered round a circle ----
//
// Every note is added at its position modulo the loop length, so tails that run past the end sound at
// the start: the last sample flows into the first and the loop has no seam.

constexpr double kBeat = 0.5;
constexpr int kBars = 16;
// The division by 2 is kBeat in whole numbers, so the two must change together: 16 * 4 * 44100 / 2
// = 1411200 frames.
constexpr int kLoopFrames = kBars * 4 * kRate / 2;  // 32 s

struct Bus {
  Buffer left = Buffer(kLoopFrames, 0.0);
  Buffer right = Buffer(kLoopFrames, 0.0);

  // Pan runs from -1 (left) to 1 (right) with constant power, so the centre gives each side about
  // 0.707. The beat counts from the start of the loop and must not be negative. At beat 63.5 a
  // voice starts 11025 frames before the end, so an open hat of 19845 samples puts its last 8820
  // at the beginning.
  void Add(double beat, const Buffer& voice, double gain, double pan) {
    const auto start = static_cast<std::size_t>(std::lround(beat * kBeat * kRate));
    const double l = gain * std::cos((pan + 1.0) * kPi / 4.0);
    const double r = gain * std::sin((pan + 1.0) * kPi / 4.0);
    for (std::size_t i = 0; i < voice.size(); ++i) {
      const std::size_t at = (start + i) % kLoopFrames;
      left[at] += l * voice[i];
      right[at] += r * voice[i];
    }
  }
};

Buffer Kick() {
  Buffer v(static_cast<std::size_t>(Samples(0.32)));
  double phase = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    phase += kTwoPi * (48.0 + 110.0 * std::exp(-t / 0.03)) / kRate;
    v[i] = std::sin(phase) * std::exp(-t / 0.11);
  }
  FadeEdges(v, 0.001, 0.05);
  return v;
}

Buffer Snare(Rng& rng) {
  Buffer v(static_cast<std::size_t>(Samples(0.28)));
  Biquad band = Biquad::BandPass(1900.0, 0.9);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    v[i] = 1.4 * band.Process(rng.Noise()) * std::exp(-t / 0.07) + 0.5 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.04);
  }
  FadeEdges(v, 0.0005, 0.05);
  return v;
}

Buffer Hat(Rng& rng, double decay) {
  Buffer v(static_cast<std::size_t>(Samples(decay * 5.0)));
  Biquad high = Biquad::HighPass(7000.0, 0.8);
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = high.Process(rng.Noise()) * std::exp(-Time(static_cast<int>(i)) / decay);
  }
  FadeEdges(v, 0.0005, decay);
  return v;
}

// Two detuned saws through a low-pass whose cutoff falls after the attack.
Buffer SawNote(double note, double seconds, double cutoff, double cutoffEnv, double detuneCents, double attack, double release) {
  Buffer v(static_cast<std::size_t>(Samples(seconds + release)));
  Biquad lowA = Biquad::LowPass(cutoff, 0.9);
  Biquad lowB = Biquad::LowPass(cutoff, 0.9);
  const std::array<double, 2> hz{MidiToHz(note) * std::pow(2.0, detuneCents / 1200.0),
                                 MidiToHz(note) * std::pow(2.0, -detuneCents / 1200.0)};
  // The second saw starts at a different phase, so the two do not begin in step and their jumps do
  // not coincide at the attack.
  std::array<double, 2> phase{0.0, 0.37};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    double saw = 0.0;
    for (std::size_t k = 0; k < hz.size(); ++k) {
      phase[k] += hz[k] / kRate;
      phase[k] -= std::floor(phase[k]);
      saw += Saw(phase[k], hz[k] / kRate);
    }
    if (i % 32 == 0) {
      const double tuned = cutoff + cutoffEnv * std::exp(-t / 0.12);
      lowA.TuneLowPass(tuned, 0.9);
      lowB.TuneLowPass(tuned, 0.9);
    }
    // The gate rises over attack, holds until seconds, then falls in a straight line over release,
    // for which the buffer has extra room. Attack must be above zero and no longer than seconds,
    // or the level would jump at the release.
    const double gate = t < seconds ? std::min(1.0, t / attack) : std::max(0.0, 1.0 - (t - seconds) / release);
    v[i] = 0.5 * lowB.Process(lowA.Process(saw)) * gate;
  }
  return v;
}

Buffer PulseNote(double note, double seconds, double decay) {
  Buffer v(static_cast<std::size_t>(Samples(seconds)));
  Biquad low = Biquad::LowPass(3200.0, 0.7);
  const double hz = MidiToHz(note);
  double phase = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    phase += hz / kRate;
    phase -= std::floor(phase);
    v[i] = low.Process(Pulse(phase, hz / kRate, 0.3)) * std::exp(-t / decay);
  }
  FadeEdges(v, 0.002, 0.02);
  return v;
}

Buffer LeadNote(double note, double seconds) {
  Buffer v(static_cast<std::size_t>(Samples(seconds + 0.12)));
  Biquad low = Biquad::LowPass(2600.0, 0.8);
  const double hz = MidiToHz(note);
  double phase = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = Time(static_cast<int>(i));
    const double vibrato = t > 0.15 ? 0.004 * std::sin(kTwoPi * 5.5 * t) : 0.0;
    // The step follows the vibrato, up to 0.4 % either way, and goes to both oscillators so that
    // their edge smoothing fits the current pitch. The phase is accumulated, so the vibrato's late
    // entry causes no jump in the wave.
    const double step = hz * (1.0 + vibrato) / kRate;
    phase += step;
    phase -= std::floor(phase);
    const double tone = 0.6 * Pulse(phase, step, 0.5) + 0.4 * Saw(phase, step);
    const double gate = t < seconds ? std::min(1.0, t / 0.01) : std::max(0.0, 1.0 - (t - seconds) / 0.12);
    v[i] = low.Process(tone) * gate;
  }
  return v;
}

struct Chord {
  double root;                // bass note
  std::array<double, 3> pad;  // chord tones for pad and arpeggio
};

// A minor: Am, F, C, G, one chord a bar.
const std::array<Chord, 4> kChords{{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}};

// Bars count from 0 and beat is the offset within the bar. The length is in beats as well, and
// AddMelody turns it into seconds.
struct MelodyNote {
  int bar;
  double beat;
  double note;
  double beats;
};

const std::vector<MelodyNote> kMelody{
    {8, 0, 76, 1.5},  {8, 1.5, 74, 0.5}, {8, 2, 72, 1},     {8, 3, 69, 1},    {9, 0, 72, 1.5},  {9, 1.5, 69, 0.5},
    {9, 2, 72, 1},    {9, 3, 74, 1},     {10, 0, 76, 1.5},  {10, 1.5, 79, 0.5}, {10, 2, 76, 1}, {10, 3, 72, 1},
    {11, 0, 74, 2},   {11, 2, 71, 1},    {11, 3, 74, 1},    {12, 0, 81, 1.5}, {12, 1.5, 79, 0.5}, {12, 2, 76, 1},
    {12, 3, 72, 1},   {13, 0, 77, 1.5},  {13, 1.5, 76, 0.5}, {13, 2, 72, 1},  {13, 3, 69, 1},   {14, 0, 79, 1},
    {14, 1, 76, 1},   {14, 2, 72, 1},    {14, 3, 76, 1},    {15, 0, 74, 1.5}, {15, 1.5, 71, 0.5}, {15, 2, 67, 2},
};

void AddDrums(Bus& bus) {
  Rng rng(0xd2d2U);
  const Buffer kick = Kick();
  // Each sound is rendered once and reused for all its hits. The snare and both hats draw from one
  // generator, so reordering these lines changes their noise.
  const Buffer snare = Snare(rng);
  const Buffer closedHat = Hat(rng, 0.018);
  const Buffer openHat = Hat(rng, 0.09);
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      const double at = bar * 4.0 + beat;
      bus.Add(at, kick, 0.85, 0.0);
      if (beat % 2 == 1) bus.Add(at, snare, 0.42, 0.05);
      bus.Add(at, closedHat, 0.12, 0.3);
      bus.Add(at + 0.5, bar >= 8 ? openHat : closedHat, 0.1, -0.3);
    }
  }
}

void AddBass(Bus& bus) {
  // Semitones above the chord's root, one per half beat. In bar 0, step 5 plays 45 + 7 = 52. Each
  // note lasts 0.23 s with its release, inside the 0.25 s step, so bass notes do not overlap.
  static const std::array<double, 8> kPattern{0, 0, 12, 0, 0, 7, 12, 7};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar % kChords.size()];
    for (std::size_t step = 0; step < kPattern.size(); ++step) {
      const Buffer note = SawNote(chord.root + kPattern[step], 0.2, 260.0, 1400.0, 4.0, 0.003, 0.03);
      bus.Add(bar * 4.0 + 0.5 * static_cast<double>(step), note, 0.5, 0.0);
    }
  }
}

void AddPad(Bus& bus) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar % kChords.size()];
    for (std::size_t k = 0; k < chord.pad.size(); ++k) {
      // The note lasts 1.85 + 0.5 = 2.35 s in a 2 s bar, so each chord fades out under the next
      // one's slow attack. The last bar's tail wraps round under the first chord.
      const Buffer note = SawNote(chord.pad[k], 1.85, 900.0, 300.0, 9.0, 0.35, 0.5);
      bus.Add(bar * 4.0, note, 0.1, -0.5 + 0.5 * static_cast<double>(k));
    }
  }
}

void AddArpeggio(Bus& bus) {
  for (int bar = 4; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar % kChords.size()];
    // The chord an octave up, then its first tone another octave higher: for Am, notes 69, 72, 76
    // and 81.
    const std::array<double, 4> tones{chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12, chord.pad[0] + 24};
    for (int step = 0; step < 16; ++step) {
      const Buffer note = PulseNote(tones[static_cast<std::size_t>(step % 4)], 0.3, 0.07);
      bus.Add(bar * 4.0 + 0.25 * step, note, 0.11, step % 2 == 0 ? -0.35 : 0.35);
    }
  }
}

void AddMelody(Bus& bus) {
  for (const MelodyNote& m : kMelody) {
    // Holding 92 % of the written length separates the notes a little, while the 0.12 s release
    // still runs into the next one: 1.5 beats give 0.69 + 0.12 = 0.81 s in a 0.75 s slot.
    bus.Add(m.bar * 4.0 + m.beat, LeadNote(m.note, m.beats * kBeat * 0.92), 0.16, 0.1);
  }
}

// Feedback echo solved round the loop: a few passes let the end's echoes fold into the start.
Buffer CircularEcho(const Buffer& dry, double delaySeconds, double feedback) {
  const auto delay = static_cast<std::size_t>(Samples(delaySeconds));
  Buffer echo(dry.size(), 0.0);
  for (int pass = 0; pass < 8; ++pass) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      // Adding the size before subtracting keeps the unsigned index from wrapping below zero, so
      // the delay must not exceed the buffer. In the first pass the opening frames read an echo
      // tail that is still zero; later passes read the filled one. Feedback must stay below 1 for
      // this to settle.
      const std::size_t from = (i + dry.size() - delay) % dry.size();
      echo[i] = dry[from] + feedback * echo[from];
    }
  }
  return echo;
}

void AddEcho(Bus& target, const Bus& source, double wet) {
  const Buffer left = CircularEcho(source.left, 0.375, 0.35);
  const Buffer right = CircularEcho(source.right, 0.5, 0.35);
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The sides are crossed: the left echo sounds on the right and the right one on the left, with
    // different delays. The dry source is added here too, so the lead bus must not be mixed in
    // again.
    target.left[i] += source.left[i] + wet * right[i];
    target.right[i] += source.right[i] + wet * left[i];
  }
}

Stereo BackgroundLoop() {
  Bus rhythm;
  AddDrums(rhythm);
  AddBass(rhythm);
  AddPad(rhythm);
  Bus lead;
  AddArpeggio(lead);
  AddMelody(lead);
  AddEcho(rhythm, lead, 0.4);
  for (std::size_t i = 0; i < rhythm.left.size(); ++i) {
    // tanh works on each sample alone, with no memory of earlier ones, so it cannot open a seam
    // where the loop joins.
    rhythm.left[i] = std::tanh(1.2 * rhythm.left[i]);
    rhythm.right[i] = std::tanh(1.2 * rhythm.right[i]);
  }
  // Quiet on purpose: the loop sits well under the effects, and an effect over it still stays below -1 dBFS.
  Normalise({&rhythm.left, &rhythm.right}, -12.0);
  return Stereo{rhythm.left, rhythm.right};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const Buffer good = BallHit();
  const Buffer bad = RobotClash();
  const Stereo bomb = Bomb();
  const Stereo back = BackgroundLoop();
  // Writing stops at the first file that fails and leaves the earlier ones in place. The folder
  // must already exist, because fopen does not create it.
  const bool ok = WriteWav(dir + "/good.wav", {&good}) && WriteWav(dir + "/bad.wav", {&bad}) &&
                  WriteWav(dir + "/bomb.wav", {&bomb.left, &bomb.right}) &&
                  WriteWav(dir + "/back.wav", {&back.left, &back.right});
  return ok ? 0 : 1;
}

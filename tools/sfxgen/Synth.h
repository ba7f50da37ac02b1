#pragma once
// The game's sound effects, synthesised from scratch: additive tones with a few
// harmonics and exponential decays, one-pole filtered noise, soft attacks and
// clean fade-outs, each effect normalised to a fixed peak level. Output is
// deterministic (noise comes from a fixed-seed generator), so a build always
// produces the same files. Header-only so the tests can check the effects
// without running the generator.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace Lexigrove::Sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Effect {
  std::string name;            // file name without the ".wav"
  std::vector<float> samples;  // mono, full scale is 1.0

  std::string FileName() const { return name + ".wav"; }
  int LengthMs() const {
    return static_cast<int>(std::lround(static_cast<double>(samples.size()) * 1000.0 / kSampleRate));
  }
};

inline std::size_t SamplesFor(double ms) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, ms) * kSampleRate / 1000.0));
}

inline double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

// Small fixed-seed generator (SplitMix64) so noise is the same on every build.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  // Uniform white noise in [-1, 1).
  double Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
  }

 private:
  std::uint64_t state_;
};

// One-pole low-pass; the cutoff may change from sample to sample.
class OnePoleLowPass {
 public:
  double Process(double x, double cutoffHz) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0.0;
};

// One-pole high-pass: the input minus its low-passed part.
class OnePoleHighPass {
 public:
  double Process(double x, double cutoffHz) { return x - low_.Process(x, cutoffHz); }

 private:
  OnePoleLowPass low_;
};

// Raised-cosine ramp from 0 to 1 over `length` samples.
inline double Ramp(std::size_t index, std::size_t length) {
  if (length == 0 || index >= length) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(index) / static_cast<double>(length));
}

// One sine partial of a note: frequency ratio to the fundamental, relative
// amplitude and the time constant of its exponential decay (0 = no decay).
struct Partial {
  double ratio;
  double amplitude;
  double decayMs;
};

struct Note {
  double startMs = 0.0;
  double durationMs = 100.0;
  double frequencyHz = 440.0;
  double endFrequencyHz = 0.0;  // > 0: glide (exponentially) to this frequency over the note
  double gain = 1.0;
  double attackMs = 5.0;
  double releaseMs = 20.0;  // raised-cosine fade at the end of the note
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // relative frequency deviation, e.g. 0.003
  std::vector<Partial> partials;
};

// Adds a note to `out`, growing it when the note reaches past its end.
inline void AddNote(std::vector<float>& out, const Note& note) {
  const std::size_t start = SamplesFor(note.startMs);
  const std::size_t length = SamplesFor(note.durationMs);
  const std::size_t attack = SamplesFor(note.attackMs);
  const std::size_t release = std::min(SamplesFor(note.releaseMs), length);
  if (out.size() < start + length) out.resize(start + length, 0.0f);
  std::vector<double> phases(note.partials.size(), 0.0);
  const double endFrequency = note.endFrequencyHz > 0.0 ? note.endFrequencyHz : note.frequencyHz;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = static_cast<double>(i) / static_cast<double>(length);
    double frequency = note.frequencyHz * std::pow(endFrequency / note.frequencyHz, progress);
    if (note.vibratoHz > 0.0) {
      // The vibrato fades in so the attack stays steady.
      const double depth = note.vibratoDepth * std::min(1.0, t / 0.15);
      frequency *= 1.0 + depth * std::sin(kTwoPi * note.vibratoHz * t);
    }
    double value = 0.0;
    for (std::size_t p = 0; p < note.partials.size(); ++p) {
      const Partial& partial = note.partials[p];
      const double decay = partial.decayMs > 0.0 ? std::exp(-t * 1000.0 / partial.decayMs) : 1.0;
      value += partial.amplitude * decay * std::sin(phases[p]);
      phases[p] += kTwoPi * frequency * partial.ratio / kSampleRate;
      if (phases[p] > kTwoPi) phases[p] -= kTwoPi;
    }
    const double envelope = Ramp(i, attack) * Ramp(length - 1 - i, release);
    out[start + i] += static_cast<float>(note.gain * envelope * value);
  }
}

// Final touches shared by every effect: remove any DC with a gentle high-pass,
// fade the very start and end to silence, and scale to the given peak level.
inline std::vector<float> Finish(std::vector<float> samples, double fadeInMs, double fadeOutMs,
                                 double peakDb) {
  OnePoleHighPass dcBlock;
  for (float& s : samples) s = static_cast<float>(dcBlock.Process(s, 15.0));
  const std::size_t fadeIn = std::min(SamplesFor(fadeInMs), samples.size());
  const std::size_t fadeOut = std::min(SamplesFor(fadeOutMs), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double gain = Ramp(i, fadeIn) * Ramp(samples.size() - 1 - i, fadeOut);
    samples[i] = static_cast<float>(samples[i] * gain);
  }
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak > 0.0f) {
    const double scale = DbToGain(peakDb) / peak;
    for (float& s : samples) s = static_cast<float>(s * scale);
  }
  return samples;
}

// --- The effects ---------------------------------------------------------------------------------

// A soft pop: a short sine body that drops in pitch, over a faint filtered tick.
inline std::vector<float> MakePop(double lengthMs, double fromHz, double toHz, double decayMs,
                                  double tickLevel, std::uint64_t seed, double peakDb) {
  std::vector<float> out;
  Note body;
  body.durationMs = lengthMs;
  body.frequencyHz = fromHz;
  body.endFrequencyHz = toHz;
  body.attackMs = 1.5;
  body.releaseMs = lengthMs * 0.3;
  body.partials = {{1.0, 1.0, decayMs}, {2.0, 0.15, decayMs * 0.5}};
  AddNote(out, body);
  Noise noise(seed);
  OnePoleLowPass low1;
  OnePoleLowPass low2;
  OnePoleHighPass high;
  const std::size_t tickLength = SamplesFor(6.0);
  for (std::size_t i = 0; i < tickLength && i < out.size(); ++i) {
    const double t = static_cast<double>(i) * 1000.0 / kSampleRate;
    const double filtered = low2.Process(low1.Process(high.Process(noise.Next(), 800.0), 5000.0), 5000.0);
    out[i] += static_cast<float>(tickLevel * std::exp(-t / 1.5) * Ramp(i, SamplesFor(0.8)) * filtered);
  }
  return Finish(std::move(out), 1.5, lengthMs * 0.3, peakDb);
}

inline std::vector<float> MakeClick() {
  return MakePop(50.0, 1300.0, 750.0, 9.0, 1.2, 0xC11C4ull, -6.0);
}

inline std::vector<float> MakeLetterSelect() {
  return MakePop(36.0, 1900.0, 1500.0, 5.5, 0.8, 0x1E77E4ull, -10.0);
}

// Marimba-like mallet tone: the fundamental rings, the upper partials die fast.
inline std::vector<Partial> MalletPartials() {
  return {{1.0, 1.0, 95.0}, {2.0, 0.22, 45.0}, {3.0, 0.08, 25.0}, {4.0, 0.16, 14.0}};
}

// The rising series for found words: C major pentatonic from C5 up to C6.
inline constexpr double kCorrectSeriesHz[] = {523.25, 587.33, 659.26, 783.99, 880.00, 1046.50};

inline std::vector<float> MakeSelectionCorrect(double frequencyHz) {
  std::vector<float> out;
  Note note;
  note.durationMs = 300.0;
  note.frequencyHz = frequencyHz;
  note.attackMs = 4.0;
  note.releaseMs = 60.0;
  note.partials = MalletPartials();
  AddNote(out, note);
  // A quiet octave above gives the tone a little sparkle.
  Note shine = note;
  shine.frequencyHz = frequencyHz * 2.0;
  shine.gain = 0.12;
  shine.partials = {{1.0, 1.0, 60.0}};
  AddNote(out, shine);
  return Finish(std::move(out), 2.0, 40.0, -4.0);
}

// "No": two short, dull, slightly detuned low tones, the second lower, low-passed.
inline std::vector<float> MakeSelectionWrong() {
  std::vector<float> raw;
  const std::vector<Partial> hum = {
      {1.0, 1.0, 140.0}, {2.0, 0.35, 90.0}, {3.0, 0.3, 70.0}, {5.0, 0.12, 40.0}};
  struct Part {
    double startMs;
    double durationMs;
    double fromHz;
    double toHz;
  };
  for (const Part& part : {Part{0.0, 110.0, 207.65, 200.0}, Part{100.0, 130.0, 164.81, 152.0}}) {
    for (const double detune : {0.985, 1.015}) {
      Note note;
      note.startMs = part.startMs;
      note.durationMs = part.durationMs;
      note.frequencyHz = part.fromHz * detune;
      note.endFrequencyHz = part.toHz * detune;
      note.gain = 0.5;
      note.attackMs = 7.0;
      note.releaseMs = 35.0;
      note.partials = hum;
      AddNote(raw, note);
    }
  }
  OnePoleLowPass low1;
  OnePoleLowPass low2;
  for (float& s : raw) s = static_cast<float>(low2.Process(low1.Process(s, 1100.0), 1100.0));
  return Finish(std::move(raw), 3.0, 30.0, -5.0);
}

// Magic shimmer: a quick rising run of glassy notes over a breath of airy noise.
inline std::vector<float> MakeHighlighter() {
  std::vector<float> out;
  const double run[] = {1046.50, 1174.66, 1318.51, 1567.98, 1760.00, 2093.00, 2349.32, 2637.02, 3135.96};
  const std::size_t count = std::size(run);
  for (std::size_t k = 0; k < count; ++k) {
    Note note;
    note.startMs = 30.0 * static_cast<double>(k);
    note.durationMs = 540.0 - note.startMs;
    note.frequencyHz = run[k];
    note.gain = 1.0 - 0.45 * static_cast<double>(k) / static_cast<double>(count - 1);
    note.attackMs = 3.0;
    note.releaseMs = 80.0;
    note.partials = {{1.0, 1.0, 110.0}, {2.0, 0.18, 50.0}, {5.4, 0.05, 15.0}};
    AddNote(out, note);
  }
  // A slow low bell under the run keeps it from sounding thin.
  Note under;
  under.durationMs = 540.0;
  under.frequencyHz = 523.25;
  under.gain = 0.35;
  under.attackMs = 30.0;
  under.releaseMs = 150.0;
  under.vibratoHz = 6.0;
  under.vibratoDepth = 0.004;
  under.partials = {{1.0, 1.0, 250.0}, {3.0, 0.1, 100.0}};
  AddNote(out, under);
  Noise noise(0x5A1A7ull);
  OnePoleHighPass high1;
  OnePoleHighPass high2;
  OnePoleLowPass low;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(out.size());
    const double swell = std::sin(std::numbers::pi * progress) * std::sin(std::numbers::pi * progress);
    const double air = low.Process(high2.Process(high1.Process(noise.Next(), 3500.0), 3500.0), 9000.0);
    const double sparkle = 0.75 + 0.25 * std::sin(kTwoPi * 18.0 * static_cast<double>(i) / kSampleRate);
    out[i] += static_cast<float>(0.55 * swell * sparkle * air);
  }
  return Finish(std::move(out), 3.0, 60.0, -5.0);
}

// Whoosh: a band of noise that sweeps up (rising) or down in pitch.
inline std::vector<float> MakeWhoosh(bool rising, std::uint64_t seed) {
  const std::size_t length = SamplesFor(260.0);
  std::vector<float> out(length, 0.0f);
  Noise noise(seed);
  OnePoleHighPass high1;
  OnePoleHighPass high2;
  OnePoleLowPass low1;
  OnePoleLowPass low2;
  const double fromHz = rising ? 400.0 : 4000.0;
  const double toHz = rising ? 4000.0 : 400.0;
  const double peakAt = rising ? 0.65 : 0.35;
  for (std::size_t i = 0; i < length; ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(length);
    const double cutoff = fromHz * std::pow(toHz / fromHz, progress);
    // A smooth hump that peaks at `peakAt`.
    const double shaped =
        progress < peakAt ? 0.5 * progress / peakAt : 0.5 + 0.5 * (progress - peakAt) / (1.0 - peakAt);
    const double hump = std::pow(std::sin(std::numbers::pi * shaped), 2.0);
    // A band that moves with the cutoff: high-pass below it, low-pass at it.
    const double band = high2.Process(high1.Process(noise.Next(), cutoff * 0.3), cutoff * 0.3);
    const double value = low2.Process(low1.Process(band, cutoff), cutoff);
    out[i] = static_cast<float>(hump * value);
  }
  return Finish(std::move(out), 5.0, 30.0, -6.0);
}

// Gentle alarm: three chime notes falling G5, E5, C5.
inline constexpr double kTimesUpHz[] = {783.99, 659.26, 523.25};
inline constexpr double kTimesUpOnsetMs[] = {0.0, 260.0, 520.0};

inline std::vector<float> MakeTimesUp() {
  std::vector<float> out;
  for (std::size_t k = 0; k < std::size(kTimesUpHz); ++k) {
    const bool last = k + 1 == std::size(kTimesUpHz);
    Note note;
    note.startMs = kTimesUpOnsetMs[k];
    note.durationMs = last ? 430.0 : 310.0;
    note.frequencyHz = kTimesUpHz[k];
    note.attackMs = 5.0;
    note.releaseMs = last ? 150.0 : 60.0;
    const double ring = last ? 260.0 : 200.0;
    note.partials = {{1.0, 1.0, ring}, {2.0, 0.4, ring * 0.5}, {3.0, 0.12, ring * 0.3}, {4.07, 0.06, 25.0}};
    AddNote(out, note);
  }
  return Finish(std::move(out), 2.0, 100.0, -4.0);
}

// Fanfare: a quick rising arpeggio C5 E5 G5 C6, then a ringing C major chord.
inline std::vector<float> MakeWin() {
  std::vector<float> out;
  const std::vector<Partial> brass = {
      {1.0, 1.0, 260.0}, {2.0, 0.45, 180.0}, {3.0, 0.28, 120.0}, {4.0, 0.15, 80.0}, {5.0, 0.08, 60.0}};
  const double arpeggio[] = {523.25, 659.26, 783.99, 1046.50};
  for (std::size_t k = 0; k < std::size(arpeggio); ++k) {
    Note note;
    note.startMs = 95.0 * static_cast<double>(k);
    note.durationMs = 240.0;
    note.frequencyHz = arpeggio[k];
    note.gain = 0.8;
    note.attackMs = 8.0;
    note.releaseMs = 80.0;
    note.partials = brass;
    AddNote(out, note);
  }
  const double chord[] = {523.25, 659.26, 783.99, 1046.50, 1318.51};
  const double chordGain[] = {0.55, 0.45, 0.45, 0.4, 0.2};
  for (std::size_t k = 0; k < std::size(chord); ++k) {
    Note note;
    note.startMs = 420.0;
    note.durationMs = 1180.0;
    note.frequencyHz = chord[k];
    note.gain = chordGain[k];
    note.attackMs = 12.0;
    note.releaseMs = 400.0;
    note.vibratoHz = 5.0 + 0.3 * static_cast<double>(k);
    note.vibratoDepth = 0.003;
    note.partials = {{1.0, 1.0, 600.0}, {2.0, 0.4, 350.0}, {3.0, 0.22, 220.0}, {4.0, 0.1, 150.0}};
    AddNote(out, note);
  }
  return Finish(std::move(out), 3.0, 250.0, -3.5);
}

// Every effect of the game, in file-name order of the sound folder.
inline std::vector<Effect> MakeAllEffects() {
  std::vector<Effect> effects;
  effects.push_back({"click", MakeClick()});
  effects.push_back({"letter_select", MakeLetterSelect()});
  for (std::size_t k = 0; k < std::size(kCorrectSeriesHz); ++k) {
    effects.push_back(
        {"selection_correct_" + std::to_string(k + 1), MakeSelectionCorrect(kCorrectSeriesHz[k])});
  }
  effects.push_back({"selection_wrong", MakeSelectionWrong()});
  effects.push_back({"highlighter", MakeHighlighter()});
  effects.push_back({"side_menu_show", MakeWhoosh(true, 0x5E0Eull)});
  effects.push_back({"side_menu_hide", MakeWhoosh(false, 0x41DEull)});
  effects.push_back({"times_up", MakeTimesUp()});
  effects.push_back({"win", MakeWin()});
  return effects;
}

// --- WAV output ----------------------------------------------------------------------------------

// Rounds to 16-bit PCM; anything beyond full scale is held at the limit.
inline std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float s : samples) {
    const double scaled = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
    pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
  }
  return pcm;
}

// Writes a 16-bit PCM mono WAV file at kSampleRate. Returns false when the file
// cannot be opened or written.
inline bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
  const std::vector<std::int16_t> pcm = ToPcm16(samples);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  auto put32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&bytes](std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const std::uint16_t channels = 1;
  const std::uint16_t bitsPerSample = 16;
  const std::uint16_t blockAlign = channels * bitsPerSample / 8;
  bytes += "RIFF";
  put32(36 + dataBytes);
  bytes += "WAVE";
  bytes += "fmt ";
  put32(16);
  put16(1);  // PCM
  put16(channels);
  put32(kSampleRate);
  put32(kSampleRate * blockAlign);
  put16(blockAlign);
  put16(bitsPerSample);
  bytes += "data";
  put32(dataBytes);
  for (std::int16_t s : pcm) put16(static_cast<std::uint16_t>(s));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace Lexigrove::Sfx

// The synthesised sound effects: every file the game loads exists, has a
// sensible length and level, starts and ends in silence, and sounds the way
// its purpose asks (measured, not listened to).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../../tools/sfxgen/Synth.h"

namespace {

using Lexigrove::Sfx::Effect;
using Lexigrove::Sfx::kSampleRate;
using Lexigrove::Sfx::SamplesFor;

// Measures the synthesised effects instead of comparing them with recordings. The effects are
// generated once, on the first call, and the tests share that list read-only, looking effects up
// by name. Small helpers turn samples into peak, average level, pitch and zero-crossing rate, and
// the tests put bounds on those numbers or compare them between effects. The last tests cover the
// way out to disk: rounding to 16 bits, the WAV header byte by byte, and a failed write.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = Lexigrove::Sfx::MakeAllEffects();
  return effects;
}

// The pointer leads into the static list and stays valid until the program ends. An unknown name
// gives null, which the pitch series test uses as its loop end.
const Effect* Find(const std::string& name) {
  for (const Effect& effect : Effects()) {
    if (effect.name == name) return &effect;
  }
  return nullptr;
}

// The end is cut to the sample count, and an empty range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

float Peak(const std::vector<float>& samples) {
  return Peak(samples, 0, samples.size());
}

// Needs at least one sample, since an empty vector would give 0 / 0, which is NaN.
double Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Pitch by normalised autocorrelation over a window: the shortest lag whose
// correlation comes close to the best one is the period (this avoids picking
// a multiple of the period).
double FundamentalHz(const std::vector<float>& samples, double fromMs, double lengthMs) {
  const std::size_t start = SamplesFor(fromMs);
  const std::size_t length = SamplesFor(lengthMs);
  // Lags are periods in samples. At 44100 Hz they run from 14 to 551, so the search covers roughly
  // 80 to 3000 Hz.
  const std::size_t minLag = kSampleRate / 3000;
  const std::size_t maxLag = kSampleRate / 80;
  // The largest index read is start + length + maxLag, because the loop goes one lag past maxLag.
  // A sound too short for that gives 0, which the callers' lower bounds turn into a failure. A
  // window of 80 ms from 20 ms needs 882 + 3528 + 551 + 1 = 4962 samples, about 113 ms.
  if (start + length + maxLag + 1 > samples.size()) return 0.0;
  std::vector<double> correlation(maxLag + 2, 0.0);
  for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
    double product = 0.0;
    double energyA = 0.0;
    double energyB = 0.0;
    for (std::size_t i = start; i < start + length; ++i) {
      product += static_cast<double>(samples[i]) * samples[i + lag];
      energyA += static_cast<double>(samples[i]) * samples[i];
      energyB += static_cast<double>(samples[i + lag]) * samples[i + lag];
    }
    // Dividing by the energy of both windows keeps a fading sound from scoring lower at long lags
    // merely because its later part is quieter. A silent window counts as no correlation.
    correlation[lag] = energyA > 0.0 && energyB > 0.0 ? product / std::sqrt(energyA * energyB) : 0.0;
  }
  // The first and last lags are left out, as they serve only as neighbours in the peak test below.
  const double best = *std::max_element(correlation.begin() + minLag + 1, correlation.begin() + maxLag + 1);
  for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag) {
    const double c = correlation[lag];
    // A period of 100 samples also correlates well at 200 and 300. Taking the first local peak
    // within 85 % of the best gives 441 Hz, where lag 200 would report 220.5 Hz, an octave too
    // low.
    if (c >= 0.85 * best && c >= correlation[lag - 1] && c >= correlation[lag + 1]) {
      const double left = correlation[lag - 1];
      const double right = correlation[lag + 1];
      const double curvature = left - 2.0 * c + right;
      // Fits a parabola through the peak and its neighbours to find the period between whole lags.
      // With 0.90, 0.98 and 0.94 the curvature is -0.12 and the offset 0.17, so lag 100 becomes
      // 100.17 and the pitch 440.3 Hz instead of 441.
      const double offset = curvature != 0.0 ? 0.5 * (left - right) / curvature : 0.0;
      return kSampleRate / (static_cast<double>(lag) + offset);
    }
  }
  return 0.0;
}

// Sign changes per second between two fractions of the effect: a rough
// measure of how bright a noise band is.
double ZeroCrossingsPerSecond(const std::vector<float>& samples, double fromFraction, double toFraction) {
  const auto from = static_cast<std::size_t>(fromFraction * static_cast<double>(samples.size()));
  const auto to = static_cast<std::size_t>(toFraction * static_cast<double>(samples.size()));
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    // Zero counts as positive, so a wave passing exactly through zero is counted once, not twice.
    if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
  }
  // A pure tone crosses twice per period, so 600 Hz gives about 1200. The range must not be empty,
  // or this divides by zero.
  return crossings * static_cast<double>(kSampleRate) / static_cast<double>(to - from);
}

// Both limits are inclusive.
struct LengthBand {
  const char* name;
  int minMs;
  int maxMs;
};

// A new effect needs a row here, because the number of rows is compared with the number of
// effects.
constexpr LengthBand kBands[] = {
    {"click", 40, 60},
    {"letter_select", 30, 50},
    {"selection_correct_1", 250, 350},
    {"selection_correct_2", 250, 350},
    {"selection_correct_3", 250, 350},
    {"selection_correct_4", 250, 350},
    {"selection_correct_5", 250, 350},
    {"selection_correct_6", 250, 350},
    {"selection_wrong", 200, 250},
    {"highlighter", 400, 600},
    {"side_menu_show", 200, 300},
    {"side_menu_hide", 200, 300},
    {"times_up", 800, 1000},
    {"win", 1200, 1800},
};

TEST(SoundEffectsTest, EveryEffectExistsOnceWithALengthFitForItsUse) {
  std::set<std::string> names;
  for (const Effect& effect : Effects()) {
    EXPECT_TRUE(names.insert(effect.name).second) << "twice: " << effect.name;
    EXPECT_EQ(effect.FileName(), effect.name + ".wav");
  }
  // Together with the unique names and the lookup of each row below, equal counts mean that no
  // effect lacks a band.
  EXPECT_EQ(Effects().size(), std::size(kBands));
  for (const LengthBand& band : kBands) {
    const Effect* effect = Find(band.name);
    ASSERT_NE(effect, nullptr) << band.name;
    EXPECT_GE(effect->LengthMs(), band.minMs) << band.name;
    EXPECT_LE(effect->LengthMs(), band.maxMs) << band.name;
  }
}

TEST(SoundEffectsTest, LevelsAreModerateWithoutClippingOrDcOffset) {
  for (const Effect& effect : Effects()) {
    SCOPED_TRACE(effect.name);
    // Decibels relative to full scale: -12 dB is a peak of about 0.25 and -1 dB about 0.89.
    // Silence gives minus infinity and fails the lower bound.
    const double peakDb = 20.0 * std::log10(Peak(effect.samples));
    EXPECT_GE(peakDb, -12.0);
    EXPECT_LE(peakDb, -1.0);
    const std::vector<std::int16_t> pcm = Lexigrove::Sfx::ToPcm16(effect.samples);
    const auto [low, high] = std::minmax_element(pcm.begin(), pcm.end());
    // ToPcm16 holds overrange samples at 32767 either way, so a sample at that limit may have been
    // clipped.
    EXPECT_GT(*low, -32767);
    EXPECT_LT(*high, 32767);
    double sum = 0.0;
    for (float s : effect.samples) sum += s;
    EXPECT_LT(std::abs(sum / static_cast<double>(effect.samples.size())), 1e-3);
  }
}

TEST(SoundEffectsTest, EffectsFadeInAndOutWithoutAClick) {
  for (const Effect& effect : Effects()) {
    SCOPED_TRACE(effect.name);
    const std::vector<float>& s = effect.samples;
    // The edge windows are judged against the effect's own peak, so a quiet effect is held to the
    // same shape as a loud one.
    const float peak = Peak(s);
    EXPECT_LT(std::abs(s.front()), 1e-3f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    // A jump to full level in the first fifth of a millisecond is heard as a click.
    EXPECT_LT(Peak(s, 0, SamplesFor(0.2)), 0.1f * peak);
    // A tone cut off while still sounding clicks too: the last 2 ms are near silence.
    EXPECT_LT(Peak(s, s.size() - SamplesFor(2.0), s.size()), 0.01f * peak);
  }
}

TEST(SoundEffectsTest, LetterTickIsShorterAndQuieterThanTheButtonClick) {
  const Effect* click = Find("click");
  const Effect* letter = Find("letter_select");
  ASSERT_NE(click, nullptr);
  ASSERT_NE(letter, nullptr);
  EXPECT_LT(letter->samples.size(), click->samples.size());
  EXPECT_LT(Peak(letter->samples), Peak(click->samples));
  // A lower peak alone does not make a sound quieter, as it could hold its level for longer, so
  // the average level is compared too.
  EXPECT_LT(Rms(letter->samples), Rms(click->samples));
}

TEST(SoundEffectsTest, CorrectSelectionSeriesRisesInPitchFromOneToTheNext) {
  std::vector<double> pitches;
  // Counts up until a number is missing. A gap in the series would end the loop early, which the
  // minimum of five catches.
  for (int k = 1; const Effect* effect = Find("selection_correct_" + std::to_string(k)); ++k) {
    // Starts 20 ms in, past the attack, where the pitch has had time to settle.
    pitches.push_back(FundamentalHz(effect->samples, 20.0, 80.0));
  }
  ASSERT_GE(pitches.size(), 5u);
  for (std::size_t k = 0; k < pitches.size(); ++k) {
    SCOPED_TRACE("selection_correct_" + std::to_string(k + 1) + " at " + std::to_string(pitches[k]) + " Hz");
    EXPECT_GT(pitches[k], 200.0);
    EXPECT_LT(pitches[k], 2000.0);
    // At least a semitone above the previous sound.
    if (k > 0) {
      // A semitone is a ratio of about 1.059; 1.05 leaves a little room for measuring error. After
      // 500 Hz the next sound must exceed 525 Hz.
      EXPECT_GT(pitches[k], pitches[k - 1] * 1.05);
    }
  }
}

TEST(SoundEffectsTest, WrongSelectionIsLowAndFalls) {
  const Effect* wrong = Find("selection_wrong");
  ASSERT_NE(wrong, nullptr);
  const double first = FundamentalHz(wrong->samples, 10.0, 50.0);
  const double second = FundamentalHz(wrong->samples, 130.0, 50.0);
  EXPECT_GT(first, 80.0);
  EXPECT_LT(first, 300.0);
  // A failed measurement returns 0, which would pass as a fall in pitch without this lower bound.
  EXPECT_GT(second, 80.0);
  EXPECT_LT(second, first * 0.95);
  // Low-passed: no bright edge to the buzz.
  EXPECT_LT(ZeroCrossingsPerSecond(wrong->samples, 0.0, 1.0), 1200.0);
}

TEST(SoundEffectsTest, TimesUpChimesThreeFallingNotes) {
  const Effect* timesUp = Find("times_up");
  ASSERT_NE(timesUp, nullptr);
  const double lengthMs = timesUp->LengthMs();
  // The windows start at fractions of the length, so they stay within their notes if the effect is
  // stretched. At 800 ms they begin at 40, 280 and 520 ms.
  const double notes[] = {FundamentalHz(timesUp->samples, 0.05 * lengthMs, 80.0),
                          FundamentalHz(timesUp->samples, 0.35 * lengthMs, 80.0),
                          FundamentalHz(timesUp->samples, 0.65 * lengthMs, 80.0)};
  EXPECT_GT(notes[0], 200.0);
  EXPECT_LT(notes[1], notes[0] * 0.95);
  EXPECT_LT(notes[2], notes[1] * 0.95);
  EXPECT_GT(notes[2], 200.0);
}

TEST(SoundEffectsTest, SideMenuWhooshRisesWhenShownAndFallsWhenHidden) {
  const Effect* show = Find("side_menu_show");
  const Effect* hide = Find("side_menu_hide");
  ASSERT_NE(show, nullptr);
  ASSERT_NE(hide, nullptr);
  // Noise has no clear pitch, so the rise is measured by zero crossings early and late in the
  // sound, leaving out the fades at both ends.
  EXPECT_GT(ZeroCrossingsPerSecond(show->samples, 0.6, 0.9),
            1.5 * ZeroCrossingsPerSecond(show->samples, 0.1, 0.4));
  EXPECT_GT(ZeroCrossingsPerSecond(hide->samples, 0.1, 0.4),
            1.5 * ZeroCrossingsPerSecond(hide->samples, 0.6, 0.9));
  // Two different noises, not one sound played backwards.
  EXPECT_NE(show->samples, std::vector<float>(hide->samples.rbegin(), hide->samples.rend()));
}

TEST(SoundEffectsTest, GenerationIsTheSameEveryTime) {
  // Generates afresh, since Effects() would only hand back the stored list. The samples are
  // compared exactly, without a tolerance.
  const std::vector<Effect> again = Lexigrove::Sfx::MakeAllEffects();
  ASSERT_EQ(again.size(), Effects().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, Effects()[i].name);
    EXPECT_EQ(again[i].samples, Effects()[i].samples) << again[i].name;
  }
}

// Little-endian, as WAV requires: the loop starts at the highest byte. The bytes 44 AC 00 00 (hex)
// give 44100. Without the unsigned cast, a byte such as AC could be sign-extended and overwrite
// the upper bits.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

TEST(SoundEffectsTest, WavFileHoldsMono16BitPcmAt44100AndTheSamples) {
  const Effect* click = Find("click");
  ASSERT_NE(click, nullptr);
  const std::filesystem::path dir = std::filesystem::path(LEXIGROVE_TEST_BINARY_DIR) / "sound_effects_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / click->FileName();
  ASSERT_TRUE(Lexigrove::Sfx::WriteWav(path, click->samples));

  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t dataBytes = click->samples.size() * 2;
  // Has to stop the test on a mismatch, because the reads below index the header without checking
  // the length.
  ASSERT_EQ(bytes.size(), 44 + dataBytes);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the data.
  EXPECT_EQ(Read32(bytes, 4), 36 + dataBytes);
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  EXPECT_EQ(bytes.substr(12, 4), "fmt ");
  EXPECT_EQ(Read32(bytes, 16), 16u);
  EXPECT_EQ(Read16(bytes, 20), 1);  // PCM
  EXPECT_EQ(Read16(bytes, 22), 1);  // mono
  EXPECT_EQ(Read32(bytes, 24), 44100u);
  // Bytes per second: 44100 samples of 2 bytes in one channel.
  EXPECT_EQ(Read32(bytes, 28), 44100u * 2);
  EXPECT_EQ(Read16(bytes, 32), 2);
  EXPECT_EQ(Read16(bytes, 34), 16);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Read32(bytes, 40), dataBytes);

  const std::vector<std::int16_t> pcm = Lexigrove::Sfx::ToPcm16(click->samples);
  std::vector<std::int16_t> read;
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
    read.push_back(static_cast<std::int16_t>(Read16(bytes, at)));
  EXPECT_EQ(read, pcm);
  // Guards against a comparison of two silent lists, which would be equal as well.
  EXPECT_NE(*std::max_element(read.begin(), read.end()), 0);
}

TEST(SoundEffectsTest, WritingIntoAMissingFolderReportsFailure) {
  const std::filesystem::path path =
      std::filesystem::path(LEXIGROVE_TEST_BINARY_DIR) / "no_such_folder" / "inner" / "click.wav";
  // Removes no_such_folder itself, two levels above the file, so that a leftover from an earlier
  // run cannot let the write succeed.
  std::filesystem::remove_all(path.parent_path().parent_path());
  EXPECT_FALSE(Lexigrove::Sfx::WriteWav(path, {0.0f, 0.5f}));
}

TEST(SoundEffectsTest, Pcm16RoundsAndHoldsOverrangeAtTheLimits) {
  const std::vector<std::int16_t> pcm = Lexigrove::Sfx::ToPcm16({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f});
  // The scale is 32767 on both sides, so -1 gives -32767 and not -32768. Half of it is 16383.5,
  // which rounds to 16384.
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

}  // namespace

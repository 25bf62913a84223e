/*
 * Checks the synthesizer on rendered samples: pitch by counting sign changes, loudness by the
 * largest absolute sample. The sounds are built in place from tones, a peak level and a seed, so
 * each expected number can be worked out from the values beside it.
 */
#include "app/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Zero counts as positive, so a run of zeros adds no crossings of its own. The loop starts at from
// + 1 because each sample is compared with the one before it.
int Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    return n;
}

int Loudest(const std::vector<int16_t>& s) {
    int loudest = 0;
    for (int16_t v : s) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    return loudest;
}

TEST(Synth, ASteadyToneHasItsPitchAndAGlideMovesIt) {
    const struct {
        const char* name;
        SynthWave wave;
        float fromHz, toHz;
        // A steady tone makes its pitch times 0.25 s cycles: 440 Hz gives 110. The glide averages
        // 400 / ln 2 = 577 Hz while falling from 800 to 400, which gives 144, and half of that
        // from 400 to 200.
        int firstHalfCycles, secondHalfCycles;  // over 0.25 s each
    } cases[] = {
        {"sine", SynthWave::Sine, 440.f, 440.f, 110, 110},
        {"square", SynthWave::Square, 1000.f, 1000.f, 250, 250},
        {"triangle", SynthWave::Triangle, 200.f, 200.f, 50, 50},
        // Exponential: the halfway pitch is the geometric mean, 400 Hz.
        {"falling glide", SynthWave::Sine, 800.f, 200.f, 144, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto samples = RenderSound({{{0.f, 0.5f, c.wave, c.fromHz, c.toHz, 1.f, 0.002f}}, 0.5f, 1});
        ASSERT_EQ(samples.size(), static_cast<size_t>(SynthSampleRate / 2));
        const size_t half = samples.size() / 2;
        // Two crossings a cycle; the fading tail may lose a couple.
        EXPECT_NEAR(Crossings(samples, 0, half) / 2, c.firstHalfCycles, c.firstHalfCycles / 10 + 2);
        // The allowance is a tenth plus two cycles, so 9 around 72; a glide still running at its
        // first-half rate of 144 would fail here.
        EXPECT_NEAR(Crossings(samples, half, samples.size()) / 2, c.secondHalfCycles, c.secondHalfCycles / 10 + 2);
    }
}

TEST(Synth, TheMixIsScaledToItsPeakAndVoicesStartAndEndInSilence) {
    // Two loud voices overlapping would clip without the scaling.
    const SynthSound sound{{{0.f, 0.3f, SynthWave::Square, 300.f, 300.f, 1.f, 0.01f},
                            {0.1f, 0.3f, SynthWave::Square, 450.f, 450.f, 1.f, 0.01f}},
                           0.8f, 1};
    // The length is the end of the last tone, 0.1 + 0.3, not the sum of both lengths.
    EXPECT_FLOAT_EQ(SynthDuration(sound), 0.4f);
    const auto samples = RenderSound(sound);
    ASSERT_EQ(samples.size(), static_cast<size_t>(0.4f * SynthSampleRate + 0.5f));
    EXPECT_NEAR(Loudest(samples), 0.8 * 32767, 1);
    EXPECT_LT(std::abs(samples.front()), 100) << "no click at the start";
    EXPECT_LT(std::abs(samples.back()), 100) << "no click at the end";
    // The second voice starts 0.1 s in: before it, only the first sounds.
    const std::vector<int16_t> first(samples.begin(), samples.begin() + SynthSampleRate / 10);
    // Alone, the first voice is raised to the full 0.8 peak. In the pair the louder overlap takes
    // that peak, so the same voice must come out quieter.
    const auto alone = RenderSound({{sound.tones[0]}, 0.8f, 1});
    EXPECT_GT(Loudest(alone), Loudest(first)) << "the pair is scaled down against the first voice alone";
}

TEST(Synth, NoiseFollowsItsSeedAndSilenceStaysSilent) {
    const auto noise = [](uint32_t seed) {
        return RenderSound({{{0.f, 0.1f, SynthWave::Noise, 3000.f, 3000.f, 1.f, 0.001f}}, 0.5f, seed});
    };
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
    EXPECT_GT(Loudest(noise(7)), 0);

    // A gain of 0 leaves no peak to scale to; the result must still have its full length, all
    // zeros.
    const auto muted = RenderSound({{{0.f, 0.1f, SynthWave::Sine, 440.f, 440.f, 0.f, 0.001f}}, 0.5f, 1});
    ASSERT_EQ(muted.size(), static_cast<size_t>(SynthSampleRate / 10));
    EXPECT_EQ(Loudest(muted), 0);
    EXPECT_TRUE(RenderSound({}).empty());
}

}  // namespace

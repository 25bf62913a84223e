/*
 * Checks the samples made for each game cue: first one cue at a time for length, loudness and a
 * quiet ending, then in pairs for likeness. The helpers work on raw 16-bit samples and do their
 * sums in double.
 */
#include "app/audio/CueSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double Rms(const std::vector<int16_t>& s) {
    double sum = 0.0;
    // Three squares of samples near 32767 would already overflow a 32-bit int.
    for (int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// How alike two sounds are, from -1 to 1, over the shorter one.
double Likeness(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    // Dividing by both energies takes volume out: if b is a at twice the volume, ab is 2aa and the
    // root is 2aa, giving 1.
    return ab / std::sqrt(aa * bb);
}

TEST(CueSounds, EveryCueIsShortAudibleUnclippedAndTheSameEachTime) {
    for (GameCue cue : AllGameCues) {
        SCOPED_TRACE(EnumName(cue));
        const auto samples = CueSamples(cue);
        const double seconds = static_cast<double>(samples.size()) / SynthSampleRate;
        // A sound holds a whole number of samples, so its length may miss the nominal one by up to
        // one sample.
        EXPECT_NEAR(seconds, SynthDuration(CueSound(cue)), 1.0 / SynthSampleRate);
        // Long enough to hear, short enough not to pile up in a busy wave.
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 1.0);
        int loudest = 0;
        for (int16_t v : samples) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        EXPECT_LT(loudest, 32767 * 0.8) << "headroom for several cues at once";
        EXPECT_GT(Rms(samples), 32767 * 0.03) << "audible";
        EXPECT_LT(std::abs(samples.back()), 200) << "fades out without a click";
        EXPECT_EQ(CueSamples(cue), samples);
    }
}

TEST(CueSounds, NoTwoCuesSoundAlike) {
    for (size_t i = 0; i < AllGameCues.size(); ++i) {
        // Likeness is symmetric, so starting past i tests each pair once.
        for (size_t j = i + 1; j < AllGameCues.size(); ++j) {
            const GameCue a = AllGameCues[i], b = AllGameCues[j];
            SCOPED_TRACE(std::string(EnumName(a)) + " and " + EnumName(b));
            EXPECT_LT(Likeness(CueSamples(a), CueSamples(b)), 0.5);
        }
    }
}

}  // namespace

/*
 * Checks how a text is typed or scrambled into another, first as a pure function and then as a
 * running tween. The first tests ask a TextReveal for the string at a given number of revealed
 * characters, with no context or clock. The fixture then runs the same behaviour through the tween
 * runner, which reads the old text through a getter and hands each new string to a setter that
 * logs it. Rich text tags take no part in the count, so a string cut at any step still has its
 * tags in pairs.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::TextReveal;
using engine::Unrevealed;

constexpr float Dt = 1.f / 60.f;

TEST(TextRevealTest, TypingReplacesThePreviousTextCharacterByCharacter) {
    struct Case {
        const char* target;
        const char* previous;
        size_t revealed;
        const char* expected;
    };
    // Revealed characters overwrite the old text from the left, and the rest of the old text shows
    // through. "Win" over "Loser" at 2 gives "Wi" and "ser". The count runs to the longer of the
    // two texts, so the steps past 3 eat up the leftover "er" until 5 leaves just "Win".
    const Case cases[] = {
        {"Level Complete", "", 0, ""},
        {"Level Complete", "", 5, "Level"},
        {"Level Complete", "", 14, "Level Complete"},
        {"Win", "Loser", 0, "Loser"},
        {"Win", "Loser", 2, "Wiser"},
        {"Win", "Loser", 3, "Win" "er"},
        {"Win", "Loser", 5, "Win"},
        {"Long text", "ab", 1, "Lb"},
    };
    for (const auto& c : cases) {
        const TextReveal reveal(c.target, c.previous, true);
        EXPECT_EQ(reveal.Typed(c.revealed), c.expected) << c.target << " over " << c.previous << " at " << c.revealed;
    }
}

TEST(TextRevealTest, TagsStayWholeAndBalanced) {
    struct Case {
        const char* target;
        size_t revealed;
        const char* expected;
    };
    // Tags cost nothing and appear before their characters do: at 0 the colour pair is already
    // there, empty. At 5 the count covers "red", the space and "o". Text that is no tag is
    // counted, so "1 < 2" at 3 includes the '<'.
    const Case cases[] = {
        {"<color=#ff0000>red</color> ok", 0, "<color=#ff0000></color>"},
        {"<color=#ff0000>red</color> ok", 2, "<color=#ff0000>re</color>"},
        {"<color=#ff0000>red</color> ok", 3, "<color=#ff0000>red</color>"},
        {"<color=#ff0000>red</color> ok", 5, "<color=#ff0000>red</color> o"},
        {"a<b>b</b>c", 1, "a<b></b>"},
        {"a<b>b</b>c", 2, "a<b>b</b>"},
        {"a<b>b</b>c", 3, "a<b>b</b>c"},
        // Not tags: a lone '<', an empty pair.
        {"1 < 2", 3, "1 <"},
        {"<>x", 2, "<>"},
    };
    for (const auto& c : cases) {
        const TextReveal reveal(c.target, "", true);
        EXPECT_EQ(reveal.Typed(c.revealed), c.expected) << c.target << " at " << c.revealed;
    }
}

TEST(TextRevealTest, CountsCharactersNotTagsOrBytes) {
    struct Case {
        const char* text;
        bool richText;
        size_t length;
    };
    // With rich text off the tags count as characters: 3 + 5 + 4 = 12. The accented letter takes
    // two bytes but counts once, so five bytes make 4.
    const Case cases[] = {
        {"<b>Level</b>", true, 5}, {"<b>Level</b>", false, 12}, {"caf\xc3\xa9", true, 4}, {"", true, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TextReveal(c.text, "", c.richText).TargetLength(), c.length) << c.text;
    // A multi-byte character is revealed whole.
    EXPECT_EQ(TextReveal("\xc3\xa9t\xc3\xa9", "", true).Typed(1), "\xc3\xa9");
}

TEST(TextRevealTest, ScrambledShowsRandomDigitsForTheUnrevealedRest) {
    engine::Random random(3);
    // The old text has three digits and the new one four, so the size check below shows that the
    // scrambled rest takes its length from the target.
    const TextReveal reveal("<color=#ffff00>1250</color>", "999", true);
    for (size_t revealed = 0; revealed <= 4; ++revealed) {
        const std::string shown = reveal.Scrambled(revealed, random);
        const std::string open = "<color=#ffff00>";
        const std::string close = "</color>";
        // These checks stop the test on failure, because the sizes subtracted below would wrap
        // around on a string too short to hold both tags.
        ASSERT_EQ(shown.substr(0, open.size()), open);
        ASSERT_EQ(shown.substr(shown.size() - close.size()), close);
        const std::string digits = shown.substr(open.size(), shown.size() - open.size() - close.size());
        ASSERT_EQ(digits.size(), 4u);
        EXPECT_EQ(digits.substr(0, revealed), std::string("1250").substr(0, revealed));
        // The cast is needed because isdigit is undefined for a negative char.
        for (char ch : digits) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << shown;
    }
}

struct TextTweenTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The two strings stores come before
    // the context so that they outlive the tweens writing to them, and the two references come
    // after it because they are taken from it.
    std::string text;
    std::vector<std::string> shown;
    engine::Context context;
    engine::GameObject& object = context.CreateObject("Text");
    engine::Tweens& tweens = engine::Tweens::Of(context);

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }

    engine::TweenHandle Tween(std::string end, float duration, engine::TextTweenStyle style,
                              engine::TweenOptions options = {}) {
        return tweens.Text(
            object, [this] { return text; },
            [this](const std::string& s) {
                text = s;
                shown.push_back(s);
            },
            std::move(end), duration, style, std::move(options));
    }
};

TEST_F(TextTweenTest, TypingEndsExactlyOnTheTargetAndNeverShowsHalfATag) {
    bool completed = false;
    Tween("<b>Level</b> Complete", 1.f, {}, {.ease = engine::Ease::Linear, .onComplete = [&] { completed = true; }});
    Run(60);
    EXPECT_TRUE(completed);
    EXPECT_EQ(text, "<b>Level</b> Complete");
    // Makes sure the loop below has strings to look at; over an empty log it would pass without
    // checking any.
    ASSERT_GT(shown.size(), 5u);
    for (const auto& s : shown) {
        EXPECT_EQ(s.substr(0, 3), "<b>") << s;
        EXPECT_NE(s.find("</b>"), std::string::npos) << s;
    }
    // Written only when the count of characters shown changes: 0 to 14.
    EXPECT_EQ(shown.size(), 15u);
}

TEST_F(TextTweenTest, TypingStartsFromTheTextShownWhenItStarts) {
    text = "Old";
    Tween("New!", 1.f, {}, {.ease = engine::Ease::Linear, .delay = 0.5f});
    // Ten frames are still inside the 30 of the delay, so the text set next is the one that gets
    // typed over.
    Run(10);
    text = "Later";
    Run(20 + 15);  // a quarter in: one of five characters typed
    EXPECT_EQ(text, "Nater");
    Run(45);
    EXPECT_EQ(text, "New!");
}

TEST_F(TextTweenTest, ScrambledNumberEndsExactlyOnTheNumber) {
    text = "41";
    Tween("42", 0.3f, {.unrevealed = engine::Unrevealed::RandomDigits});
    // 0.3 s is 18 frames, so this stops one short of the end, while the digits may still be
    // scrambled.
    Run(17);
    ASSERT_FALSE(shown.empty());
    for (const auto& s : shown) {
        EXPECT_EQ(s.size(), 2u) << s;
        for (char ch : s) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << s;
    }
    Run(1);
    EXPECT_EQ(text, "42");
}

TEST_F(TextTweenTest, ScrambledDigitsRepeatForTheSameRun) {
    // Each call builds its own context and target, so two equal logs mean that the digits depend
    // on nothing left over from an earlier run.
    auto play = [] {
        std::vector<std::string> log;
        engine::Context ctx;
        auto& o = ctx.CreateObject("Text");
        engine::Tweens::Of(ctx).Text(
            o, [] { return std::string("0"); }, [&](const std::string& s) { log.push_back(s); }, "123456", 0.5f,
            {.unrevealed = engine::Unrevealed::RandomDigits});
        for (int i = 0; i < 30; ++i) ctx.Tick(Dt);
        return log;
    };
    const auto first = play();
    EXPECT_EQ(first, play());
    EXPECT_EQ(first.back(), "123456");
}

TEST_F(TextTweenTest, ScramblingDoesNotDrawFromTheGameRandomSource) {
    // Stands for the context's random source as it is before any draw. The first numbers match
    // only if the tween took none, and only while a new context's source starts like this one.
    engine::Random reference(0);
    Tween("9999", 0.5f, {.unrevealed = engine::Unrevealed::RandomDigits});
    Run(30);
    EXPECT_EQ(context.random().Range(0, 1000000), reference.Range(0, 1000000));
}

TEST_F(TextTweenTest, KilledTypingStaysHalfTyped) {
    Tween("abcdef", 1.f, {}, {.ease = engine::Ease::Linear});
    // Half of the second types 3 of the 6 characters, and the 60 frames after the kill would have
    // been enough for the rest.
    Run(30);
    tweens.Kill(object);
    Run(60);
    EXPECT_EQ(text, "abc");
}

}  // namespace

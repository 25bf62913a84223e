/*
 * Checks the trace, which writes each event as one line of JSON to a stream the test opens. A
 * shooter component with callbacks of various argument types raises them, and the lines are parsed
 * back and compared by key. Where the exact form matters, such as key order or the digits of a
 * number, the raw text is compared instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Callback.h"
#include "engine/core/Context.h"

namespace {

enum class Kind { Plain, Fancy };
// With this function beside it, a Kind is traced by its name. Unnamed has no such function, so its
// value is traced as the number 3.
const char* EnumName(Kind k) { return k == Kind::Plain ? "Plain" : "Fancy"; }
enum class Unnamed { A = 3 };

class Shooter : public engine::Component {
public:
    // Each callback is given its owner and its own name. The trace joins the component type and
    // that name into the event, as in "Shooter.Shoot", and takes the object's name and id from the
    // owner.
    engine::Callback<float> Shoot{this, "Shoot"};
    engine::Callback<> Empty{this, "Empty"};
    engine::Callback<Kind> Chose{this, "Chose"};
    engine::Callback<Unnamed> Numbered{this, "Numbered"};
    engine::Callback<engine::Component*> Hit{this, "Hit"};
    engine::Callback<engine::Transform*> Fell{this, "Fell"};
    engine::Callback<std::string> Said{this, "Said"};
};

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    // The parser throws on bad input, so every line has to be a complete JSON value by itself.
    // Empty text gives an empty list.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(TraceTest, CallbackRaisesAreWrittenAsJsonLines) {
    engine::Context context;
    std::ostringstream out;
    context.trace().Open(out);
    auto& shooter = context.CreateObject("Ballista").AddComponent<Shooter>();
    auto& target = context.CreateObject("Target").AddComponent<Shooter>();
    // Three frames of 0.5 s, so the events below carry frame 3 and time 1.5 on both clocks.
    for (int i = 0; i < 3; ++i) context.Tick(0.5f);
    shooter.Shoot.Raise(0.4f);
    shooter.Empty.Raise();
    shooter.Chose.Raise(Kind::Fancy);
    shooter.Numbered.Raise(Unnamed::A);
    shooter.Hit.Raise(&target);
    shooter.Fell.Raise(&target.transform());
    shooter.Said.Raise("hi");
    // Changing the time scale is traced too, which makes the eighth line after the seven raises.
    context.time().SetTimeScale(0.f);

    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 8u);
    const auto& shoot = lines[0];
    EXPECT_EQ(shoot["ev"], "Shooter.Shoot");
    EXPECT_EQ(shoot["f"], 3);
    EXPECT_DOUBLE_EQ(shoot["t"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(shoot["rt"].get<double>(), 1.5);
    EXPECT_EQ(shoot["obj"], "Ballista");
    EXPECT_EQ(shoot["id"], shooter.gameObject().Id());
    // Searched in the raw text because parsing would hide the digits. The nearest float to 0.4,
    // widened to double and printed in full, would start 0.400000005.
    EXPECT_NE(out.str().find("\"args\":[0.4]}"), std::string::npos) << "floats print as their shortest decimal";
    EXPECT_EQ(lines[1]["args"], nlohmann::json::array());
    EXPECT_EQ(lines[2]["args"][0], "Fancy");
    EXPECT_EQ(lines[3]["args"][0], 3);
    EXPECT_EQ(lines[4]["args"][0], "Target");
    EXPECT_EQ(lines[5]["args"][0], "Target") << "a transform prints as its object";
    EXPECT_EQ(lines[6]["args"][0], "hi");
    EXPECT_EQ(lines[7]["ev"], "Time.Scale");
    EXPECT_EQ(lines[7]["args"][0], 0.0);
}

TEST(TraceTest, ARaiseIsWrittenToTheTraceOfTheRaisersOwnContext) {
    engine::Context first;
    std::ostringstream firstOut;
    first.trace().Open(firstOut);
    auto& shooter = first.CreateObject("Ballista").AddComponent<Shooter>();
    engine::Context second;  // now current, tracing nothing
    // The second context is current by now. If the raise went to the current context's trace, the
    // first stream would stay empty.
    shooter.Empty.Raise();
    const auto lines = Lines(firstOut.str());
    ASSERT_EQ(lines.size(), 1u) << firstOut.str();
    EXPECT_EQ(lines[0]["ev"], "Shooter.Empty");
}

TEST(TraceTest, KeysComeInAFixedOrderWithThreeDecimals) {
    engine::Context context;
    std::ostringstream out;
    context.trace().Open(out);
    auto& shooter = context.CreateObject("StartTap").AddComponent<Shooter>();
    context.Tick(1.f / 60.f);
    shooter.Empty.Raise();
    // Compared as text because looking values up by key says nothing of their order. One frame of
    // 1/60 s is 0.01666..., which is written as 0.017.
    EXPECT_EQ(out.str(), "{\"f\":1,\"t\":0.017,\"rt\":0.017,\"ev\":\"Shooter.Empty\",\"obj\":\"StartTap\",\"id\":" +
                             std::to_string(shooter.gameObject().Id()) + ",\"args\":[]}\n");
}

TEST(TraceTest, AnEventMayNameItsObjectByALabelAndKeepTheObjectsId) {
    engine::Context context;
    std::ostringstream out;
    context.trace().Open(out);
    auto& screen = context.CreateObject("LoseScreen");
    // The label takes the place of the object's own name, while the id still comes from the
    // object. With no object the label stays and the id is null.
    context.trace().Emit("Screen.Show", "UILoseScreen", &screen, nlohmann::json::array());
    context.trace().Emit("Screen.Hide", "UILoseScreen", nullptr, nlohmann::json::array({1}));
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["obj"], "UILoseScreen");
    EXPECT_EQ(lines[0]["id"], screen.Id());
    EXPECT_EQ(lines[1]["obj"], "UILoseScreen");
    EXPECT_TRUE(lines[1]["id"].is_null());
    EXPECT_EQ(lines[1]["args"], nlohmann::json::array({1}));
}

TEST(TraceTest, DestructionIsTracedOncePerRequest) {
    engine::Context context;
    std::ostringstream out;
    context.trace().Open(out);
    auto& arrow = context.CreateObject("Arrow");
    // The child goes with its parent but gets no line of its own, and the second request for the
    // arrow adds none either, so one line is expected in all.
    context.CreateObject("Carried", &arrow.transform());
    context.Destroy(arrow);
    context.Destroy(arrow);
    context.Tick(0.1f);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["ev"], "Object.Destroyed");
    EXPECT_EQ(lines[0]["obj"], "Arrow");
}

TEST(TraceTest, NothingIsWrittenWhileClosed) {
    engine::Context context;
    std::ostringstream out;
    auto& shooter = context.CreateObject("Ballista").AddComponent<Shooter>();
    shooter.Shoot.Raise(0.4f);
    // Opening and closing write nothing themselves, so the stream stays empty with one raise
    // before and one after.
    context.trace().Open(out);
    context.trace().Close();
    shooter.Shoot.Raise(0.4f);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace

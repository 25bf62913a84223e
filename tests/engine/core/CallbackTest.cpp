/*
 * Checks how engine::Callback keeps and calls its subscribers, including when handlers change the
 * list or destroy objects in the middle of a raise. Each test gets a fresh Context with a Source
 * component that owns the callbacks, and subscribes small receivers to it. Raising runs their
 * handlers, which append to a shared log or bump a counter, and the test compares that record with
 * the expected calls. Results are read straight after Raise; Tick is needed just for the
 * destruction case, because destroyed objects go at the end of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Callback.h"
#include "engine/core/Context.h"

namespace {

struct Calls {
    std::vector<std::string> log;
};

class Receiver {
public:
    Receiver(Calls& calls, std::string name) : _calls(calls), _name(std::move(name)) {}
    void OnEvent() { _calls.log.push_back(_name); }
    void OnOther() { _calls.log.push_back(_name + ".other"); }
    // The cast drops the fraction, so 7.f is logged as "a:7" and not with the decimals
    // std::to_string gives a float.
    void OnValue(float v) { _calls.log.push_back(_name + ":" + std::to_string(static_cast<int>(v))); }

private:
    Calls& _calls;
    std::string _name;
};

class Source : public engine::Component {
public:
    engine::Callback<> Happened{this, "Happened"};
    engine::Callback<float> Valued{this, "Valued"};
};

struct CallbackTest : ::testing::Test {
    // Must stay above `source`: members are initialised in declaration order, and the initialiser
    // of `source` already uses the context.
    engine::Context context;
    Source& source = context.CreateObject("Source").AddComponent<Source>();
    Calls calls;
};

TEST_F(CallbackTest, RaisesSubscribersSynchronouslyInSubscriptionOrder) {
    Receiver a(calls, "a"), b(calls, "b"), c(calls, "c");
    // The order b, a, c matches neither the names nor the declarations, so sorting by either would
    // fail the check.
    source.Happened.Subscribe(&b, &Receiver::OnEvent);
    source.Happened.Subscribe(&a, &Receiver::OnEvent);
    source.Happened.Subscribe(&c, &Receiver::OnEvent);
    source.Happened.Raise();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(CallbackTest, RaiseWithoutSubscribersIsStillTraced) {
    std::ostringstream out;
    context.trace().Open(out);
    source.Happened.Raise();
    source.Valued.Raise(1.f);
    const std::string text = out.str();
    // Two raises give exactly two newlines: one line per raise, and none written by opening the
    // trace.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("\"ev\":\"Source.Valued\""), std::string::npos) << text;
}

TEST_F(CallbackTest, PassesItsArgument) {
    Receiver a(calls, "a");
    source.Valued.Subscribe(&a, &Receiver::OnValue);
    source.Valued.Raise(7.f);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"a:7"}));
}

TEST_F(CallbackTest, UnsubscribeMatchesReceiverAndHandlerThroughAFreshListener) {
    Receiver a(calls, "a"), b(calls, "b");
    source.Happened.Subscribe(&a, &Receiver::OnEvent);
    source.Happened.Subscribe(&a, &Receiver::OnOther);
    source.Happened.Subscribe(&b, &Receiver::OnEvent);
    // The listener is built anew here, so it can match the stored one just by receiver and
    // handler. Of a's two subscriptions OnEvent goes and OnOther stays, giving "a.other", "b".
    source.Happened.Unsubscribe(engine::Listener<>::Bind(&a, &Receiver::OnEvent));
    source.Happened.Raise();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"a.other", "b"}));
}

TEST_F(CallbackTest, UnsubscribingAnUnknownListenerChangesNothing) {
    Receiver a(calls, "a"), b(calls, "b");
    source.Happened.Subscribe(&a, &Receiver::OnEvent);
    // Right handler with the wrong receiver, then right receiver with the wrong handler: one
    // matching half must not be enough.
    source.Happened.Unsubscribe(&b, &Receiver::OnEvent);
    source.Happened.Unsubscribe(&a, &Receiver::OnOther);
    EXPECT_EQ(source.Happened.SubscriberCount(), 1u);
}

TEST_F(CallbackTest, DoubleSubscriptionCountsTwiceAndOneUnsubscribeDropsBoth) {
    Receiver a(calls, "a");
    source.Happened.Subscribe(&a, &Receiver::OnEvent);
    // Repeats are kept, not merged: one raise logs "a" twice, and the single Unsubscribe below
    // brings the count from 2 to 0.
    source.Happened.Subscribe(&a, &Receiver::OnEvent);
    source.Happened.Raise();
    EXPECT_EQ(calls.log.size(), 2u);
    source.Happened.Unsubscribe(&a, &Receiver::OnEvent);
    EXPECT_EQ(source.Happened.SubscriberCount(), 0u);
}

// Receivers that change the list while it is being raised.
class Mutator {
public:
    Mutator(engine::Callback<>& cb, Calls& calls, std::string name) : _cb(cb), _calls(calls), _name(std::move(name)) {}
    // Must be set before a raise reaches AddTarget or RemoveTarget; RemoveSelf does not use it.
    Mutator* target = nullptr;
    void AddTarget() { Log(); _cb.Subscribe(target, &Mutator::Log); }
    // Matches the target's Log handler, so a victim has to be subscribed with Log to be removed.
    void RemoveTarget() { Log(); _cb.Unsubscribe(target, &Mutator::Log); }
    void RemoveSelf() { Log(); _cb.Unsubscribe(this, &Mutator::RemoveSelf); }
    void Log() { _calls.log.push_back(_name); }

private:
    engine::Callback<>& _cb;
    Calls& _calls;
    std::string _name;
};

TEST_F(CallbackTest, ListenerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Mutator adder(source.Happened, calls, "adder"), late(source.Happened, calls, "late");
    adder.target = &late;
    source.Happened.Subscribe(&adder, &Mutator::AddTarget);
    source.Happened.Raise();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"adder"}));
    calls.log.clear();
    // This raise reaches `late`, added by the first one. AddTarget also subscribes it a second
    // time now, but that entry is not called yet, so "late" appears once.
    source.Happened.Raise();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(CallbackTest, ListenerRemovedDuringARaiseIsNotCalledIfNotYetReached) {
    Mutator remover(source.Happened, calls, "remover"), victim(source.Happened, calls, "victim");
    remover.target = &victim;
    source.Happened.Subscribe(&remover, &Mutator::RemoveTarget);
    // Subscribed after the remover, so it is still waiting its turn when RemoveTarget drops it.
    source.Happened.Subscribe(&victim, &Mutator::Log);
    source.Happened.Raise();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"remover"}));
}

TEST_F(CallbackTest, ListenerMayRemoveItselfDuringARaise) {
    Mutator self(source.Happened, calls, "self");
    Receiver after(calls, "after");
    source.Happened.Subscribe(&self, &Mutator::RemoveSelf);
    source.Happened.Subscribe(&after, &Receiver::OnEvent);
    // Removing the current entry must not make the raise skip its neighbour: the first raise logs
    // "self", "after" and the second just "after".
    source.Happened.Raise();
    source.Happened.Raise();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"self", "after", "after"}));
}

class ComponentReceiver : public engine::Component {
public:
    explicit ComponentReceiver(int& calls) : _calls(calls) {}
    void OnEvent() { ++_calls; }

private:
    // Refers to a counter owned by the test, which can therefore still be read once the component
    // is gone.
    int& _calls;
};

class Destroyer : public engine::Component {
public:
    engine::Ref<engine::GameObject> victim;
    void OnEvent() {
        // The weak reference reads as null after the victim is gone, so the second raise does not
        // ask for its destruction again.
        if (auto* v = victim.Get()) context().Destroy(*v);
    }
};

TEST_F(CallbackTest, HandlerMayDestroyObjectsAndDestroyedReceiversAreNeverCalled) {
    auto& victimObject = context.CreateObject("Victim");
    int victimCalls = 0;
    auto& victim = victimObject.AddComponent<ComponentReceiver>(victimCalls);
    auto& destroyer = context.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.victim = &victimObject;
    // Subscribed ahead of the victim, so destruction is requested before the victim's turn in the
    // same raise.
    source.Happened.Subscribe(&destroyer, &Destroyer::OnEvent);
    source.Happened.Subscribe(&victim, &ComponentReceiver::OnEvent);
    source.Happened.Raise();
    EXPECT_EQ(victimCalls, 1) << "destruction waits for the end of the frame";
    context.Tick(1.f / 60.f);
    // The victim never unsubscribed: it must still never be reached.
    source.Happened.Raise();
    EXPECT_EQ(victimCalls, 1);
}

}  // namespace

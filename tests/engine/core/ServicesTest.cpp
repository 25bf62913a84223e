#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Services.h"

namespace {

using Log = std::vector<std::string>;

// Logs its own end, and what it could still find of the others then.
struct Logged {
    Logged(Log& into, std::string label, engine::Services* others = nullptr)
        : log(into), name(std::move(label)), services(others) {}
    virtual ~Logged();
    Log& log;
    std::string name;
    engine::Services* services;
};

struct Physics : Logged {
    using Logged::Logged;
};
struct Tweens : Logged {
    using Logged::Logged;
};
struct Store : Logged {
    using Logged::Logged;
};

// Defined below Physics because it looks that type up. The lookup runs while the container is
// being emptied, which is how a service's view of the others at its end gets into the log.
Logged::~Logged() {
    std::string seen;
    if (services) seen = services->Find<Physics>() ? " sees Physics" : " sees no Physics";
    log.push_back(name + " ends" + seen);
}

TEST(ServicesTest, ReleasedInReverseOrderAndEachCanStillFindTheEarlierOnes) {
    Log log;
    {
        engine::Services services;
        services.Emplace<Physics>(log, "Physics");
        // Only this one is given the container, so only its line says what it saw. Physics was
        // registered before it and is therefore still there.
        services.Emplace<Tweens>(log, "Tweens", &services);
        services.Emplace<Store>(log, "Store");
    }
    EXPECT_EQ(log, (Log{"Store ends", "Tweens ends sees Physics", "Physics ends"}));
}

TEST(ServicesTest, ProvidingATypeAgainReplacesTheOldOneAtOnce) {
    Log log;
    engine::Services services;
    services.Emplace<Physics>(log, "first");
    services.Emplace<Tweens>(log, "Tweens");
    Physics& second = services.Emplace<Physics>(log, "second");
    EXPECT_EQ(log, (Log{"first ends"}));
    EXPECT_EQ(&services.Get<Physics>(), &second);
    services.Clear();
    // The replacement counts as registered last.
    EXPECT_EQ(log, (Log{"first ends", "second ends", "Tweens ends"}));
}

TEST(ServicesTest, AMissingServiceIsAbsentOrAnError) {
    engine::Services services;
    EXPECT_EQ(services.Find<Store>(), nullptr);
    EXPECT_THROW(services.Get<Store>(), std::logic_error);
}

}  // namespace

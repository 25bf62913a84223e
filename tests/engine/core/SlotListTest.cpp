#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/SlotList.h"

namespace {

struct Member {
    int id = 0;
    int slot = -1;
    std::shared_ptr<engine::LifeToken> life = std::make_shared<engine::LifeToken>();
    const std::shared_ptr<engine::LifeToken>& LifeTokenPtr() const { return life; }
};

std::vector<int> Ids(engine::SlotList<Member>& list) {
    std::vector<int> ids;
    list.ForEach([&](Member& m) { ids.push_back(m.id); });
    return ids;
}

// A long random run of joins and leaves, many enough to close up holes again
// and again, must keep exactly the order a plain list would.
TEST(SlotListTest, KeepsJoinOrderThroughJoinsLeavesAndRejoins) {
    std::vector<Member> members(60);
    for (int i = 0; i < 60; ++i) members[static_cast<size_t>(i)].id = i;
    engine::SlotList<Member> list(&Member::slot);
    std::vector<int> model;
    std::mt19937 rng(5);
    for (int step = 0; step < 5000; ++step) {
        Member& m = members[rng() % members.size()];
        const bool listed = std::find(model.begin(), model.end(), m.id) != model.end();
        if (rng() % 3 == 0) {
            ASSERT_EQ(list.Add(m), !listed);
            if (!listed) model.push_back(m.id);
        } else {
            ASSERT_EQ(list.Remove(m), listed);
            std::erase(model, m.id);
        }
        ASSERT_EQ(list.Contains(m), std::find(model.begin(), model.end(), m.id) != model.end());
        ASSERT_EQ(list.Count(), model.size());
        if (step % 50 == 0) {
            ASSERT_EQ(Ids(list), model) << "step " << step;
        }
    }
    EXPECT_EQ(Ids(list), model);
    std::vector<int> items;
    for (Member* m : list.Items()) items.push_back(m->id);
    EXPECT_EQ(items, model);
}

// A visit sees the members listed when it began that are still listed; the
// list is not closed up under it, however many leave on the way.
TEST(SlotListTest, VisitingToleratesJoinsAndLeavesOnTheWay) {
    std::vector<Member> members(40);
    for (int i = 0; i < 40; ++i) members[static_cast<size_t>(i)].id = i;
    engine::SlotList<Member> list(&Member::slot);
    for (int i = 0; i < 30; ++i) list.Add(members[static_cast<size_t>(i)]);

    std::vector<int> seen;
    list.ForEach([&](Member& m) {
        seen.push_back(m.id);
        if (m.id == 2) {
            // Itself and the next 25: holes enough to close up, were it allowed.
            for (int k = 2; k < 28; ++k) list.Remove(members[static_cast<size_t>(k)]);
            list.Add(members[35]);
            list.Add(members[2]);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 28, 29}));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 28, 29, 35, 2}));
    for (int id : {0, 28, 29, 35, 2}) EXPECT_TRUE(list.Contains(members[static_cast<size_t>(id)])) << id;
    EXPECT_FALSE(list.Contains(members[3]));
}

// A member freed without leaving is skipped, and closing up does not write
// into it (the sanitiser build would catch the write).
TEST(SlotListTest, AMemberFreedWithoutLeavingIsSkipped) {
    engine::SlotList<Member> list(&Member::slot);
    std::vector<std::unique_ptr<Member>> members;
    for (int i = 0; i < 40; ++i) {
        members.push_back(std::make_unique<Member>());
        members.back()->id = i;
        list.Add(*members.back());
    }
    members[1]->life->alive = false;
    members[1].reset();
    EXPECT_EQ(Ids(list).size(), 39u);
    for (int i = 2; i < 40; ++i) list.Remove(*members[static_cast<size_t>(i)]);
    EXPECT_EQ(Ids(list), (std::vector<int>{0}));
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace

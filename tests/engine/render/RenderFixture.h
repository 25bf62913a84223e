/*
 * Gives each test a context of its own, since the framework builds a new fixture per test, with
 * helpers to fill it and move it on.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Context.h"

namespace rendertest {

class RenderFixture : public ::testing::Test {
protected:
    engine::GameObject& Object(const std::string& name, const glm::vec3& position = glm::vec3(0.f),
                               engine::Transform* parent = nullptr) {
        auto& o = context.CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    // `frames` frames of `seconds` each.
    void Run(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) context.Tick(seconds);
    }

    engine::Context context{7};
};

// Checks all three components even after one has failed, so a report shows the whole difference.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

}  // namespace rendertest

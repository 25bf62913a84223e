/*
 * Lets a test build a walled scene from JSON text, put arrows in it and step the game at a fixed
 * 60 frames a second. SetUp registers the component types and writes the prefab files that later
 * loads look up by name. A test then loads the arena, spawns an arrow and runs time, reading
 * results from components found by object name or from events counted in the trace text.
 */
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/data/EngineTypes.h"
#include "engine/data/Instantiate.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyHealth.h"
#include "game/projectiles/Projectile.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/support/GameServices.h"
#include "tests/game/support/InstallerTemplates.h"
#include "tests/support/TraceCount.h"

namespace testing_support {

// The ordinary arrow as the level ships it: two slots for carried bodies on
// either side of its shaft, clear of its ray, and its damage dealer off.
inline const char* DefaultArrowPrefab = R"({
  "id": "arrow", "name": "DefaultArrow",
  "components": [
    {"type": "DefaultArrow"},
    {"type": "WallsFinder", "_wallLayer": ["Wall"]},
    {"type": "DamageDealer", "enabled": false, "_enemyLayer": ["Enemy"]},
    {"type": "EnemiesHolder", "_positionsOnProjectile": [{"ref": "slot1"}, {"ref": "slot2"}]}
  ],
  "children": [
    {"id": "slot1", "name": "Slot1", "position": [0.6, 0, -0.5]},
    {"id": "slot2", "name": "Slot2", "position": [-0.6, 0, -0.5]}
  ]
})";

// A wall across the +z axis at z = 20 (its face at 19.5) and one across +x
// at x = 20, both on the wall layer.
inline std::string Walls() {
    // The two objects are joined by a comma with none at the end, so whoever appends more must add
    // one. The boxes span y from -5 to 5, which covers arrows flying at y = 1.
    return R"({"name": "WallNorth", "layer": "Wall", "position": [0, 0, 20],
      "components": [{"type": "BoxCollider", "size": [60, 10, 1]}]},
    {"name": "WallEast", "layer": "Wall", "position": [20, 0, 0],
      "components": [{"type": "BoxCollider", "size": [1, 10, 60]}]})";
}

// An enemy stand-in on the enemy layer: a body, its health and its defender.
inline std::string Target(const std::string& name, glm::vec3 p, float health) {
    // The name goes in unescaped, so it must hold no quote or backslash. std::to_string writes six
    // decimals: 0.5 becomes 0.500000.
    return R"({"name": ")" + name + R"(", "layer": "Enemy", "position": [)" + std::to_string(p.x) + "," +
           std::to_string(p.y) + "," + std::to_string(p.z) + R"(],
      "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 2},
                     {"type": "EnemyHealth", "_maxHealth": )" +
           std::to_string(health) + R"(}, {"type": "EnemyDefender"}]})";
}

class ArrowFixture : public DataFixture {
protected:
    static constexpr float Dt = 1.f / 60.f;
    std::ostringstream trace;
    GameServices services{context};

    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        Write("prefabs/DefaultArrow.json", DefaultArrowPrefab);
        WriteInstallerTemplates(dir);
        // Events raised while a scene loads are recorded too; a test that counts from a later
        // point empties the stream first.
        context.trace().Open(trace);
    }

    void LoadArena(const std::string& objects = "") {
        // JSON allows no trailing comma, so one is added only when there are objects. Several
        // objects must already be separated by commas.
        LoadScene(R"({"objects": [)" + Walls() + (objects.empty() ? "" : ",") + objects + "]}",
                  R"({"Wall": 8, "Enemy": 9})");
    }

    engine::data::Template<Projectile> ArrowTemplate() {
        return engine::data::Template<Projectile>(Loader().FindTemplate("DefaultArrow", "test", ""));
    }

    // The angles are in degrees. The arrow comes back at rest with its dealer off; the caller
    // starts it.
    Projectile& SpawnArrow(glm::vec3 position, glm::vec3 euler = glm::vec3(0.f), glm::vec3 scale = glm::vec3(1.f)) {
        Projectile* arrow = engine::data::Instantiate(ArrowTemplate(), position, engine::EulerToQuat(euler));
        arrow->transform().SetLocalScale(scale);
        return *arrow;
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.25 s gives 15 even if the division lands
        // just under it. Less than half a frame runs nothing.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }

    template <class T>
    T& Component(const std::string& objectName) {
        engine::GameObject* o = Find(objectName);
        // Throwing fails the test with the object's name instead of dereferencing null.
        if (!o || !o->GetComponent<T>()) throw std::logic_error("no " + objectName + " with that component");
        return *o->GetComponent<T>();
    }

    // The qualified name is needed because this member hides the free function.
    int TraceCount(const std::string& event) const { return testing_support::TraceCount(trace.str(), event); }
};

}  // namespace testing_support

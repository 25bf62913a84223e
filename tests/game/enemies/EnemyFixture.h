/*
 * Builds enemies for tests out of JSON, the way the game loads its own. A test describes an enemy
 * with a small struct, which is turned into prefab text, written to the data folder, found again
 * by name through the loader and instantiated with the player injected. The setup registers the
 * types and writes the shared assets first, and a level with a player must be loaded before an
 * enemy is spawned. After that the test drives the context in fixed frames and looks up components
 * with helpers that throw when one is absent.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/data/EngineTypes.h"
#include "engine/data/Instantiate.h"
#include "game/GameTypes.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/support/GameServices.h"

namespace testing_support {

// An enemy's controller: states named the way the renderer poses them, the
// attack clip striking half-way through each second.
inline const char* EnemyControllerAsset = R"({"type": "AnimatorController",
  "parameters": [{"name": "move", "type": "bool"}, {"name": "attack", "type": "bool"},
                 {"name": "takeDamage", "type": "trigger"}, {"name": "die", "type": "trigger"},
                 {"name": "celebrate", "type": "trigger"}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
             {"name": "Attack", "length": 1, "loop": true, "events": [{"normalizedTime": 0.5, "operation": "Attack"}]},
             {"name": "Hit", "length": 0.3}, {"name": "Die", "length": 1}, {"name": "Celebrate", "length": 1, "loop": true}],
  "transitions": [{"from": "*", "to": "Die", "conditions": [{"parameter": "die"}]},
                  {"from": "*", "to": "Celebrate", "conditions": [{"parameter": "celebrate"}]},
                  {"from": "*", "to": "Hit", "conditions": [{"parameter": "takeDamage"}], "canTransitionToSelf": true},
                  {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "move", "equals": true}]},
                  {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "attack", "equals": true}]},
                  {"from": "Hit", "to": "Attack", "conditions": [{"parameter": "attack", "equals": true}], "exitTime": 1},
                  {"from": "Hit", "to": "Walk", "exitTime": 1}]})";

// What differs between the enemies of a test.
struct EnemyTemplate {
    // Names both the object and its prefab file, so a second template with the same name in one
    // test overwrites the first one's file.
    std::string name = "Enemy";
    // The registered type name of the enemy component on the root, for tests of a special kind of
    // enemy.
    std::string kind = "Enemy";
    float health = 3.f;
    float speed = 3.5f;
    float stoppingDistance = 1.5f;
    int damage = 3;
    // Extra fields of the kind's component, and extra children (protection).
    std::string kindFields = "";
    // JSON objects separated by commas, without a leading one; the prefab text adds the comma
    // after the mesh child.
    std::string children = "";
    // Test stand-ins may take the place of engine components.
    std::string agentType = "NavigationAgent";
    std::string animatorType = "Animator";
    // Type name of a state component on the root; the state machine's start reference is resolved
    // by it.
    std::string startState = "MoveState";
    // Unlike the children, this text must begin with its own comma, because it is pasted directly
    // after the last component.
    std::string extraComponents = "";
};

// An enemy template wired as the game's are: every state and transition on
// the root, picked by type; the ragdoll on a body child, the renderer and
// its hider on a mesh child.
inline std::string EnemyPrefab(const EnemyTemplate& s) {
    // The comma is added here, so a template gives plain fields such as "a": 1 and an empty text
    // leaves the JSON valid.
    const std::string kindFields = s.kindFields.empty() ? "" : ", " + s.kindFields;
    // The values are pasted in without escaping, so names and types must not contain quotes or
    // backslashes. References use the ids enemy, body and mesh, and those to a state or transition
    // also name the component type, since all of these sit on the same object.
    return R"({"id": "enemy", "name": ")" + s.name + R"(", "layer": "Enemy", "components": [
      {"type": ")" + s.kind + R"(", "_ragdoll": {"ref": "body"})" + kindFields + R"(},
      {"type": "EnemyHealth", "_maxHealth": )" + std::to_string(s.health) + R"(}, {"type": "EnemyDefender"},
      {"type": ")" + s.agentType + R"(", "speed": )" + std::to_string(s.speed) + R"(, "stoppingDistance": )" +
           std::to_string(s.stoppingDistance) + R"(},
      {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": ")" + s.animatorType + R"(", "controller": {"asset": "EnemyController"}},
      {"type": "EnemyAnimator"},
      {"type": "EnemyStateMachine", "_startState": {"ref": "enemy", "component": ")" + s.startState + R"("}},
      {"type": "MoveState", "_transitions": [{"ref": "enemy", "component": "DistanceToAttackTransition"},
                                             {"ref": "enemy", "component": "TargetDieTransition"}]},
      {"type": "AttackState", "_damage": )" + std::to_string(s.damage) + R"(,
       "_transitions": [{"ref": "enemy", "component": "TargetDieTransition"}]},
      {"type": "CelebrationState"},
      {"type": "DistanceToAttackTransition", "enabled": false, "_nextState": {"ref": "enemy", "component": "AttackState"}},
      {"type": "TargetDieTransition", "enabled": false, "_nextState": {"ref": "enemy", "component": "CelebrationState"}})" +
           s.extraComponents + R"(],
    "children": [
      {"id": "body", "name": "Body", "components": [{"type": "RagdollController"}], "children": [
        {"name": "Limb", "position": [0, 1, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
                                                             {"type": "SphereCollider", "enabled": false, "radius": 0.2}]}]},
      {"id": "mesh", "name": "Mesh", "components": [
        {"type": "SkinnedMeshRenderer", "model": "Enemy.Default", "materials": [{"asset": "Skin"}]},
        {"type": "EnemyHider", "_enemy": {"ref": "enemy"}, "_hiddenMaterial": {"asset": "Fade"}}]})" +
           (s.children.empty() ? "" : ",") + s.children + "]}";
}

// Writes the assets every enemy template uses into a data folder.
inline void WriteEnemyAssets(const std::filesystem::path& dataDir) {
    const std::pair<const char*, const char*> files[] = {
        {"EnemyController", EnemyControllerAsset},
        {"Skin", R"({"type": "Material", "name": "Skin", "color": [0.8, 0.3, 0.2, 1]})"},
        {"Fade", R"({"type": "Material", "name": "Fade", "color": [0.8, 0.3, 0.2, 1], "renderMode": "Transparent"})"},
        {"Plate", R"({"type": "Material", "name": "Plate", "color": [0.6, 0.6, 0.7, 1]})"},
        {"PlateFade", R"({"type": "Material", "name": "PlateFade", "color": [0.6, 0.6, 0.7, 1], "renderMode": "Transparent"})"},
    };
    std::filesystem::create_directories(dataDir / "assets");
    // The stream is a temporary that closes at the end of its statement, so every file is
    // completely written before anything loads it.
    for (const auto& [name, text] : files) std::ofstream(dataDir / "assets" / (std::string(name) + ".json")) << text;
}

// A level with the player at the origin and enemies copied from templates
// written by the test.
class EnemyFixture : public DataFixture {
protected:
    // The fixed length of a frame; Run and Frames both advance the context by this step.
    static constexpr float Dt = 1.f / 60.f;
    std::ostringstream trace;
    GameServices services{context};

    // The base setup comes first because the registry and the data folder used here belong to it.
    // The types must be registered before a scene or prefab that names them is loaded.
    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        WriteEnemyAssets(dir);
    }

    // Has to run before ThePlayer, ThePlayerHealth or Spawn, which look the player up and use it
    // without a null check.
    void LoadLevel(float playerHealth = 10.f) {
        LoadScene(R"({"objects": [{"id": "player", "name": "Player", "components": [
            {"type": "PlayerHealth", "_maxHealth": )" + std::to_string(playerHealth) + R"(}, {"type": "PlayerEffects"}, {"type": "Player"}]}]})");
    }

    Player& ThePlayer() { return *Find("Player")->GetComponent<Player>(); }
    PlayerHealth& ThePlayerHealth() { return *ThePlayer().Health(); }

    // Writes the template and copies it at a position for the player.
    Enemy& Spawn(const EnemyTemplate& enemy, glm::vec3 position) {
        // The prefab must be on disk before the loader is asked for it by name on the next line.
        Write("prefabs/" + enemy.name + ".json", EnemyPrefab(enemy));
        engine::data::Template<Enemy> tpl(Loader().FindTemplate(enemy.name, "test", ""));
        engine::di::InjectArgs args;
        // Hands the level's player to the new enemy as an injected argument, so the scene file
        // needs no reference between the two.
        args.Add(&ThePlayer());
        return *engine::data::Instantiate(tpl, position, glm::quat(1, 0, 0, 0), nullptr, args);
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Truncating could lose one when the division
        // lands just below a whole number; 0.3 s has to give 18 frames, not 17.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
    // Advances an exact number of frames, for checks where the rounding in Run would be in the
    // way.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) context.Tick(Dt);
    }

    // Finds a component on the same object as the given one. Throwing on a missing component makes
    // the test fail with a message, where a null reference would crash the whole run.
    template <class T>
    static T& Of(const engine::Component& c) {
        T* t = c.GetComponent<T>();
        if (!t) throw std::logic_error("no such component on the enemy");
        return *t;
    }

    // The first component of type T on the enemy or below it.
    template <class T>
    static T& Below(const engine::Component& c) {
        T* t = c.GetComponentInChildren<T>(true);
        if (!t) throw std::logic_error("no such component below the enemy");
        return *t;
    }
};

}  // namespace testing_support

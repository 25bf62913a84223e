/*
 * Plays a chest's appearance as a chain in which the end of one tween starts the next step.
 * Enabling shows the body with a turn and a punch, opens the lid, waits, and raises ChestOpen on
 * the bus. PowerUpSelected starts the second half, which closes the lid, shrinks the body and
 * disables the component. Enabling it again replays the chain.
 */
#include "game/rewards/Chest.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/services/Audio.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/shared/GameCues.h"
#include "game/shared/EventManager.h"

namespace {
void Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (auto* e = effect.Get()) e->Play();
}
void Stop(const engine::Ref<engine::ParticleSystem>& effect) {
    if (auto* e = effect.Get()) e->Stop();
}
}  // namespace

void Chest::Describe(engine::data::TypeBuilder<Chest>& t) {
    t.Field("_body", &Chest::_body)
        .Field("_meshRenderer", &Chest::_meshRenderer)
        .Field("_showEffect", &Chest::_showEffect)
        .Field("_openEffect", &Chest::_openEffect)
        .Field("_hideEffect", &Chest::_hideEffect)
        .Field("_showScale", &Chest::_showScale);
}

void Chest::OnCreate() {
    // Taken once, before a tween touches the scale, so that later showings start from the same
    // size.
    if (auto* body = _body.Get()) _bodyDefaultScale = body->transform().LocalScale();
}

void Chest::OnEnable() {
    EventManager::AddListener(CustomEventType::PowerUpSelected, this, &Chest::PowerUpSelected);
    ShowChest();
}

void Chest::OnDisable() { EventManager::RemoveListener(CustomEventType::PowerUpSelected, this, &Chest::PowerUpSelected); }

void Chest::PowerUpSelected(const EventParams*) { ClosetChest(); }

void Chest::ShowChest() {
    engine::GameObject* body = _body.Get();
    if (!body) return;
    engine::Transform& t = body->transform();
    // An earlier HideChest leaves the scale at 0, so it is restored before the body is shown
    // again.
    t.SetLocalScale(_bodyDefaultScale);
    body->SetActive(true);
    Play(_showEffect);
    engine::TweenRotateBy(t, _rotateVector, engine::Space::World, _showDuration, {.ease = engine::Ease::Linear});
    // The turn and the punch share one duration; only the punch carries the completion, so
    // OpenChest is called once.
    engine::PunchScale(t, BodyScale(), _showDuration, _vibratoPunch, _elasticityPunch,
                       {.ease = engine::Ease::Linear, .onComplete = [this] { OpenChest(); }});
}

void Chest::OpenChest() {
    TweenLid(_maxBlendShapeWeight, [this] {
        Stop(_showEffect);
        Play(_openEffect);
        StartRoutine(ChestOpened());
    });
}

engine::Routine Chest::ChestOpened() {
    // The pause starts when the lid tween has ended; the sound and the event follow it together.
    co_await engine::WaitForSeconds(_timeBeforePowerUps);
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::ChestOpen));
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
}

void Chest::ClosetChest() {
    Stop(_openEffect);
    TweenLid(_minBlendShapeWeight, [this] { HideChest(); });
}

void Chest::HideChest() {
    engine::GameObject* body = _body.Get();
    if (!body) return;
    engine::TweenScale(body->transform(), 0.f, _hideDuration, {.ease = engine::Ease::OutBounce, .onComplete = [this, body] {
                                                                    Play(_hideEffect);
                                                                    body->SetActive(false);
                                                                    // Disabling comes last and drops the bus listener
                                                                    // through OnDisable, so a later PowerUpSelected has
                                                                    // no effect here until the chest is enabled again.
                                                                    SetEnabled(false);
                                                                }});
}

// The lid moves from whatever weight it has now.
void Chest::TweenLid(float weight, std::function<void()> then) {
    engine::SkinnedMeshRenderer* lid = _meshRenderer.Get();
    if (!lid) {
        // Without a lid the next step runs at once, so the chain goes on with no opening or
        // closing time.
        then();
        return;
    }
    engine::TweenBlendShapeWeight(*lid, 0, weight, _openDuration, {.ease = engine::Ease::Linear, .onComplete = std::move(then)});
}

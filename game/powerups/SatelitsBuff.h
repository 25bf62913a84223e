#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

class Rotator;
class Satelit;

// The satellite shield: on the bus's Satelit every satellite comes back to its
// place in the ring and the ring turns; it stops when the last one is spent.
class SatelitsBuff : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<SatelitsBuff>& t);

    // Deactivates every satellite's object for the rest of the level (the
    // ballista sinking away after a win).
    void HideSatelits();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSatelits(const EventParams* payload);
    void SatelitDestroyed();

    // Designer-set; fills from the object and its active children.
    std::vector<engine::Ref<Satelit>> _satelits;
    // The ring's own rotator, whose transform carries the satellites.
    engine::Ref<Rotator> _rotator;
    // Run-time: satellites not yet spent since the last showing.
    int _activeSatelitsAmount = 0;
};

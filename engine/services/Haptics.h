#pragma once

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };
const char* EnumName(HapticImpact impact);

// Short impacts felt through the device. Every impact is traced as
// "Haptics.Light", "Haptics.Medium" or "Haptics.Heavy" whatever the backend.
class Haptics {
public:
    virtual ~Haptics() = default;

    void Light() { Impact(HapticImpact::Light); }
    void Medium() { Impact(HapticImpact::Medium); }
    void Heavy() { Impact(HapticImpact::Heavy); }
    void Impact(HapticImpact impact);

protected:
    virtual void Play(HapticImpact impact) = 0;
};

}  // namespace engine

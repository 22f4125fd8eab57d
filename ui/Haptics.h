#pragma once

#include <memory>
#include <string>
#include <vector>

// The named vibration patterns of a phone's haptics library.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

const char* HapticPresetName(HapticPreset preset);
const std::vector<HapticPreset>& AllHapticPresets();

// What vibrates. Phones plug their library in here; the desktop has nothing to shake.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void SetGlobalEnabled(bool on) = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    // amplitude and frequency 0..1, duration in seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
};

// The desktop back-end: accepts everything and does nothing visible.
class DesktopHaptics final : public IHaptics {
public:
    void SetGlobalEnabled(bool on) override { _enabled = on; }
    void PlayPreset(HapticPreset) override {}
    void PlayConstant(float, float, float) override {}
    bool GlobalEnabled() const { return _enabled; }

private:
    bool _enabled = true;
};

// The process's haptics back-end (the desktop one until a platform sets another).
namespace Haptics {
IHaptics& Current();
void SetCurrent(std::unique_ptr<IHaptics> haptics);  // null: back to the desktop one
}  // namespace Haptics

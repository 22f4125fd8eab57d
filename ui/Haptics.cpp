/*
 * Names and lists the presets, and holds the process's single haptics back-end. The back-end sits
 * in a function-local static, so it is built on first use and is there even for calls made during
 * static initialization.
 */
#include "ui/Haptics.h"

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "";
}

const std::vector<HapticPreset>& AllHapticPresets() {
    // Kept by hand: a new enumerator must be added here and to the switch above, or lists built
    // from this one will miss it.
    static const std::vector<HapticPreset> all{
        HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
        HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
        HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact};
    return all;
}

namespace {
std::unique_ptr<IHaptics>& Slot() {
    static std::unique_ptr<IHaptics> current = std::make_unique<DesktopHaptics>();
    return current;
}
}  // namespace

IHaptics& Haptics::Current() {
    return *Slot();
}
// Destroys the previous back-end, so a reference obtained from Current() must not be kept across
// this call.
void Haptics::SetCurrent(std::unique_ptr<IHaptics> haptics) {
    Slot() = haptics ? std::move(haptics) : std::make_unique<DesktopHaptics>();
}

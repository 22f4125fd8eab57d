#pragma once

namespace table {

// What the table asks of the advertisements: only the top banner. The ad controller of the
// monetisation layer plugs in here; until then the table talks to one that does nothing.
class IAdsControllerRummy {
public:
    enum class BannerPosition { Top, Bottom };

    virtual ~IAdsControllerRummy() = default;
    virtual void ShowBannerAd(BannerPosition /*position*/) {}
    virtual void HideBannerAd() {}

    // The controller in use (a do-nothing one when none is set).
    static IAdsControllerRummy& Current();
    // Register a controller; clear with the same pointer (nullptr: none).
    static void SetCurrent(IAdsControllerRummy* controller);
    static void ClearCurrent(const IAdsControllerRummy* controller);
};

}  // namespace table

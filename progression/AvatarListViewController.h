/*
 * Holds the timing and scale steps of the picker's entrance, and fills the grid both on Start and
 * on later enabling.
 */
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "progression/AvatarData.h"
#include "progression/AvatarView.h"
#include "progression/ItemListController.h"

// The avatar picker on the profile panel: one cell per avatar, brought in one after another.
class AvatarListViewController : public ItemListController<AvatarData, AvatarView> {
public:
    // Seconds of real time between two cells; Delay is added once, before the first.
    double Interval = 0.03;
    double Delay = 0;
    // Paired by index with TimerList, so both need the same length. The last scale is the size at
    // which a cell rests.
    std::array<Vector3, 4> ScaleList = {Vector3{1.1f, 1.1f, 1.1f}, Vector3{0.95f, 0.95f, 0.95f},
                                        Vector3{1.025f, 1.025f, 1.025f}, Vector3{1, 1, 1}};
    std::array<float, 4> TimerList = {0.15f, 0.05f, 0.05f, 0.05f};
    LayoutGroup* _gridLayout = nullptr;

    AvatarListViewController();

    void OnItemSelected(AvatarData& avatar);
    void Refresh();
    int ShownViews() const;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void BindViews();
    Routine Entrance();

    bool _started = false;
};

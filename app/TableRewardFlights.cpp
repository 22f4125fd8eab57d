/*
 * Connects the table's reward calls to the lobby's coin collector, so neither has to know the
 * other. AddTableRewardFlights builds the collector on its own canvas and gives the bridge a weak
 * reference to it. The bridge is the table's current rewards target from Awake until OnDestroy.
 */
#include "app/TableRewardFlights.h"

#if RUMMY_HAS_LOBBY && RUMMY_HAS_TABLE
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Style.h"
#include "lobby/RewardCollectingScript.h"
#include "table/ITableRewardsRummy.h"

namespace {

// Above the presentation (60), below the results board (70).
constexpr int kTableRewardCanvasOrder = 65;

class TableRewardsBridge final : public Component, public table::ITableRewardsRummy {
public:
    WeakRef<RewardCollectingScript> Collector;

    void MoveCoinToDestination(int value, Vector3 worldStart, Transform* destination) override {
        // The collector may be destroyed before the bridge; the call then does nothing and no
        // coins fly.
        RewardCollectingScript* collector = Collector.Get();
        if (!collector) return;
        // A loss flies as coins too; the sign only tells the table which way they went.
        collector->MoveCoinToDestination(std::abs(value), collector->WorldToCollectorPoint(worldStart), destination,
                                         false);
    }

protected:
    void Awake() override { table::ITableRewardsRummy::SetCurrent(this); }
    // Passes itself, so the call names which target is leaving.
    void OnDestroy() override { table::ITableRewardsRummy::ClearCurrent(this); }
};

}  // namespace

void AddTableRewardFlights(SceneManager& scenes) {
    Canvas& canvas = Style::MakeCanvas("TableRewardCanvas", kTableRewardCanvasOrder);
    RewardCollectingScript& collector = RewardCollectingScript::Build(canvas);
    auto& bridge = scenes.CreateObject("TableRewardsBridge").AddComponent<TableRewardsBridge>();
    bridge.Collector = &collector;
}
#else
// Builds without lobby or table keep the same function, so callers need no condition.
void AddTableRewardFlights(SceneManager&) {}
#endif

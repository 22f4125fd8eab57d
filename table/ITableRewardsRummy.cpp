/*
 * Holds one non-owning pointer to the registered rewards, with a shared do-nothing object
 * answering while it is null.
 */
#include "table/ITableRewardsRummy.h"

namespace table {

namespace {
ITableRewardsRummy* g_rewards = nullptr;
}  // namespace

ITableRewardsRummy& ITableRewardsRummy::Current() {
    static ITableRewardsRummy none;
    return g_rewards ? *g_rewards : none;
}

void ITableRewardsRummy::SetCurrent(ITableRewardsRummy* rewards) {
    g_rewards = rewards;
}

void ITableRewardsRummy::ClearCurrent(const ITableRewardsRummy* rewards) {
    // Only the registered object can clear itself, so a replacement survives.
    if (g_rewards == rewards) g_rewards = nullptr;
}

}  // namespace table

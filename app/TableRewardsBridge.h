#pragma once

class SceneManager;

// The table's coin flights and win celebration come from the lobby layer, which sits beside the
// table, so the program joins them: a reward collector, a win panel and the bridge the table's
// results talk to. Call from the table scene's builder.
void AddTableRewards(SceneManager& scenes);

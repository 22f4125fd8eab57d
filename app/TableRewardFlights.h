#pragma once

class SceneManager;

// The table's coin flights through the lobby's reward collector: the two layers sit side by side,
// so the program joins them. Call from the table scene's builder.
void AddTableRewardFlights(SceneManager& scenes);

#pragma once

// Builds the "Main_Menu" scene: the top bar (profile, coins, statistics, settings), the variant
// choice, the table carousel, every panel of the menu and the reward collector.
void BuildMainMenuScene();

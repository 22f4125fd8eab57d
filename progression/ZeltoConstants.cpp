/*
 * Gives the scene-change reasons their text names, picks a coin picture name by amount and sets
 * the shared process-wide values back for tests.
 */
#include "progression/ZeltoConstants.h"

const char* GameActionName(GameActionsEnum action) {
    switch (action) {
        case GameActionsEnum::none:
            return "none";
        case GameActionsEnum::login:
            return "login";
        case GameActionsEnum::start:
            return "start";
        case GameActionsEnum::end_game:
            return "end_game";
        case GameActionsEnum::exit_game:
            return "exit_game";
        case GameActionsEnum::restart:
            return "restart";
        case GameActionsEnum::continue_saved_game:
            return "continue_saved_game";
    }
    // Reached only by a value that matches no enumerator, such as a number cast to the enum.
    return "none";
}

std::string ZeltoConstants::Names::GetCoinName(int coinRequired) {
    if (coinRequired == 1) return "coin";
    // Zero and negative amounts end here too: 0 gives "coin_small_heap", while 50 gives
    // "coin_multiple".
    if (coinRequired < 50) return "coin_small_heap";
    return "coin_multiple";
}

void ZeltoConstants::ResetForTests() {
    GameRate = 0;
    ShowAdsOnTransition = false;
    AdNetworkToShowInTransition.clear();
    LastScene.clear();
    CurrentScene.clear();
    UpdateAsked = false;
    SceneNames::SceneToLoad.clear();
}

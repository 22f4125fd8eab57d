#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

namespace table {

// The back key at the table, and the way out to the menu. Once the game has started: a back
// press closes the exit panel when it shows, else closes whatever panel is open, else opens the
// exit panel.
class WindowsHandlerRummy final : public Component, public SceneInstance<WindowsHandlerRummy> {
public:
    void BackButtonPressed();
    // Leaves the table: the next entry shows the starting panel again.
    static void ExitGame();
    bool BackButtonIsPressed() const { return _backButtonIsPressed; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool _backButtonIsPressed = false;
};

}  // namespace table

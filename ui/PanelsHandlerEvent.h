#pragma once

#include "engine/core/Event.h"

// The one place panels and the scene's panel manager talk through.
class PanelsHandlerEvent {
public:
    static inline Event<bool> ExitPanelOpenStatusEvent;
    // A panel that closes gives its number.
    static inline Event<int> InformPanelClose;
    // The manager asks the panel with this number to close.
    static inline Event<int> RequestPanelClose;
    static inline Event<> SceneIsBeingChangedEvent;
    static inline Event<> OnForceCLoseAllPanels;
    // The back key with no panel open: the screen that owns an exit panel opens it.
    static inline Event<> OnRequestExitPanelOpen;
    static inline Event<bool> OnFriendsPanelOpen;
};

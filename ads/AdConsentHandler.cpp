/*
 * Completes the request inside the call, so listeners must subscribe beforehand.
 */
#include "ads/AdConsentHandler.h"

#include "engine/core/Log.h"

void AdConsentHandler::RequestConsent() {
    EngineLog::Info("consent already gathered so not required");
    OnConsentCompleted.Invoke();
}

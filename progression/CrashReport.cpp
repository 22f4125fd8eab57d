/*
 * Logs a failure's text as an error, then hands the same text to the event's subscribers.
 */
#include "progression/CrashReport.h"

#include "engine/core/Log.h"

namespace CrashReport {

Event<const std::string&>& OnHandledError() {
    static Event<const std::string&> event;
    return event;
}

void Report(const std::string& text) {
    EngineLog::Error(text);
    OnHandledError().Invoke(text);
}

}  // namespace CrashReport

#pragma once

#include <string>

#include "engine/core/Event.h"

// Handled failures worth sending to the crash reporter. The services layer listens; without a
// listener the text is only logged.
namespace CrashReport {

Event<const std::string&>& OnHandledError();
void Report(const std::string& text);

}  // namespace CrashReport

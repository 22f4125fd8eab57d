/*
 * Writes each line to the engine log and then raises the same text through OnLogMessage. The
 * StartLog and StopLog switch gates every method here except TestUrlIs. Warning and Error colour
 * the text first, so both outputs carry the tags.
 */
#include "ui/PrintLog.h"

#include "engine/core/Log.h"
#include "ui/ConversionFromString.h"

void PrintLog::Log(std::string_view text) {
    if (!_canPrintLog) return;
    const std::string line(text);
    EngineLog::Info(line);
    OnLogMessage.Invoke(line);
}

void PrintLog::Warning(std::string_view text) {
    if (!_canPrintLog) return;
    const std::string line = ConversionFromString::ColorIt(text, ColorType::Orange);
    EngineLog::Warning(line);
    OnLogMessage.Invoke(line);
}

void PrintLog::Error(std::string_view text) {
    if (!_canPrintLog) return;
    const std::string line = ConversionFromString::ColorIt(text, ColorType::Red);
    EngineLog::Error(line);
    OnLogMessage.Invoke(line);
}

void PrintLog::TestUrlIs(std::string_view text) {
    const std::string line(text);
    EngineLog::Info(line);
    OnLogMessage.Invoke(line);
}

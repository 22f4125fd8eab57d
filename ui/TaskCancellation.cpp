/*
 * Maps each name to one cancellation source and lists the names in the order they were added. Both
 * are static, so the whole program shares them.
 */
#include "ui/TaskCancellation.h"

#include <algorithm>

#include "ui/PrintLog.h"

CancellationToken TaskCancellation::New(const std::string& name) {
    CancellationSource source;
    AddTheToken(source, name);
    return source.Token();
}

void TaskCancellation::AddTheToken(const CancellationSource& source, const std::string& name) {
    if (_tokens.count(name)) CancelTheToken(name);
    _tokens[name] = source;
    nameOfTokensInProgress.push_back(name);
}

void TaskCancellation::CancelTheToken(const std::string& name) {
    auto& names = nameOfTokensInProgress;
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    auto it = _tokens.find(name);
    if (it == _tokens.end()) return;
    // Copied and erased before Cancel, so code reacting to the cancellation finds the name free.
    CancellationSource source = it->second;
    _tokens.erase(it);
    source.Cancel();
    PrintLog::Log("TaskToken " + name + " Cancelled successfully.");
}

void TaskCancellation::CancelAll() {
    // A copy, because CancelTheToken erases from the original list.
    const std::vector<std::string> names = nameOfTokensInProgress;
    for (const auto& name : names) CancelTheToken(name);
    nameOfTokensInProgress.clear();
}

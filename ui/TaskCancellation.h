#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"

// Named cancellation tokens for long tasks ("Key_ads_initialization", "Token_registration_noti").
// A task takes a token by name and releases it with CancelTheToken when it ends; making a name
// again cancels the older task of that name.
class TaskCancellation {
public:
    static CancellationToken New(const std::string& name);
    static void CancelTheToken(const std::string& name);
    // Registers a source made elsewhere (an older one of the name is cancelled first).
    static void AddTheToken(const CancellationSource& source, const std::string& name);
    static void CancelAll();

    static bool Has(const std::string& name) { return _tokens.count(name) > 0; }
    static const std::vector<std::string>& InProgress() { return nameOfTokensInProgress; }

private:
    static inline std::map<std::string, CancellationSource> _tokens;
    static inline std::vector<std::string> nameOfTokensInProgress;
};

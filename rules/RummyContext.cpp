#include "rules/RummyContext.h"

namespace {
const DefaultRummyPreferences kDefaultPrefs;
NullRummyLog kNullLog;
IRummyTableSignals kNoSignals;
}  // namespace

RummyContext::RummyContext()
    : Prefs(&kDefaultPrefs), Log(&kNullLog), Signals(&kNoSignals), Rng(&Random::Shared()), Cards(*this) {}

// Replaces all four pointers, so an omitted argument resets that service instead of keeping it.
void RummyContext::Use(const IRummyPreferences* prefs, IRummyLog* log, IRummyTableSignals* signals, Random* rng) {
    Prefs = prefs ? prefs : &kDefaultPrefs;
    Log = log ? log : &kNullLog;
    Signals = signals ? signals : &kNoSignals;
    Rng = rng ? rng : &Random::Shared();
}

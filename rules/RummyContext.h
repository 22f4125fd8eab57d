#pragma once

#include "rules/CardManagerRummy.h"
#include "rules/GameFlagsRummy.h"
#include "rules/IRummyLog.h"
#include "rules/IRummyPreferences.h"
#include "rules/IRummyTableSignals.h"
#include "rules/Random.h"

// Everything one table's rules share: the cards, the game flags, the preferences, the log,
// the table screen's signals and the random source. Nothing global: a test makes its own.
// The pointers are never null; they start at do-nothing defaults and the shared random source.
struct RummyContext {
    RummyContext();
    RummyContext(const RummyContext&) = delete;
    RummyContext& operator=(const RummyContext&) = delete;

    GameFlagsRummy Flags;
    const IRummyPreferences* Prefs;
    IRummyLog* Log;
    IRummyTableSignals* Signals;
    Random* Rng;
    CardManagerRummy Cards;

    // Put the do-nothing defaults back (nullptr arguments are taken as "default").
    void Use(const IRummyPreferences* prefs, IRummyLog* log = nullptr, IRummyTableSignals* signals = nullptr,
             Random* rng = nullptr);
};

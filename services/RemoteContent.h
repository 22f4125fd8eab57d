#pragma once

#include "engine/core/Event.h"

// Downloadable content (the lobby's table cards). No content service is wired in yet: a request
// downloads nothing and no cities ever arrive, so the built-in tables stay.
class RemoteContent {
public:
    // Raised with the number of table cards downloaded (never, for now).
    static inline Event<int> OnCitiesDownloaded;
    static void DownloadCities() {}
    static void ReleaseCities() {}
};

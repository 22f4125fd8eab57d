/*
 * Answers device questions and holds the events that carry device input to the rest of the
 * program. OpenUrl passes an address to SDL only after IsOpenableUrl accepts it. The events are
 * function-local statics: whoever subscribes and whoever invokes reach the same object through the
 * same function, which is created on first use. Text input and the clipboard depend on SDL's video
 * subsystem, so those functions check for it first and work without a window.
 */
#include "engine/render/Platform.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

#ifndef RUMMY_VERSION
#define RUMMY_VERSION "0.0.0"
#endif
#ifndef RUMMY_APP_ID
#define RUMMY_APP_ID "rummy"
#endif

namespace Platform {

bool IsOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::size_t hostStart = 0;
    if (startsWith("https://")) hostStart = 8;
    else if (startsWith("http://")) hostStart = 7;
    else return false;
    if (url.size() <= hostStart) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and count as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\\';
    });
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        EngineLog::Warning("Refused to open a web address that is not http or https: " +
                           std::string(url.substr(0, std::min<std::size_t>(url.size(), 120))));
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        EngineLog::Error(std::string("Could not open the web address: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool IsNetworkReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    // Stops at the first interface that counts; the list is freed on the one path out of the loop.
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET) {
            reachable = true;
        } else if (family == AF_INET6) {
            // a link-local address alone does not reach anything beyond the cable
            const auto* a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            reachable = !IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr);
        }
    }
    freeifaddrs(list);
    return reachable;
}

const std::string& Version() {
    static const std::string version = RUMMY_VERSION;
    return version;
}

const std::string& Identifier() {
    static const std::string id = RUMMY_APP_ID;
    return id;
}

Event<Vector2, float>& OnScrollWheel() {
    static Event<Vector2, float> event;
    return event;
}

Event<const std::string&>& OnTextInput() {
    static Event<const std::string&> event;
    return event;
}

Event<EditKey>& OnEditKey() {
    static Event<EditKey> event;
    return event;
}

Event<Vector2>& OnPointerHover() {
    static Event<Vector2> event;
    return event;
}

namespace {
bool textInputWanted = false;
}

void SetTextInputActive(bool active) {
    // Stored before the video check, so TextInputActive answers the last wish even when headless.
    textInputWanted = active;
    // Only a running video subsystem has text input; headless keeps the wish and nothing else.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool TextInputActive() { return textInputWanted; }

bool SetClipboardText(const std::string& text) {
    // The clipboard belongs to the video subsystem; without a window there is none to fill.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        EngineLog::Warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Platform

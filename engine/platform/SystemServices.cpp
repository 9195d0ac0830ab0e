#include "engine/platform/SystemServices.h"

#include <cstdio>
#include <string_view>

#include <SDL.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace Engine {

namespace {
// The host of an http(s) address, for logs that must not carry paths or query strings.
std::string_view Host(std::string_view url) {
    url.remove_prefix(url.find("://") + 3);
    url = url.substr(0, url.find_first_of("/?#"));
    if (auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    return url;
}
} // namespace

bool SystemServices::OpenInBrowser(const std::string& url) {
#if defined(__unix__) && !defined(__ANDROID__)
    // SDL starts the desktop's opener (xdg-open) as a child that inherits our stdout, which
    // carries the automation answers: for the moment it starts, stdout is the log's stream.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    if (saved >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
    const int rc = SDL_OpenURL(url.c_str());
    if (saved >= 0) {
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
#else
    const int rc = SDL_OpenURL(url.c_str());
#endif
    if (rc != 0) {
        spdlog::error("cannot open {} in the browser: {}", Host(url), SDL_GetError());
        return false;
    }
    return true;
}

// ReachableViaLocalAreaNetwork when a non-loopback interface is up with an address.
NetworkReachability SystemServices::Reachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        if (i->ifa_addr->sa_family == AF_INET) found = true;
        if (i->ifa_addr->sa_family == AF_INET6) {
            const auto* a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            found = !IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr); // every up interface has a link-local one
        }
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace Engine

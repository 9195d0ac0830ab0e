#pragma once
#include <string>

#include "engine/platform/Application.h"

namespace Engine {

// What the application asks of the system it runs on: one backend file per platform (this one for
// desktops, web/SystemServices.cpp for the browser). Application checks the address and the
// settings before it calls these. Main thread only.
class SystemServices {
public:
    // Opens an address already checked to be a plain http(s) one; false (logged) on failure.
    static bool OpenInBrowser(const std::string& url);
    static NetworkReachability Reachability();
};

} // namespace Engine

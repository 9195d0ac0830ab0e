#pragma once
#include "engine/net/WebClient.h"

namespace Engine {

// Hands a request's answer to its callback on the polling thread; a callback that throws is
// logged and does not stop the answers after it. Shared by the native and the browser client.
void RunWebCallback(const WebClient::Callback& done, const WebResult& result);

} // namespace Engine

// The location answer's validation: any answer gives a province of the table or 0 with a reason.
#include "engine/net/WebClient.h"
#include "ranking/LocationLookup.h"
#include "ranking/StudentInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::WebResult result;
    result.ok = true;
    result.status = 200;
    result.body.assign(reinterpret_cast<const char*>(data), size);
    std::string reason;
    int code = Block::ProvinceCodeFromAnswer(result, reason);
    if (code == 0 ? reason.empty() : Block::ProvinceName(code) == nullptr) std::abort();
    return 0;
}

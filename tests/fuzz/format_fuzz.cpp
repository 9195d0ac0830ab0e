// The localization formatter: any format with any arguments gives a text or a reason, never a crash;
// a format without braces is its own text.
#include "framework/i18n/Format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The format, then the arguments, separated by NUL bytes.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\0');
    std::string_view format = input.substr(0, cut);
    std::vector<std::string> args;
    while (cut != std::string_view::npos) {
        input = input.substr(cut + 1);
        cut = input.find('\0');
        args.emplace_back(input.substr(0, cut));
    }
    std::string out, error;
    bool ok = NoxUtils::I18n::TryFormat(format, args, out, error);
    if (ok != error.empty()) std::abort(); // a reason exactly when it failed
    if (format.find_first_of("{}") == std::string_view::npos && (!ok || out != format)) std::abort();
    if (!ok && NoxUtils::I18n::FormatList(format, args) != format) std::abort();
    return 0;
}

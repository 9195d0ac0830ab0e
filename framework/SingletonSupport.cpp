#include "framework/SingletonSupport.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace NoxUtils::detail {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ShortNameOf(const std::type_info& type) {
    std::string name = DemangledName(type);
    // Cut the template arguments, then the namespaces (scopes inside the arguments are gone by then).
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

} // namespace NoxUtils::detail

/*
 * Turns a type's demangled name into the dotted form used in keys.
 */
#include "framework/persistence/FullTypeName.h"

#include "framework/SingletonSupport.h"

namespace NoxUtils::detail {

std::string FullNameOf(const std::type_info& type) {
    const std::string name = DemangledName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            // Skips the pair's second colon, so one dot replaces both; a lone colon is copied as
            // it is.
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

} // namespace NoxUtils::detail

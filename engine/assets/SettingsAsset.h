#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Engine {

// A settings resource: one JSON document, usually an object of named fields.
class SettingsAsset {
public:
    SettingsAsset(std::string name, nlohmann::json data) : m_Name(std::move(name)), m_Data(std::move(data)) {}

    const std::string& name() const { return m_Name; }
    const nlohmann::json& data() const { return m_Data; }

    // The field's value, or the fallback when the field is absent or of another type.
    template <typename T>
    T Value(const std::string& key, T fallback) const {
        if (!m_Data.is_object()) return fallback;
        auto it = m_Data.find(key);
        if (it == m_Data.end()) return fallback;
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }

private:
    std::string m_Name;
    nlohmann::json m_Data;
};

} // namespace Engine

#pragma once
#include "engine/assets/Resources.h"
#include "framework/SingletonSupport.h"

#include <memory>

namespace NoxUtils {

// One settings asset, loaded on first use from "config/<TypeName>_Android" or else
// "config/<TypeName>" (JSON), or made fresh when neither exists. T is built from the loaded
// document with a `T(const Engine::SettingsAsset&)` constructor, or with `T()` when fresh.
template <class T>
class SingletonScriptable {
public:
    static T& Instance() {
        if (!m_instance) {
            std::string path = "config/" + ShortTypeName<T>();
            std::shared_ptr<Engine::SettingsAsset> asset;
            if (!path.empty()) {
                if (Engine::Resources::Exists(path + "_Android"))
                    asset = Engine::Resources::LoadSettings(path + "_Android");
                if (!asset && Engine::Resources::Exists(path)) asset = Engine::Resources::LoadSettings(path);
            }
            m_instance = asset ? std::make_unique<T>(*asset) : std::make_unique<T>();
        }
        return *m_instance;
    }
    static void Destroy() { m_instance.reset(); }

    // For subclasses that fill themselves in later; nothing to do here.
    void Load() {}

protected:
    SingletonScriptable() = default;
    ~SingletonScriptable() = default;

private:
    static inline std::unique_ptr<T> m_instance;
};

} // namespace NoxUtils

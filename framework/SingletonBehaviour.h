#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/SingletonSupport.h"

namespace NoxUtils {

// A component that lives for the whole run of the app, made on first use on an object named
// "[TypeName]" that survives scene loads (see ShortTypeName for the name). The instance is
// held weakly, so one whose object was destroyed (or whose runtime is gone) is made again on
// the next access. A subclass that overrides OnDestroy or OnApplicationQuit calls the base.
template <class T>
class SingletonBehaviour : public Engine::Behaviour {
public:
    static T& Instance() {
        if (!m_instance) CreateInstance();
        return *m_instance;
    }
    static void CreateInstance() {
        if (m_instance) return;
        detail::CreateSingletonObject<T>(true, [](T& t) { m_instance = &t; });
    }

    void OnDestroy() override {
        if (m_instance.Get() == this) m_instance.Reset();
    }
    void OnApplicationQuit() override {
        if (m_instance.Get() == this) Engine::Destroy(&gameObject());
    }

private:
    static inline Engine::Ref<T> m_instance;
};

} // namespace NoxUtils

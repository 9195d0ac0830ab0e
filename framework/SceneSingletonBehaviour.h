#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/SingletonSupport.h"

namespace NoxUtils {

// A component made on first use on an object named "[TypeName]" in the active scene; it goes
// with that scene and is made again on the next access after. A subclass that overrides
// OnDestroy calls the base.
template <class T>
class SceneSingletonBehaviour : public Engine::Behaviour {
public:
    static T& Instance() {
        if (!m_instance) CreateInstance();
        return *m_instance;
    }
    static void CreateInstance() {
        if (m_instance) return;
        detail::CreateSingletonObject<T>(false, [](T& t) { m_instance = &t; });
    }

    void OnDestroy() override {
        if (m_instance.Get() == this) m_instance.Reset();
    }

private:
    static inline Engine::Ref<T> m_instance;
};

} // namespace NoxUtils

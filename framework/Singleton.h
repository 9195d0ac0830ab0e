#pragma once
#include <memory>

namespace NoxUtils {

// One lazily made instance of a plain class: `class GameData : public Singleton<GameData>`,
// reached as `GameData::Instance()`. Main thread only.
// A class whose start-up announces itself (raises events whose listeners reach back for the
// instance) does that in a public `AfterCreate()`, which runs once the instance is reachable.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!m_instance) {
            m_instance = std::make_unique<T>();
            if constexpr (requires(T & t) { t.AfterCreate(); }) m_instance->AfterCreate();
        }
        return *m_instance;
    }
    // Forgets the instance; the next access makes a new one.
    static void Destroy() { m_instance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> m_instance;
};

} // namespace NoxUtils

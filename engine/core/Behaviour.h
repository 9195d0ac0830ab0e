#pragma once
#include "engine/async/Coroutine.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine {

using CoroutineHandle = int; // 0 is no sequence

// A component that can run timed sequences. They stop when it is destroyed,
// disabled or its object deactivated.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {} // running sequences stay with the original
    ~Behaviour() override;

    // Runs `routine` at once up to its first wait. A routine that ends without waiting
    // gives a handle that is no longer running.
    CoroutineHandle StartCoroutine(Coroutine routine, std::string name = {});
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    bool IsRunning(CoroutineHandle handle) const;
    size_t runningCoroutines() const;
    // Real seconds until one of its sequences may go on (Coroutine::ResumeIn); infinity with none.
    double NextCoroutineIn() const;

    // Advances this behaviour's sequences; the runtime's sequence service calls it.
    void TickCoroutines(bool endOfFrame);

protected:
    void OnEngineDisable() override { StopAllCoroutines(); }

private:
    struct Running {
        CoroutineHandle id;
        std::string name;
        Coroutine routine;
        bool stopped = false;
    };
    std::vector<Running> m_coroutines;
    int m_tickDepth = 0;
};

} // namespace Engine

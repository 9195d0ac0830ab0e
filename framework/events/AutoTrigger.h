#pragma once
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Behaviour;
class GameObject;
} // namespace Engine

// A set of named flags that live until the end of the frame in which the set was made: a flag set
// during that frame reads as set until then, and the set is emptied once, at that frame's end.
// Flags set in later frames stay set. The clearing runs as a timed sequence on the owner's first
// behaviour; an owner without one keeps its flags (a logged warning).
class AutoTrigger {
public:
    explicit AutoTrigger(Engine::GameObject& owner);

    void SetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

private:
    // Shared with the clearing sequence, which may outlive this object.
    std::shared_ptr<std::vector<std::string>> _boolCaches;
    Engine::Ref<Engine::Behaviour> mono;
};

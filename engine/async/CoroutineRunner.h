#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace Engine {

// Resumes the timed sequences of every behaviour that has some, after Update and
// again at the end of the frame.
class CoroutineRunner final : public RuntimeService {
public:
    void Register(Behaviour& owner);
    void OnPhase(FramePhase phase) override;
    bool Busy() const override;
    double NextChangeIn() const override;

private:
    std::vector<Ref<Behaviour>> m_owners;
};

} // namespace Engine

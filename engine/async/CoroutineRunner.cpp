/*
 * Holds references to behaviours with timed sequences and ticks them twice a frame, in the
 * Coroutines phase and at EndOfFrame. Behaviours enter through Register and are dropped after a
 * pass once they are gone or have nothing running.
 */
#include "engine/async/CoroutineRunner.h"

#include <algorithm>
#include <limits>

namespace Engine {

void CoroutineRunner::Register(Behaviour& owner) {
    // A second entry for the same owner would tick its sequences twice in one pass.
    for (auto& o : m_owners)
        if (o.Get() == &owner) return;
    m_owners.emplace_back(&owner);
}

void CoroutineRunner::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Coroutines && phase != FramePhase::EndOfFrame) return;
    bool endOfFrame = phase == FramePhase::EndOfFrame;
    // Owners registered while ticking wait for the next pass.
    size_t n = m_owners.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because a sequence may register another owner and make the vector reallocate.
        Ref<Behaviour> owner = m_owners[i];
        if (owner) owner->TickCoroutines(endOfFrame);
    }
    m_owners.erase(std::remove_if(m_owners.begin(), m_owners.end(),
                                  [](const Ref<Behaviour>& b) { return !b || b->runningCoroutines() == 0; }),
                   m_owners.end());
}

double CoroutineRunner::NextChangeIn() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Ref<Behaviour>& b : m_owners)
        if (b) soonest = std::min(soonest, b->NextCoroutineIn());
    return soonest;
}

bool CoroutineRunner::Busy() const {
    return std::any_of(m_owners.begin(), m_owners.end(),
                       [](const Ref<Behaviour>& b) { return b && b->runningCoroutines() > 0; });
}

} // namespace Engine

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class BhvEasyPool;

namespace Engine {
class GameObject;
}

namespace Block {

// Clouds drifting across the sky from left to right: three at once when the scene starts,
// then one more after 10 s and every 20 s, each of a random size and height, taken from a pool
// and given back when it has left the sky.
class CloudAnim : public Engine::Behaviour {
public:
    static constexpr float kCrossTime = 80.f;   // seconds a cloud takes across
    static constexpr float kFirstRepeat = 10.f; // seconds before the first repeated cloud
    static constexpr float kRepeatEvery = 20.f;

    Engine::Ref<BhvEasyPool> cloudPool; // template
    float startX = 0;                   // distance from the centre at which clouds leave the sky
    // The clouds move together in steps of this many seconds: the time the fastest of them
    // takes to cross one pixel of the screen. Finer steps would show nothing more and cost a
    // frame each. Set when the scene starts.
    float stepSeconds = 0;
    // A pixel of the screen in canvas units. A cloud stands on whole pixels: at a step it moves
    // a pixel or, slower than the fastest, stays where it is until it has drifted a whole one,
    // so its part of the picture is drawn again only when it shows a move. Set when the scene
    // starts.
    float pixel = 0;

    // The sky's width in canvas units; the clouds are placed in the canvas's own units.
    static constexpr int kSkyWidth = 1080;
    static constexpr int kSkyHeight = 1920; // the canvas's, for the size of a pixel

    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // One cloud of scale `scale` from `from` to `to` over kCrossTime, back to the pool at the end.
    void StartAnim(Engine::Vector3 scale, Engine::Vector2 from, Engine::Vector2 to);
    // One cloud of random size and height.
    void PlayCloudAnim();

private:
    Engine::Coroutine Repeat();
};

} // namespace Block

#pragma once
#include "engine/core/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace Engine {

// How a rotation travels: Fast takes the shortest way to the angles (and ends on them
// exactly as given); FastBeyond360 runs the raw Euler values, so 0 to 720 turns twice.
enum class RotateMode { Fast, FastBeyond360 };

// How a path joins its waypoints: straight lines, or a smooth Catmull-Rom curve
// through every one of them.
enum class PathType { Linear, CatmullRom };

// Ready-made tweens of our objects. Each one sets its target, so it dies quietly with the
// object and Kill(target) finds it by the component or by its GameObject.
namespace Tweens {

// --- placement. "Local" is the parent's space; plain Move is the canvas (world) space.
TweenHandle DOMove(RectTransform& t, Vector3 world, float duration, bool snapping = false);
TweenHandle DOMoveX(RectTransform& t, float x, float duration, bool snapping = false);
TweenHandle DOMoveY(RectTransform& t, float y, float duration, bool snapping = false);
TweenHandle DOLocalMove(RectTransform& t, Vector3 local, float duration, bool snapping = false);
TweenHandle DOLocalMoveX(RectTransform& t, float x, float duration, bool snapping = false);
TweenHandle DOLocalMoveY(RectTransform& t, float y, float duration, bool snapping = false);
TweenHandle DOAnchorPos(RectTransform& t, Vector2 anchored, float duration, bool snapping = false);
TweenHandle DOAnchorPosX(RectTransform& t, float x, float duration, bool snapping = false);
TweenHandle DOAnchorPosY(RectTransform& t, float y, float duration, bool snapping = false);
TweenHandle DOSizeDelta(RectTransform& t, Vector2 size, float duration, bool snapping = false);

TweenHandle DOScale(RectTransform& t, Vector3 scale, float duration);
TweenHandle DOScale(RectTransform& t, float scale, float duration); // all three axes
TweenHandle DOScaleX(RectTransform& t, float x, float duration);
TweenHandle DOScaleY(RectTransform& t, float y, float duration);

TweenHandle DORotate(RectTransform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(RectTransform& t, Vector3 euler, float duration,
                          RotateMode mode = RotateMode::Fast);

// --- any property of any object, for the small helpers of other classes
// (a canvas group's alpha, a graphic's colour, an image's fill, a slider, a volume).
TweenHandle DOFloat(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
TweenHandle DOColor(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color end, float duration);
// Only the alpha of a colour.
TweenHandle DOFade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                   float endAlpha, float duration);

// --- shakes: the value jumps about its start, `vibrato` times a second, each time
// within `randomness` degrees of the opposite direction, and ends on its start. With
// `fadeOut` the jumps shrink to nothing. A float strength shakes the canvas plane: x and
// y for positions and scales, the angle about the depth axis for rotations. Shakes draw
// on the manager's seeded random source.
TweenHandle DOShakePosition(RectTransform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakePosition(RectTransform& t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakeAnchorPos(RectTransform& t, float duration, Vector2 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakeAnchorPos(RectTransform& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakeRotation(RectTransform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeRotation(RectTransform& t, float duration, float strength = 90, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeScale(RectTransform& t, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeScale(RectTransform& t, float duration, float strength = 1, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);

// --- punches: the value springs towards start + punch and swings back about its start,
// `vibrato` times a second with a shrinking swing, and comes to rest on its start.
// `elasticity` (0..1) is how far it swings past the start the other way.
TweenHandle DOPunchPosition(RectTransform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1, bool snapping = false);
TweenHandle DOPunchAnchorPos(RectTransform& t, Vector2 punch, float duration, int vibrato = 10,
                             float elasticity = 1, bool snapping = false);
TweenHandle DOPunchScale(RectTransform& t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
TweenHandle DOPunchRotation(RectTransform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);

// --- jumps: moves to `end` while hopping `numJumps` times, each arc `jumpPower` high
// along y (a negative power arcs downwards).
TweenHandle DOJump(RectTransform& t, Vector3 world, float jumpPower, int numJumps, float duration,
                   bool snapping = false);
TweenHandle DOLocalJump(RectTransform& t, Vector3 local, float jumpPower, int numJumps, float duration,
                        bool snapping = false);
TweenHandle DOJumpAnchorPos(RectTransform& t, Vector2 anchored, float jumpPower, int numJumps, float duration,
                            bool snapping = false);

// --- paths: from the current position through every waypoint in turn, at an even speed
// along the way. `resolution` is the number of samples per segment that measure a curve.
TweenHandle DOPath(RectTransform& t, std::vector<Vector3> waypoints, float duration,
                   PathType type = PathType::Linear, int resolution = 10);
TweenHandle DOLocalPath(RectTransform& t, std::vector<Vector3> waypoints, float duration,
                        PathType type = PathType::Linear, int resolution = 10);

} // namespace Tweens
} // namespace Engine

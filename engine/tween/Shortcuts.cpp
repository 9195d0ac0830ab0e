/*
 * Builds tweens for the properties of a RectTransform, or for any property given as a getter and a
 * setter, and starts them. Most of the public functions bind a property as an Access pair and pass
 * it to a builder for a plain value, a vibration, a jump or a path; every builder ends in Start,
 * which registers the tween and returns its handle. The three tween classes here read the property
 * once in Startup and work out each frame from that reading and the eased progress, so rounding
 * does not pile up from frame to frame. The bound functions hold the bare address of the
 * transform, which therefore has to be alive whenever one of them runs.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Tweens {

namespace {

using Get3 = std::function<Vector3()>;
using Set3 = std::function<void(Vector3)>;

// A Vector3 property of a transform.
struct Access {
    Get3 get;
    Set3 set;
};

// Binds the address and not a copy, so the functions act on the live transform. The other bindings
// below work the same way.
Access WorldPosition(RectTransform& t) {
    RectTransform* p = &t;
    return {[p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }};
}
Access LocalPosition(RectTransform& t) {
    RectTransform* p = &t;
    return {[p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }};
}
// The anchored position has two components; widening it to a Vector3 lets the axis, vibration and
// jump code serve it too.
Access AnchoredPosition(RectTransform& t) {
    RectTransform* p = &t;
    return {[p] { return Vector3(p->anchoredPosition()); }, [p](Vector3 v) { p->SetAnchoredPosition(v); }};
}
Access LocalScale(RectTransform& t) {
    RectTransform* p = &t;
    return {[p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }};
}
Access LocalEuler(RectTransform& t) {
    RectTransform* p = &t;
    return {[p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); }};
}
Access WorldEuler(RectTransform& t) {
    RectTransform* p = &t;
    return {[p] { return p->eulerAngles(); }, [p](Vector3 v) { p->SetEulerAngles(v); }};
}

// Every builder below ends here. The manager gets the tween first, then the target is set through
// the same handle the caller receives.
TweenHandle Start(const std::shared_ptr<Tween>& tween, Object* target) {
    Manager().Add(tween);
    TweenHandle handle(tween);
    handle.SetTarget(target);
    return handle;
}

// Callers name T themselves, because it cannot be deduced from a lambda passed as a std::function.
// `prepare` is an optional hook that can adjust the start value; only the rotations use it.
template <class T>
TweenHandle StartValue(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                       float duration, bool snapping = false,
                       typename ValueTween<T>::Prepare prepare = nullptr) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    tween->SetSnapping(snapping);
    tween->SetPrepare(prepare);
    return Start(tween, target);
}

// One axis of a Vector3 property.
TweenHandle StartAxis(RectTransform& t, Access access, int axis, float end, float duration, bool snapping) {
    // Axis 0 is x, 1 is y and any other number is z, here and in the setter.
    auto get = [g = access.get, axis] {
        Vector3 v = g();
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    // Reads the whole vector again at each write and replaces one component. That way a tween of x
    // and another of y can run on the same property together; writing back a vector remembered
    // from the start would undo the other tween's work.
    auto set = [g = access.get, s = access.set, axis](float value) {
        Vector3 v = g();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        s(v);
    };
    return StartValue<float>(&t, std::move(get), std::move(set), end, duration, snapping);
}

// Moves the start by whole turns so that it is less than half a turn from the end.
void ShortestTurn(Vector3& start, const Vector3& end) {
    // Only the start moves, so the tween still ends on the exact angles asked for. From 350 to 10
    // the difference is 20, so the start becomes -10 and the turn covers 20 degrees instead of 340
    // the other way.
    start.x = end.x - Mathf::DeltaAngle(start.x, end.x);
    start.y = end.y - Mathf::DeltaAngle(start.y, end.y);
    start.z = end.z - Mathf::DeltaAngle(start.z, end.z);
}

// Modes other than Fast get no hook, so the angles run from start to end as given and may cover
// more than half a turn.
TweenHandle StartRotation(RectTransform& t, Access access, Vector3 euler, float duration, RotateMode mode) {
    return StartValue<Vector3>(&t, std::move(access.get), std::move(access.set), euler, duration, false,
                               mode == RotateMode::Fast ? &ShortestTurn : nullptr);
}

// --- vibrations: shakes and punches

// Goes through offsets from its start value, evenly spread over the (eased) time;
// the first and the last offset are zero.
class VibrationTween final : public Tween {
public:
    // Needs at least two offsets, as Render blends a neighbouring pair. Both offset builders give
    // three or more, because Segments never returns less than 2.
    VibrationTween(Access access, std::vector<Vector3> offsets, float duration, bool snapping)
        : Tween(duration), m_access(std::move(access)), m_offsets(std::move(offsets)), m_snapping(snapping) {}

protected:
    // Offsets are added to this reading and not to the current value, so the swings do not add up
    // and the last one lands back on the start.
    void Startup() override { m_start = m_access.get(); }
    void Render(float eased, int) override {
        const int segments = static_cast<int>(m_offsets.size()) - 1;
        // An ease may leave 0..1, which would index outside the offsets without the clamp. With 5
        // offsets there are 4 segments: 0.6 gives s = 2.4, which is 0.4 of the way from offset 2
        // to offset 3.
        const float s = std::clamp(eased, 0.f, 1.f) * static_cast<float>(segments);
        // At the very end s equals the segment count; holding k one lower keeps k + 1 in range,
        // and the blend factor of 1 then gives the last offset.
        const int k = std::min(static_cast<int>(s), segments - 1);
        Vector3 v = m_start + TweenMath::Lerp(m_offsets[k], m_offsets[k + 1], s - static_cast<float>(k));
        m_access.set(m_snapping ? TweenMath::Snap(v) : v);
    }

private:
    Access m_access;
    std::vector<Vector3> m_offsets;
    Vector3 m_start;
    bool m_snapping;
};

// `vibrato` counts swings per second: 10 over 0.5 s makes 5 segments. The minimum of 2 leaves at
// least one offset between the zero ends, even for a duration of 0, and keeps the n - 1 divisor in
// PunchOffsets above zero.
int Segments(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
}

// Fills only the offsets 1 to n - 1; the first and last stay as constructed, so the shake leaves
// from the start value and returns to it.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    TweenManager& random = Manager();
    const int n = Segments(duration, vibrato);
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::vector<Vector3> offsets(n + 1);
    float angle = random.RandomRange(0, 360);
    for (int k = 1; k < n; ++k) {
        // Half a turn sends each swing to the opposite side, and the random part tilts it. A
        // randomness of 0 shakes along one line; 180 allows any direction. The first swing uses
        // the random starting angle as it is.
        if (k > 1) angle += 180 + random.RandomRange(-randomness, randomness);
        // With n = 5 the swings shrink to 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.f;
        const float c = std::cos(angle * Mathf::Deg2Rad);
        const float s = std::sin(angle * Mathf::Deg2Rad);
        // x and z share the cosine, so they swing in step, while y follows the sine. A shake with
        // strength on z alone therefore varies in size as the angle wanders.
        offsets[k] = Vector3{strength.x * c, strength.y * s, strength.z * c} * fade;
    }
    return offsets;
}

// Unlike a shake this draws no random numbers: equal arguments give equal offsets.
std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = Segments(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    std::vector<Vector3> offsets(n + 1);
    for (int k = 1; k < n; ++k) {
        // Starts at the full punch for k = 1 and falls evenly to 1 / (n - 1).
        const float swing = static_cast<float>(n - k) / static_cast<float>(n - 1);
        // Odd swings go along the punch, even ones against it, scaled by the elasticity. With n =
        // 5 and 0.5 the factors are 1, -0.375, 0.5 and -0.125. At 0 the even ones come back just
        // to the start value, never past it.
        offsets[k] = punch * ((k & 1) ? swing : -swing * elasticity);
    }
    return offsets;
}

// The random offsets are drawn once, while the tween is built, and kept by it, so playing the same
// tween again repeats the same shake.
TweenHandle StartShake(RectTransform& t, Access access, float duration, Vector3 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut) {
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
    return Start(std::make_shared<VibrationTween>(std::move(access), std::move(offsets), duration, snapping),
                 &t);
}

TweenHandle StartPunch(RectTransform& t, Access access, Vector3 punch, float duration, int vibrato,
                       float elasticity, bool snapping) {
    auto offsets = PunchOffsets(punch, duration, vibrato, elasticity);
    return Start(std::make_shared<VibrationTween>(std::move(access), std::move(offsets), duration, snapping),
                 &t);
}

// --- jumps

class JumpTween final : public Tween {
public:
    // Fewer than one jump counts as one, so there is always a hop to draw.
    JumpTween(Access access, Vector3 end, float power, int jumps, float duration, bool snapping)
        : Tween(duration), m_access(std::move(access)), m_end(end), m_power(power),
          m_jumps(std::max(1, jumps)), m_snapping(snapping) {}

protected:
    void Startup() override {
        m_start = m_access.get();
        // A relative tween is given its end as an offset, which can become a point only now that
        // the start is known.
        if (relative()) m_end = m_start + m_end;
    }
    void Render(float eased, int) override {
        Vector3 v = TweenMath::Lerp(m_start, m_end, eased);
        // The whole part of the phase counts finished hops and the fraction is the place within
        // the current one. With 2 jumps, 0.6 gives 1.2, so the second hop is at 0.2 and its height
        // is 4 * 0.2 * 0.8 = 0.64 of the power. floor, unlike a cast, keeps the fraction in 0..1
        // for a negative ease as well.
        float phase = eased * static_cast<float>(m_jumps);
        phase -= std::floor(phase);
        // The factor 4 makes the peak, at phase 0.5, equal to the power. An ease that swings past
        // 1 adds no further hop.
        if (eased < 1) v.y += m_power * 4 * phase * (1 - phase); // a parabola per hop
        m_access.set(m_snapping ? TweenMath::Snap(v) : v);
    }

private:
    Access m_access;
    Vector3 m_start;
    Vector3 m_end;
    float m_power;
    int m_jumps;
    bool m_snapping;
};

TweenHandle StartJump(RectTransform& t, Access access, Vector3 end, float power, int jumps, float duration,
                      bool snapping) {
    return Start(std::make_shared<JumpTween>(std::move(access), end, power, jumps, duration, snapping), &t);
}

// --- paths

class PathTween final : public Tween {
public:
    // One sample per segment measures a straight line exactly, so a linear path ignores the
    // resolution. For curves it is at least 1, as it is used as a divisor.
    PathTween(Access access, std::vector<Vector3> waypoints, PathType type, int resolution, float duration)
        : Tween(duration), m_access(std::move(access)), m_waypoints(std::move(waypoints)), m_type(type),
          m_resolution(type == PathType::Linear ? 1 : std::max(1, resolution)) {}

protected:
    void Startup() override {
        const Vector3 start = m_access.get();
        // Nodes and lengths are rebuilt from the waypoints here, so running Startup again leaves
        // nothing over from the previous start.
        m_nodes.clear();
        m_nodes.push_back(start);
        // Waypoints of a relative path each count from the start, not from the waypoint before.
        for (const Vector3& p : m_waypoints) m_nodes.push_back(relative() ? start + p : p);
        // Measure the way in short chords, so that equal times cover equal lengths.
        m_lengths.assign(1, 0.0);
        // From here the lengths get one entry per sample, after the leading 0. Render depends on
        // this layout: the chord at index i belongs to segment i / m_resolution. Three segments at
        // resolution 10 give 31 entries.
        Vector3 previous = start;
        for (int seg = 0; seg + 1 < static_cast<int>(m_nodes.size()); ++seg)
            for (int j = 1; j <= m_resolution; ++j) {
                // j begins at 1 because the point at 0 is the end of the previous segment, already
                // measured.
                Vector3 p = Point(seg, static_cast<float>(j) / static_cast<float>(m_resolution));
                m_lengths.push_back(m_lengths.back() + Vector3::Distance(previous, p));
                previous = p;
            }
    }

    void Render(float eased, int) override {
        const double total = m_lengths.back();
        // Without waypoints, or with all of them on the start, there is no length to travel, so
        // the last node is shown at once. The same branch ends the path exactly on the final
        // waypoint and holds it there if the ease overshoots.
        if (m_nodes.size() < 2 || total <= 0 || eased >= 1) {
            m_access.set(m_nodes.back());
            return;
        }
        // An ease that dips below 0 waits at the start, since there is no path before it.
        const double d = std::max(0.f, eased) * total;
        // The chord that holds distance d, then how far along it.
        auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), d);
        // upper_bound finds the first length beyond d, and the chord begins one entry earlier. The
        // first length is 0 and d is not negative, so the subtraction cannot wrap; the min covers
        // a d that reaches the total. With lengths 0, 2, 5 and d = 3, i is 1 and the point lies a
        // third of the way along that chord.
        const size_t i = std::min(static_cast<size_t>(it - m_lengths.begin()), m_lengths.size() - 1) - 1;
        const double chord = m_lengths[i + 1] - m_lengths[i];
        // Samples that coincide make a chord of length 0, which must not be divided by.
        const double along = chord > 0 ? (d - m_lengths[i]) / chord : 0;
        // At resolution 10, chord 13 is the fourth of segment 1; halfway along it, u is (3 + 0.5)
        // / 10 = 0.35.
        const int seg = static_cast<int>(i) / m_resolution;
        const float u = (static_cast<float>(static_cast<int>(i) % m_resolution) + static_cast<float>(along)) /
                        static_cast<float>(m_resolution);
        m_access.set(Point(seg, u));
    }

private:
    // The point at `u` (0..1) of segment `seg`, from node seg to node seg + 1.
    Vector3 Point(int seg, float u) const {
        // `seg` must have a node after it; Startup and Render both keep to that.
        const Vector3& p1 = m_nodes[seg];
        const Vector3& p2 = m_nodes[seg + 1];
        if (m_type == PathType::Linear) return TweenMath::Lerp(p1, p2, u);
        // The curve's ends continue the first and last segments straight on.
        const int last = static_cast<int>(m_nodes.size()) - 1;
        // Reflecting p2 through p1 makes the curve leave the first node straight towards the
        // second. The last segment does the same in reverse.
        const Vector3 p0 = seg > 0 ? m_nodes[seg - 1] : p1 * 2 - p2;
        const Vector3 p3 = seg + 2 <= last ? m_nodes[seg + 2] : p2 * 2 - p1;
        const float u2 = u * u;
        const float u3 = u2 * u;
        // A uniform Catmull-Rom curve: it gives p1 at u = 0 and p2 at u = 1, so it passes through
        // every node, and neighbouring segments share the same slope where they meet.
        return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
               0.5f;
    }

    Access m_access;
    // Kept as given, apart from the nodes, because relative waypoints can be placed only once the
    // start is read.
    std::vector<Vector3> m_waypoints;
    PathType m_type;
    int m_resolution;
    std::vector<Vector3> m_nodes;  // the start, then the waypoints
    std::vector<double> m_lengths; // distance from the start at each sample
};

TweenHandle StartPath(RectTransform& t, Access access, std::vector<Vector3> waypoints, float duration,
                      PathType type, int resolution) {
    return Start(
        std::make_shared<PathTween>(std::move(access), std::move(waypoints), type, resolution, duration), &t);
}

// Strength for x and y only, so a shake given as one number leaves z alone.
Vector3 Plane(float strength) {
    return {strength, strength, 0};
}

} // namespace

// --- placement

TweenHandle DOMove(RectTransform& t, Vector3 world, float duration, bool snapping) {
    // The Access gets a name so that each of its two functions can be moved out of it.
    auto a = WorldPosition(t);
    return StartValue<Vector3>(&t, std::move(a.get), std::move(a.set), world, duration, snapping);
}
TweenHandle DOMoveX(RectTransform& t, float x, float duration, bool snapping) {
    return StartAxis(t, WorldPosition(t), 0, x, duration, snapping);
}
TweenHandle DOMoveY(RectTransform& t, float y, float duration, bool snapping) {
    return StartAxis(t, WorldPosition(t), 1, y, duration, snapping);
}
TweenHandle DOLocalMove(RectTransform& t, Vector3 local, float duration, bool snapping) {
    auto a = LocalPosition(t);
    return StartValue<Vector3>(&t, std::move(a.get), std::move(a.set), local, duration, snapping);
}
TweenHandle DOLocalMoveX(RectTransform& t, float x, float duration, bool snapping) {
    return StartAxis(t, LocalPosition(t), 0, x, duration, snapping);
}
TweenHandle DOLocalMoveY(RectTransform& t, float y, float duration, bool snapping) {
    return StartAxis(t, LocalPosition(t), 1, y, duration, snapping);
}
// Tweens the Vector2 itself, without the detour through a Vector3 that the shared bindings take.
// The size below is handled the same way.
TweenHandle DOAnchorPos(RectTransform& t, Vector2 anchored, float duration, bool snapping) {
    RectTransform* p = &t;
    return StartValue<Vector2>(
        &t, [p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, anchored,
        duration, snapping);
}
TweenHandle DOAnchorPosX(RectTransform& t, float x, float duration, bool snapping) {
    return StartAxis(t, AnchoredPosition(t), 0, x, duration, snapping);
}
TweenHandle DOAnchorPosY(RectTransform& t, float y, float duration, bool snapping) {
    return StartAxis(t, AnchoredPosition(t), 1, y, duration, snapping);
}
TweenHandle DOSizeDelta(RectTransform& t, Vector2 size, float duration, bool snapping) {
    RectTransform* p = &t;
    return StartValue<Vector2>(
        &t, [p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, size, duration, snapping);
}

TweenHandle DOScale(RectTransform& t, Vector3 scale, float duration) {
    auto a = LocalScale(t);
    return StartValue<Vector3>(&t, std::move(a.get), std::move(a.set), scale, duration);
}
TweenHandle DOScale(RectTransform& t, float scale, float duration) {
    return DOScale(t, Vector3{scale, scale, scale}, duration);
}
TweenHandle DOScaleX(RectTransform& t, float x, float duration) {
    return StartAxis(t, LocalScale(t), 0, x, duration, false);
}
TweenHandle DOScaleY(RectTransform& t, float y, float duration) {
    return StartAxis(t, LocalScale(t), 1, y, duration, false);
}

// Interpolates the three Euler angles separately, in world space; DOLocalRotate does the same with
// the local angles.
TweenHandle DORotate(RectTransform& t, Vector3 euler, float duration, RotateMode mode) {
    return StartRotation(t, WorldEuler(t), euler, duration, mode);
}
TweenHandle DOLocalRotate(RectTransform& t, Vector3 euler, float duration, RotateMode mode) {
    return StartRotation(t, LocalEuler(t), euler, duration, mode);
}

// --- any property

TweenHandle DOFloat(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration) {
    // The target is only attached to the handle; values pass through the two functions alone, so
    // whatever these capture has to live as long as they are called.
    return StartValue<float>(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle DOColor(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color end, float duration) {
    return StartValue<Color>(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle DOFade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                   float endAlpha, float duration) {
    auto get = [getter] { return getter().a; };
    // Reads the colour again at every step and changes only its alpha, so red, green and blue can
    // be altered by others during the fade.
    auto set = [getter, setter](float alpha) { setter(getter().WithAlpha(alpha)); };
    return StartValue<float>(target, std::move(get), std::move(set), endAlpha, duration);
}

// --- shakes

TweenHandle DOShakePosition(RectTransform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return StartShake(t, LocalPosition(t), duration, strength, vibrato, randomness, snapping, fadeOut);
}
TweenHandle DOShakePosition(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return DOShakePosition(t, duration, Plane(strength), vibrato, randomness, snapping, fadeOut);
}
TweenHandle DOShakeAnchorPos(RectTransform& t, float duration, Vector2 strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
    return StartShake(t, AnchoredPosition(t), duration, strength, vibrato, randomness, snapping, fadeOut);
}
TweenHandle DOShakeAnchorPos(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return DOShakeAnchorPos(t, duration, Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}
TweenHandle DOShakeRotation(RectTransform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return StartShake(t, LocalEuler(t), duration, strength, vibrato, randomness, false, fadeOut);
}
TweenHandle DOShakeRotation(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // A single strength turns about z only, which keeps the element in its plane.
    return DOShakeRotation(t, duration, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}
TweenHandle DOShakeScale(RectTransform& t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return StartShake(t, LocalScale(t), duration, strength, vibrato, randomness, false, fadeOut);
}
TweenHandle DOShakeScale(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return DOShakeScale(t, duration, Plane(strength), vibrato, randomness, fadeOut);
}

// --- punches

TweenHandle DOPunchPosition(RectTransform& t, Vector3 punch, float duration, int vibrato, float elasticity,
                            bool snapping) {
    return StartPunch(t, LocalPosition(t), punch, duration, vibrato, elasticity, snapping);
}
TweenHandle DOPunchAnchorPos(RectTransform& t, Vector2 punch, float duration, int vibrato, float elasticity,
                             bool snapping) {
    return StartPunch(t, AnchoredPosition(t), punch, duration, vibrato, elasticity, snapping);
}
TweenHandle DOPunchScale(RectTransform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return StartPunch(t, LocalScale(t), punch, duration, vibrato, elasticity, false);
}
TweenHandle DOPunchRotation(RectTransform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return StartPunch(t, LocalEuler(t), punch, duration, vibrato, elasticity, false);
}

// --- jumps

TweenHandle DOJump(RectTransform& t, Vector3 world, float jumpPower, int numJumps, float duration,
                   bool snapping) {
    // The hop is added to y of the space being tweened: world here, local or anchored in the two
    // variants below.
    return StartJump(t, WorldPosition(t), world, jumpPower, numJumps, duration, snapping);
}
TweenHandle DOLocalJump(RectTransform& t, Vector3 local, float jumpPower, int numJumps, float duration,
                        bool snapping) {
    return StartJump(t, LocalPosition(t), local, jumpPower, numJumps, duration, snapping);
}
TweenHandle DOJumpAnchorPos(RectTransform& t, Vector2 anchored, float jumpPower, int numJumps, float duration,
                            bool snapping) {
    return StartJump(t, AnchoredPosition(t), anchored, jumpPower, numJumps, duration, snapping);
}

// --- paths

TweenHandle DOPath(RectTransform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                   int resolution) {
    // Waypoints are in world space here and in local space for DOLocalPath; the start is added as
    // the first node, so callers leave it out.
    return StartPath(t, WorldPosition(t), std::move(waypoints), duration, type, resolution);
}
TweenHandle DOLocalPath(RectTransform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                        int resolution) {
    return StartPath(t, LocalPosition(t), std::move(waypoints), duration, type, resolution);
}

} // namespace Engine::Tweens

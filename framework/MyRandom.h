#pragma once
#include "engine/math/Vector.h"
#include "engine/platform/Random.h"
#include "framework/Singleton.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace NoxUtils {

// The game's random numbers, all drawn from one seedable source (`random`). The piece supply
// reseeds it for every offer, so it is a generator whose seeding costs next to nothing.
class MyRandom : public Singleton<MyRandom> {
public:
    Engine::FastRandomSource random;

    MyRandom();

    // From `min` (included) to `max` (excluded); `min` when max <= min (a draw is still taken).
    static int Range(int min, int max);
    // min + a uniform value in [0, 1) × (max − min).
    static float Range(float min, float max);
    static bool Bool();
    static void SetSeed(int speed);
    static void ResetSeed();

    // `size` distinct non-zero integers drawn from [min, max), in draw order. Empty, with a
    // logged error, when the range does not hold that many.
    static std::vector<int> GetNoRepeatIdList(int size, int min, int max);
    // A weighted random index over the first `limitCount` weights (all when 0 or less), or -1.
    static int WeightIndex(const std::vector<int>& weights, int limitCount);
    // The pure part of WeightIndex: the first index whose running total reaches `r`, or -1.
    static int PickWeightIndex(const std::vector<int>& weights, int limitCount, int r);

    template <class T>
    static T List(const std::vector<T>& list) {
        return Pick(std::span<const T>(list));
    }
    template <class T>
    static T Array(std::span<const T> list) {
        return Pick(list);
    }
    template <class T, std::size_t N>
    static T Array(const T (&list)[N]) {
        return Pick(std::span<const T>(list));
    }

    // The element at WeightIndex(weights, list size), the last one when that finds none.
    template <class T>
    static T ListWeight(const std::vector<T>& list, const std::vector<int>& weights) {
        if (list.empty()) return T{};
        if (list.size() == 1) return list[0];
        int i = WeightIndex(weights, static_cast<int>(list.size()));
        if (i < 0 || i >= static_cast<int>(list.size())) return list.back();
        return list[i];
    }

    // `count` distinct elements picked uniformly without replacement, in pick order.
    template <class T>
    static std::vector<T> ListMult(const std::vector<T>& list, int count) {
        if (list.size() < 2) return list;
        std::vector<T> left = list, out;
        int n = std::min(count, static_cast<int>(list.size()));
        for (int k = 0; k < n; ++k) {
            int i = Range(0, static_cast<int>(left.size()));
            out.push_back(left[i]);
            left.erase(left.begin() + i);
        }
        return out;
    }

    // As ListMult, each pick weighted by the remaining weights (which must be positive).
    template <class T>
    static std::vector<T> ListMultWeight(const std::vector<T>& list, const std::vector<int>& weights,
                                         int count) {
        if (list.size() < 2) return list;
        std::vector<T> left = list, out;
        std::vector<int> w = weights;
        int n = std::min(count, static_cast<int>(list.size()));
        for (int k = 0; k < n; ++k) {
            int i = WeightIndex(w, static_cast<int>(left.size()));
            if (i < 0 || i >= static_cast<int>(w.size())) i = static_cast<int>(w.size()) - 1;
            if (i < 0 || i >= static_cast<int>(left.size())) i = static_cast<int>(left.size()) - 1;
            out.push_back(left[i]);
            left.erase(left.begin() + i);
            if (i < static_cast<int>(w.size())) w.erase(w.begin() + i);
        }
        return out;
    }

    // A new list in random order: a uniform position of the rest is taken out and appended.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& inputList) {
        std::vector<T> left = inputList, out;
        out.reserve(left.size());
        while (!left.empty()) {
            int i = Range(0, static_cast<int>(left.size()));
            out.push_back(std::move(left[i]));
            left.erase(left.begin() + i);
        }
        return out;
    }
    template <class T>
    static void ShuffleSelf(std::vector<T>& inputList) {
        inputList = Shuffle(inputList);
    }

    // `piece` integers adding up to `sum`.
    static std::vector<int> SplitInt(int sum, int piece);
    // `piece` random shares adding up to `sum`.
    static std::vector<float> SplitFloat(float sum, int piece);

    static Engine::Vector2 Circle2D(float rMin, float rMax);
    static Engine::Vector2 Circle2D(float radius) { return Circle2D(0, radius); }
    // In the XZ plane when `direction` is exactly up or down, else in the XY plane.
    static Engine::Vector3 Circle3D(float rMin, float rMax, Engine::Vector3 direction);

    // A code of `codeLength` characters from digits and letters (no 'o' or 'O'); "" for 0 or less.
    static std::string String(int codeLength);

private:
    template <class T>
    static T Pick(std::span<const T> list) {
        if (list.empty()) return T{};
        if (list.size() == 1) return list[0];
        return list[Range(0, static_cast<int>(list.size()))];
    }
};

} // namespace NoxUtils

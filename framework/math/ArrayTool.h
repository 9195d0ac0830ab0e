#pragma once
#include "framework/ValueText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace NoxUtils {

// A jagged 2D array: a list of rows. Its row count is the number of rows and its column count the
// length of the first row; an element missing from a shorter row reads as T's default.
template <class T>
using Array2D = std::vector<std::vector<T>>;

// Quarter turns, mirroring, copying and splitting of 2D arrays (row 0 is the top row).
class ArrayTool {
public:
    // r[i][j] = a[R-1-j][i]: a quarter turn clockwise; C × R.
    template <class T>
    static Array2D<T> Turn90d(const Array2D<T>& a) {
        const size_t R = a.size(), C = Columns(a);
        Array2D<T> r(C, std::vector<T>(R));
        for (size_t i = 0; i < C; ++i)
            for (size_t j = 0; j < R; ++j) r[i][j] = At(a, R - 1 - j, i);
        return r;
    }
    // r[R-1-i][C-1-j] = a[i][j]; R × C.
    template <class T>
    static Array2D<T> Turn180d(const Array2D<T>& a) {
        const size_t R = a.size(), C = Columns(a);
        Array2D<T> r(R, std::vector<T>(C));
        for (size_t i = 0; i < R; ++i)
            for (size_t j = 0; j < C; ++j) r[R - 1 - i][C - 1 - j] = At(a, i, j);
        return r;
    }
    // r[i][j] = a[j][C-1-i]: a quarter turn counter-clockwise; C × R.
    template <class T>
    static Array2D<T> Turn270d(const Array2D<T>& a) {
        const size_t R = a.size(), C = Columns(a);
        Array2D<T> r(C, std::vector<T>(R));
        for (size_t i = 0; i < C; ++i)
            for (size_t j = 0; j < R; ++j) r[i][j] = At(a, j, C - 1 - i);
        return r;
    }
    // Turned by `degrees` clockwise (negative counter-clockwise). Degrees that are not a multiple
    // of 90 log an error and give `a` back unchanged; a whole turn gives `a` itself back.
    template <class T>
    static Array2D<T> Rotate2D(Array2D<T> a, int degrees) {
        if (degrees % 90 != 0) {
            LogInvalidDegrees();
            return a;
        }
        switch (((degrees % 360) + 360) % 360) {
        case 90:
            return Turn90d(a);
        case 180:
            return Turn180d(a);
        case 270:
            return Turn270d(a);
        default:
            return a;
        }
    }
    // Reverses the order of the rows, in place.
    template <class T>
    static void Flip2D(Array2D<T>& a) {
        std::reverse(a.begin(), a.end());
    }
    // Reverses every row, in place.
    template <class T>
    static void Mirror2D(Array2D<T>& a) {
        for (auto& row : a) std::reverse(row.begin(), row.end());
    }
    template <class T>
    static Array2D<T> DeepCopyArray2D(const Array2D<T>& a) {
        return a;
    }
    // Consecutive pieces of `n` elements, the last one shorter when the length is not a multiple
    // of n. An `n` below 1 gives one piece per element.
    template <class T>
    static std::vector<std::vector<T>> DivideArray(const std::vector<T>& arr, int n) {
        const size_t step = n < 1 ? 1 : static_cast<size_t>(n);
        std::vector<std::vector<T>> pieces;
        for (size_t i = 0; i < arr.size(); i += step)
            pieces.emplace_back(arr.begin() + i, arr.begin() + std::min(arr.size(), i + step));
        return pieces;
    }
    // Swaps two elements in place; indices outside the array change nothing.
    template <class T>
    static void Exchange(std::vector<T>& array, size_t i, size_t j) {
        if (i < array.size() && j < array.size()) std::swap(array[i], array[j]);
    }
    // Logs a rule line, then each row's elements joined by "," and ended by a line break.
    template <class T>
    static void LogArray2D(const Array2D<T>& a) {
        std::string text = "__________________\n";
        for (const auto& row : a) {
            for (size_t j = 0; j < row.size(); ++j) {
                if (j) text += ',';
                text += ValueText(row[j]);
            }
            text += '\n';
        }
        LogText(text);
    }

private:
    template <class T>
    static size_t Columns(const Array2D<T>& a) {
        return a.empty() ? 0 : a.front().size();
    }
    template <class T>
    static T At(const Array2D<T>& a, size_t i, size_t j) {
        return j < a[i].size() ? a[i][j] : T{};
    }
    static void LogInvalidDegrees();
    static void LogText(const std::string& text);
};

} // namespace NoxUtils

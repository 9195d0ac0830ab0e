#pragma once
#include "engine/math/Mathf.h"
#include "framework/StringExtentions.h"
#include "framework/ValueText.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace NoxUtils {

// Text forms of 2D arrays, and copies between objects by field name.
class SerializeTool {
public:
    template <class T>
    using ConvertToStringDelegate = std::function<std::string(const T&)>;
    template <class T>
    using ConvertToObjectDelegate = std::function<T(const std::string&)>;

    // The elements of each row joined by split0 and the rows joined by split1 (nothing after the
    // last). An element is written by `convert` when given, else by its default text form.
    template <class T>
    static std::string Save2DToString(const std::vector<std::vector<T>>& array2d,
                                      ConvertToStringDelegate<T> convert, char split0, char split1) {
        std::string out;
        for (size_t i = 0; i < array2d.size(); ++i) {
            if (i) out += split1;
            for (size_t j = 0; j < array2d[i].size(); ++j) {
                if (j) out += split0;
                out += convert ? convert(array2d[i][j]) : DefaultText(array2d[i][j]);
            }
        }
        return out;
    }
    // The text cut into rows at split1 and elements at split0, each made into a T by `convert`.
    // Without `convert`, texts, numbers and bools are read from their default text form (a piece
    // that does not read gives the default); any other type gives defaults.
    template <class T>
    static std::vector<std::vector<T>> Load2DFromString(const std::string& array2dStr,
                                                        ConvertToObjectDelegate<T> convert, char split0,
                                                        char split1) {
        std::vector<std::vector<T>> rows;
        for (const auto& cells : StringExtentions::Split2DArray(array2dStr, split0, split1)) {
            std::vector<T>& row = rows.emplace_back();
            for (const auto& cell : cells) row.push_back(convert ? convert(cell) : DefaultParse<T>(cell));
        }
        return rows;
    }

    // Copies every field of `output` whose name `input` also has, when the two fields hold the same
    // kind of JSON value. Both types must be JSON-serialisable; their fields are the JSON members.
    template <class TIn, class TOut>
    static void CopyObjectFields(const TIn* input, TOut* output) {
        if (!input || !output) return;
        nlohmann::json in = *input, out = *output;
        if (!in.is_object() || !out.is_object()) return;
        for (auto& [name, value] : out.items())
            if (auto it = in.find(name); it != in.end() && SameKind(*it, value)) value = *it;
        ReadBack(out, *output);
    }
    // A new TOut whose same-named fields take `tIn`'s values.
    template <class TIn, class TOut>
    static TOut CloneObject(const TIn& tIn) {
        TOut out{};
        CopyObjectFields(&tIn, &out);
        return out;
    }

private:
    template <class T>
    static std::string DefaultText(const T& v) {
        if constexpr (std::is_convertible_v<T, std::string> || std::is_arithmetic_v<T>)
            return ValueText(v);
        else
            return nlohmann::json(v).dump();
    }
    template <class T>
    static T DefaultParse(const std::string& s) {
        if constexpr (std::is_same_v<T, std::string>)
            return s;
        else if constexpr (std::is_same_v<T, bool>)
            return s == "True" || s == "true";
        else if constexpr (std::is_integral_v<T>) {
            int v = 0;
            return Engine::TryParseInt(s, v) ? static_cast<T>(v) : T{};
        } else if constexpr (std::is_floating_point_v<T>) {
            float v = 0;
            return Engine::TryParseFloat(s, v) ? static_cast<T>(v) : T{};
        } else
            return T{};
    }
    static bool SameKind(const nlohmann::json& a, const nlohmann::json& b);
    template <class T>
    static void ReadBack(const nlohmann::json& json, T& output) {
        try {
            T copy = json.get<T>();
            output = std::move(copy);
        } catch (const nlohmann::json::exception& e) {
            LogCopyFailed(e.what());
        }
    }
    static void LogCopyFailed(const std::string& why);
};

} // namespace NoxUtils

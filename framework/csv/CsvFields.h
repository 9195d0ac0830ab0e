#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/SingletonSupport.h"

namespace NoxUtils::EasyCSV {

// The kinds of field the converters know how to fill from a cell.
enum class CsvFieldType {
    Int,
    Long,
    Float,
    Double,
    String,
    Bool,
    IntArray,
    LongArray,
    FloatArray,
    DoubleArray,
    StringArray,
    Enum,
    Other, // filled only through CsvHelper::onConvertFieldValue
};

// An enumeration's value as the converters see it.
struct CsvEnumValue {
    long long value = 0;
    bool operator==(const CsvEnumValue&) const = default;
};

// A field's value on its way between a cell and a record; monostate means "leave the field as it is".
using CsvValue = std::variant<std::monostate, int, long long, float, double, std::string, bool,
                              std::vector<int>, std::vector<long long>, std::vector<float>,
                              std::vector<double>, std::vector<std::string>, CsvEnumValue>;

// What the converters know of one public field of a record type.
struct CsvFieldInfo {
    std::string name; // matched against column names and row ids
    CsvFieldType type = CsvFieldType::Other;
    std::string typeName;                                       // the type's short name ("Color", "Vector2")
    std::vector<std::pair<std::string, long long>> enumMembers; // enums: members in declaration order
};

// A field of the record type T: where it is and how its value goes in and out.
template <class T>
struct CsvField : CsvFieldInfo {
    std::function<void(T&, CsvValue&&)> assign; // never called with monostate
    std::function<CsvValue(const T&)> value;    // monostate for types without a cell form
};

namespace detail {

template <class M>
constexpr bool IsLong = std::is_integral_v<M>&& std::is_signed_v<M> && sizeof(M) == 8;

template <class M>
struct VectorOf : std::false_type {};
template <class E, class A>
struct VectorOf<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <class M>
constexpr CsvFieldType TypeOf() {
    if constexpr (std::is_same_v<M, bool>)
        return CsvFieldType::Bool;
    else if constexpr (std::is_same_v<M, int>)
        return CsvFieldType::Int;
    else if constexpr (IsLong<M>)
        return CsvFieldType::Long;
    else if constexpr (std::is_same_v<M, float>)
        return CsvFieldType::Float;
    else if constexpr (std::is_same_v<M, double>)
        return CsvFieldType::Double;
    else if constexpr (std::is_same_v<M, std::string>)
        return CsvFieldType::String;
    else if constexpr (std::is_enum_v<M>)
        return CsvFieldType::Enum;
    else if constexpr (VectorOf<M>::value) {
        using E = typename VectorOf<M>::Element;
        if constexpr (std::is_same_v<E, int>)
            return CsvFieldType::IntArray;
        else if constexpr (IsLong<E>)
            return CsvFieldType::LongArray;
        else if constexpr (std::is_same_v<E, float>)
            return CsvFieldType::FloatArray;
        else if constexpr (std::is_same_v<E, double>)
            return CsvFieldType::DoubleArray;
        else if constexpr (std::is_same_v<E, std::string>)
            return CsvFieldType::StringArray;
        else
            return CsvFieldType::Other;
    } else
        return CsvFieldType::Other;
}

template <class M>
CsvValue ToValue(const M& v) {
    constexpr CsvFieldType type = TypeOf<M>();
    if constexpr (type == CsvFieldType::Long)
        return static_cast<long long>(v);
    else if constexpr (type == CsvFieldType::LongArray)
        return std::vector<long long>(v.begin(), v.end());
    else if constexpr (type == CsvFieldType::Enum)
        return CsvEnumValue{static_cast<long long>(v)};
    else if constexpr (type == CsvFieldType::Other)
        return std::monostate{};
    else
        return v;
}

template <class M>
void FromValue(M& field, CsvValue&& v) {
    constexpr CsvFieldType type = TypeOf<M>();
    if constexpr (type == CsvFieldType::Long)
        field = static_cast<M>(std::get<long long>(v));
    else if constexpr (type == CsvFieldType::LongArray) {
        auto& in = std::get<std::vector<long long>>(v);
        field.assign(in.begin(), in.end());
    } else if constexpr (type == CsvFieldType::Enum)
        field = static_cast<M>(std::get<CsvEnumValue>(v).value);
    else if constexpr (type != CsvFieldType::Other)
        field = std::get<M>(std::move(v));
}

} // namespace detail

// The public fields of a record type, in declaration order. A record type says which they are with
//   static const CsvFields<MyRow>& CsvFieldList();
// built once, for example: CsvFields<MyRow>{}.Add("id", &MyRow::id).Add("kind", &MyRow::kind, {...}).
template <class T>
class CsvFields {
public:
    template <class M>
    CsvFields& Add(std::string name, M T::*member) {
        static_assert(!std::is_enum_v<M>,
                      "an enumeration field needs its members: Add(name, member, members)");
        m_List.push_back(Make(std::move(name), member));
        return *this;
    }
    // An enumeration field, with its members in declaration order.
    template <class E>
    requires std::is_enum_v<E> CsvFields& Add(std::string name, E T::*member,
                                              std::vector<std::pair<std::string, E>> members) {
        CsvField<T> field = Make(std::move(name), member);
        for (auto& [memberName, value] : members)
            field.enumMembers.emplace_back(std::move(memberName), static_cast<long long>(value));
        m_List.push_back(std::move(field));
        return *this;
    }

    const std::vector<CsvField<T>>& list() const { return m_List; }

private:
    template <class M>
    static CsvField<T> Make(std::string name, M T::*member) {
        CsvField<T> field;
        field.name = std::move(name);
        field.type = detail::TypeOf<M>();
        field.typeName = ShortTypeName<M>();
        field.assign = [member](T& target, CsvValue&& v) { detail::FromValue(target.*member, std::move(v)); };
        field.value = [member](const T& source) { return detail::ToValue(source.*member); };
        return field;
    }

    std::vector<CsvField<T>> m_List;
};

// A type whose rows the converters can fill.
template <class T>
concept CsvRecord = std::default_initializable<T> && requires {
    { T::CsvFieldList() } -> std::convertible_to<const CsvFields<T>&>;
};

} // namespace NoxUtils::EasyCSV

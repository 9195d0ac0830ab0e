/*
 * Keeps one process-wide registry of named CSV tables and does the type-independent half of
 * turning cells into record fields and back. When reading, ParseFieldValue picks a parser by the
 * field's type and hands back a variant, which the header's templates assign to the record. When
 * writing, ValueText gives the text of a value and AppendCell quotes it into one shared buffer.
 * The separator belongs to all tables at once and is read while data is parsed, so Init has to run
 * before Create whenever the data uses a different one.
 */
#include "framework/csv/CsvHelper.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

#include "engine/math/Mathf.h"

namespace NoxUtils::EasyCSV {

namespace {

struct Registry {
    // The transparent hash, paired with std::equal_to<>, lets Contains and Get look up a
    // string_view without building a std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<CsvTable>, NameHash, std::equal_to<>> tableDict;
    std::string buffer;
    CsvHelper::ConvertFieldValueHandler onConvertFieldValue;
};

// The registry is built on the first call, so static initialisers elsewhere can use it whatever
// their order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string_view Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

// The whole text (surrounding blanks allowed, one optional sign) as a number, never by the locale.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
    text = Trim(text);
    if (!text.empty() && text[0] == '+') {
        // std::from_chars accepts a leading '-' but no '+', so the plus is dropped here; the check
        // below then keeps "+-5" from passing as -5.
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    if (text.empty()) return false;
    N v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: the first catches text without a number and values out of range for
    // N, the second catches leftovers, as in "12abc" or "1.5" read as int. `out` is untouched on
    // failure.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

// A bad piece becomes 0 instead of failing the cell, so positions are kept: "1,x,3" gives {1, 0,
// 3} and "1," gives {1, 0}. Empty text still gives one element, 0.
template <class N>
std::vector<N> ParseNumbers(std::string_view text) {
    std::vector<N> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        N v{};
        if (!ParseNumber(text.substr(start, comma == std::string_view::npos ? comma : comma - start), v))
            v = N{};
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Pieces are kept exactly as written, blanks included: "a, b," gives "a", " b" and "". There is no
// quoting at this level, so an element cannot contain a comma.
std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        out.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Lets ValueText send every vector alternative of the variant to Join with a single branch.
template <class V>
constexpr bool VectorOfValue = false;
template <class E>
constexpr bool VectorOfValue<std::vector<E>> = true;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Comparing sizes first makes b[i] valid for each index of a. Case is folded byte by byte.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class N>
std::string Join(const std::vector<N>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push_back(',');
        if constexpr (std::is_same_v<N, std::string>)
            out += values[i];
        else
            out += Engine::ToText(values[i]);
    }
    return out;
}

// `out` is written only on success; on failure `error` names the field, the text and the type, and
// the header's converters log it.
template <class N>
bool ParseScalar(const CsvFieldInfo& field, const std::string& valueStr, const char* typeName, CsvValue& out,
                 std::string& error) {
    N v{};
    if (!ParseNumber(valueStr, v)) {
        error = "the field " + field.name + " cannot take \"" + valueStr + "\" as " + typeName + ".";
        return false;
    }
    out = v;
    return true;
}

} // namespace

CsvHelper::ConvertFieldValueHandler& CsvHelper::onConvertFieldValue() {
    return TheRegistry().onConvertFieldValue;
}

void CsvHelper::Init(char separator) {
    CsvTable::Init(separator);
    std::string fresh;
    // Swapping in a fresh string leaves the shared buffer empty with room for at least 4096
    // characters, and releases the old storage on return.
    fresh.reserve(4096);
    TheRegistry().buffer.swap(fresh);
}

std::shared_ptr<CsvTable> CsvHelper::Create(const std::string& csvName, std::string_view data,
                                            bool resolveColumnName, bool firstColumnIsID) {
    auto table = std::make_shared<CsvTable>(csvName, data, resolveColumnName, firstColumnIsID);
    // Replacing an entry only drops the registry's own reference; a caller still holding the
    // earlier shared_ptr keeps that table alive and unchanged.
    TheRegistry().tableDict.insert_or_assign(csvName, table);
    return table;
}

bool CsvHelper::Contains(std::string_view csvName) {
    auto& dict = TheRegistry().tableDict;
    return dict.find(csvName) != dict.end();
}

std::shared_ptr<CsvTable> CsvHelper::Get(std::string_view csvName) {
    auto& dict = TheRegistry().tableDict;
    auto it = dict.find(csvName);
    return it == dict.end() ? nullptr : it->second;
}

void CsvHelper::Clear() {
    TheRegistry().tableDict.clear();
}

bool CsvHelper::ParseFieldValue(const CsvFieldInfo& field, const std::string& valueStr, CsvValue& out,
                                std::string& error) {
    switch (field.type) {
    case CsvFieldType::Int:
        return ParseScalar<int>(field, valueStr, "int", out, error);
    case CsvFieldType::Long:
        return ParseScalar<long long>(field, valueStr, "long", out, error);
    case CsvFieldType::Float:
        return ParseScalar<float>(field, valueStr, "float", out, error);
    case CsvFieldType::Double:
        return ParseScalar<double>(field, valueStr, "double", out, error);
    case CsvFieldType::String:
        out = valueStr;
        return true;
    case CsvFieldType::Bool:
        // The match is exact, without trimming or case folding, so "TRUE" and " 1" both read as
        // false, and no text is reported as an error.
        out = valueStr == "1" || valueStr == "true";
        return true;
    case CsvFieldType::IntArray:
        out = ParseNumbers<int>(valueStr);
        return true;
    case CsvFieldType::LongArray:
        out = ParseNumbers<long long>(valueStr);
        return true;
    case CsvFieldType::FloatArray:
        out = ParseNumbers<float>(valueStr);
        return true;
    case CsvFieldType::DoubleArray:
        out = ParseNumbers<double>(valueStr);
        return true;
    case CsvFieldType::StringArray:
        out = SplitAtCommas(valueStr);
        return true;
    case CsvFieldType::Enum: {
        long long number = 0;
        // Text that is not an integer counts as 0, so it also matches a member whose value is 0.
        // With None=0 and Fire=1 in that order, "fire" first selects None, then Fire by name, and
        // the later match stays.
        if (!ParseNumber(valueStr, number)) number = 0;
        out = std::monostate{};
        for (const auto& [name, value] : field.enumMembers)
            if (EqualsIgnoreCase(name, valueStr) || value == number) out = CsvEnumValue{value};
        return true;
    }
    case CsvFieldType::Other:
        break;
    }
    // The header sends Other fields to the handler before it gets here; monostate tells any other
    // caller that there is nothing to assign.
    out = std::monostate{};
    return true;
}

// Dispatches on the alternative the variant holds, not on field.type; the field is needed only for
// enum member names. An enum value without a member is written as its number, which
// ParseFieldValue can read back only if a member has that value.
std::optional<std::string> CsvHelper::ValueText(const CsvFieldInfo& field, const CsvValue& value) {
    return std::visit(
        [&](const auto& v) -> std::optional<std::string> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return std::nullopt;
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return std::string(v ? "true" : "false");
            else if constexpr (std::is_same_v<V, CsvEnumValue>) {
                for (const auto& [name, member] : field.enumMembers)
                    if (member == v.value) return name;
                return Engine::ToText(v.value);
            } else if constexpr (VectorOfValue<V>)
                return Join(v);
            else
                return Engine::ToText(v);
        },
        value);
}

std::string CsvHelper::TypeLabel(const CsvFieldInfo& field) {
    switch (field.type) {
    case CsvFieldType::Int:
        return "int";
    case CsvFieldType::Long:
        return "long";
    case CsvFieldType::Float:
        return "float";
    case CsvFieldType::Double:
        return "double";
    case CsvFieldType::String:
        return "string";
    case CsvFieldType::Bool:
        return "bool";
    case CsvFieldType::IntArray:
        return "int[]";
    case CsvFieldType::LongArray:
        return "long[]";
    case CsvFieldType::FloatArray:
        return "float[]";
    case CsvFieldType::DoubleArray:
        return "double[]";
    case CsvFieldType::StringArray:
        return "string[]";
    case CsvFieldType::Enum:
    case CsvFieldType::Other:
        break;
    }
    // Enum and Other have no fixed label, so the name stored with the field is used.
    return field.typeName;
}

// One string serves every export to reuse its capacity. ConvertToCsvString clears it, fills it and
// copies the result out, so a reference kept past that call sees other content.
std::string& CsvHelper::SharedBuffer() {
    return TheRegistry().buffer;
}

void CsvHelper::AppendCell(std::string& out, size_t index, std::string_view split, const std::string& text) {
    if (index > 0) out += split;
    // An empty `split` is ruled out first because find("") matches at 0 and would quote every
    // cell. Otherwise a"b is written as "a""b", the form CsvTable::Parse undoes.
    const bool quote = (!split.empty() && text.find(split) != std::string::npos) ||
                       text.find_first_of("\"\r\n") != std::string::npos;
    if (!quote) {
        out += text;
        return;
    }
    out.push_back(CsvTable::ESCAPE_CHAR);
    for (char ch : text) {
        if (ch == CsvTable::ESCAPE_CHAR) out.push_back(CsvTable::ESCAPE_CHAR);
        out.push_back(ch);
    }
    out.push_back(CsvTable::ESCAPE_CHAR);
}

bool CsvHelper::CheckHeader(const std::vector<CsvFieldInfo>& fields, std::string_view csvData,
                            std::string& ErrorReason) {
    // Two CRs mean that both the header line and the type line are terminated. Text with bare LF
    // line ends has none and is rejected here.
    const size_t firstCr = csvData.find(CsvTable::CR);
    const size_t secondCr =
        firstCr == std::string_view::npos ? firstCr : csvData.find(CsvTable::CR, firstCr + 1);
    if (secondCr == std::string_view::npos) {
        ErrorReason = "数据数量不够";
        return false;
    }
    // Only the header line is parsed, with the shared separator, so quoted column names are
    // unwrapped before the comparison. An empty line gives no rows, hence the empty list below.
    const CsvTable header("", csvData.substr(0, firstCr), false, false);
    const auto& names = header.RowCount() > 0 ? header.RawDataList()[0] : std::vector<std::string>{};
    for (const auto& field : fields) {
        switch (field.type) {
        case CsvFieldType::Int:
        case CsvFieldType::Long:
        case CsvFieldType::Float:
        case CsvFieldType::String:
        case CsvFieldType::IntArray:
        case CsvFieldType::LongArray:
        case CsvFieldType::FloatArray:
        case CsvFieldType::StringArray:
            break;
        default:
            // Double, double[], bool, enum and Other fields are not required, so a header without
            // them still passes.
            continue;
        }
        if (std::find(names.begin(), names.end(), field.name) == names.end()) {
            ErrorReason = "缺少字段" + field.name;
            return false;
        }
    }
    ErrorReason.clear();
    return true;
}

// The list is built once and lives until exit, which ConvertToCsvString relies on when it keeps
// pointers to its entries. Each name has to equal the column header, or the id in a key/value
// table, because cells are looked up by it.
const CsvFields<CSVConfig>& CSVConfig::CsvFieldList() {
    static const CsvFields<CSVConfig> fields = CsvFields<CSVConfig>{}
                                                   .Add("objectKey", &CSVConfig::objectKey)
                                                   .Add("objectType", &CSVConfig::objectType)
                                                   .Add("objectValue", &CSVConfig::objectValue)
                                                   .Add("desc", &CSVConfig::desc);
    return fields;
}

const CsvFields<LanguageCfg>& LanguageCfg::CsvFieldList() {
    static const CsvFields<LanguageCfg> fields =
        CsvFields<LanguageCfg>{}.Add("strKey", &LanguageCfg::strKey).Add("cn", &LanguageCfg::cn);
    return fields;
}

} // namespace NoxUtils::EasyCSV

#pragma once
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace NoxUtils {

// A map that keeps its pairs in the order they were added and is stored as two lists, `keys` and
// `values`, holding the pairs by index. OnBeforeSerialize fills the lists from the map;
// OnAfterDeserialize fills the map from the lists, pair by pair up to the shorter list (a key
// seen again takes the later value). nlohmann::json stores it as {"keys": [...], "values": [...]}.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using value_type = std::pair<TKey, TValue>;

    std::vector<TKey> keys;
    std::vector<TValue> values;

    TValue& operator[](const TKey& key) {
        if (auto* v = Find(key)) return *v;
        return m_pairs.emplace_back(key, TValue{}).second;
    }
    TValue* Find(const TKey& key) {
        auto it =
            std::find_if(m_pairs.begin(), m_pairs.end(), [&](const value_type& p) { return p.first == key; });
        return it == m_pairs.end() ? nullptr : &it->second;
    }
    const TValue* Find(const TKey& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    bool Remove(const TKey& key) {
        auto it =
            std::find_if(m_pairs.begin(), m_pairs.end(), [&](const value_type& p) { return p.first == key; });
        if (it == m_pairs.end()) return false;
        m_pairs.erase(it);
        return true;
    }
    void Clear() { m_pairs.clear(); }
    size_t size() const { return m_pairs.size(); }
    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : m_pairs) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        m_pairs.clear();
        for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) (*this)[keys[i]] = values[i];
    }
    // A plain map of the lists' pairs by index, up to the shorter list; a repeated key keeps its
    // first value.
    std::map<TKey, TValue> ToDictionary() const {
        std::map<TKey, TValue> out;
        for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) out.emplace(keys[i], values[i]);
        return out;
    }

    friend void to_json(nlohmann::json& j, const SerializableDictionary& d) {
        SerializableDictionary copy = d;
        copy.OnBeforeSerialize();
        j = nlohmann::json{{"keys", copy.keys}, {"values", copy.values}};
    }
    friend void from_json(const nlohmann::json& j, SerializableDictionary& d) {
        d.keys = j.value("keys", std::vector<TKey>{});
        d.values = j.value("values", std::vector<TValue>{});
        d.OnAfterDeserialize();
    }

private:
    std::vector<value_type> m_pairs;
};

} // namespace NoxUtils

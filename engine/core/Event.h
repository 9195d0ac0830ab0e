#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {

// A multicast listener list. Listeners may add or remove listeners (themselves included)
// while it is being invoked: removed ones are not called, added ones wait for the next call.
template <class... Args>
class Event {
public:
    using Token = int;
    using Handler = std::function<void(Args...)>;

    Token Add(Handler handler) {
        Token t = ++m_next;
        m_entries.push_back({t, std::move(handler)});
        return t;
    }
    void Remove(Token token) {
        for (auto& e : m_entries)
            if (e.token == token) e.token = 0;
        if (m_depth == 0) Compact();
    }
    void Clear() {
        for (auto& e : m_entries) e.token = 0;
        if (m_depth == 0) Compact();
    }
    bool empty() const {
        return std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.token != 0; });
    }
    size_t size() const {
        return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.token != 0; });
    }

    void Invoke(Args... args) {
        ++m_depth;
        size_t n = m_entries.size();
        for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
            if (m_entries[i].token == 0) continue;
            Handler h = m_entries[i].handler;  // a copy: the handler may remove itself
            h(args...);
        }
        if (--m_depth == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Compact() {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [](const Entry& e) { return e.token == 0; }),
                        m_entries.end());
    }
    std::vector<Entry> m_entries;
    Token m_next = 0;
    int m_depth = 0;
};

} // namespace Engine

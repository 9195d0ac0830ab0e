/*
 * Keeps one table from message names to handlers and sends a message by trying its handlers on the
 * target's components in turn.
 */
#include "engine/core/MessageRegistry.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace Engine {

// Built on first use, so registering during static initialization works.
std::unordered_map<std::string, std::vector<MessageRegistry::Entry>>& MessageRegistry::Table() {
    static std::unordered_map<std::string, std::vector<Entry>> table;
    return table;
}

void MessageRegistry::Add(std::string message, std::string type, Handler handler) {
    auto& entries = Table()[std::move(message)];
    for (auto& e : entries)
        if (e.type == type) {
            e.handler = std::move(handler);
            return;
        }
    entries.push_back({std::move(type), std::move(handler)});
}

int MessageRegistry::SendMessage(GameObject& target, std::string_view message) {
    auto& table = Table();
    auto it = table.find(std::string(message));
    if (it == table.end()) return 0;
    // A handler may add or remove components: walk a snapshot, skipping ones already going.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target.components()) receivers.emplace_back(c.get());
    // Copied because a handler may register more for this message and reallocate the vector.
    std::vector<Entry> entries = it->second;
    int answered = 0;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || c->destroyPending()) continue;
        // Stops at the first handler that accepts the component, so between a type and its base
        // the earlier registration wins.
        for (auto& e : entries)
            if (e.handler(*c)) {
                ++answered;
                break;
            }
    }
    return answered;
}

} // namespace Engine

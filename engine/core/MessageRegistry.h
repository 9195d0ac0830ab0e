#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;

// Messages sent by name to the components of an object ("OnJumpEnter"): a component type says
// which names it answers by registering a member function for each. Registration may happen any
// time before the message is sent (typically in the type's constructor) and is kept for the run;
// registering a type's name again replaces its handler. Main thread only.
class MessageRegistry {
public:
    template <class T>
    static void Register(std::string message, void (T::*handler)()) {
        Add(std::move(message), typeid(T).name(), [handler](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) {
                (t->*handler)();
                return true;
            }
            return false;
        });
    }

    // Calls the handler of `message` on every component of `target` (enabled or not) whose type,
    // or a base of it, registered one, in component order; a component answers at most once.
    // Returns how many answered: 0 means the message found no receiver.
    static int SendMessage(GameObject& target, std::string_view message);

private:
    using Handler = std::function<bool(Component&)>; // false when the component is not of the type
    struct Entry {
        std::string type;
        Handler handler;
    };
    static void Add(std::string message, std::string type, Handler handler);
    static std::unordered_map<std::string, std::vector<Entry>>& Table();
};

} // namespace Engine

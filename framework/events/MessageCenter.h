#pragma once
#include "engine/core/Event.h"
#include "framework/Singleton.h"

#include <any>
#include <map>
#include <memory>
#include <string>

namespace NoxEvents {

// A string-keyed message bus: per key, an event without arguments and one carrying an EventData.
// Handlers are added with On, which gives the token that Off takes to remove them; they run in
// the order added. Main thread only.
class MessageCenter : public NoxUtils::Singleton<MessageCenter> {
public:
    // Five loosely typed parameters. Numbers, bools and texts convert into each other; a value
    // that does not convert is a logged error and gives the type's default (0, false, "").
    struct EventData {
        std::any param0, param1, param2, param3, param4;

        // param1..param4 for ids 1..4, param0 for any other id.
        const std::any& GetObject(int id) const;
        std::string CorventToString(int id) const;
        int CorventToInt(int id) const;
        float CorventToFloat(int id) const;
        bool CorventToBool(int id) const;
        void SetData(std::any p0 = {}, std::any p1 = {}, std::any p2 = {}, std::any p3 = {},
                     std::any p4 = {});
    };

    using CommonEvent = Engine::Event<>;
    using CommonEventWithData = Engine::Event<EventData>;
    using Token = CommonEvent::Token;

    // Held shared, so a handler may remove its own key while the key's event runs.
    std::map<std::string, std::shared_ptr<CommonEvent>> mDicEvents0;
    std::map<std::string, std::shared_ptr<CommonEventWithData>> mDicEvents1;

    Token On(const std::string& key, std::function<void()> action);
    Token On(const std::string& key, std::function<void(EventData)> action);
    // Removes a handler On gave; a key with no event of that kind is warned about. The tokens of
    // both kinds are numbers, so the remover of handlers taking EventData has a name of its own.
    void Off(const std::string& key, Token token);
    void OffWithData(const std::string& key, Token token);
    // Runs the key's handlers; a key with no event of that kind is warned about.
    void Emit(const std::string& key);
    void Emit(const std::string& key, const EventData& param);
    // Drops the key's events of both kinds.
    void Remove(const std::string& key);
    void ClearAll();
    void Init() { ClearAll(); }
};

} // namespace NoxEvents

#pragma once
#include "engine/core/Event.h"

#include <map>
#include <string>

namespace Block {

class ItemData;
class GameLevelConfig;

// Payload types of the puzzle's events.
using ItemEvent = Engine::Event<ItemData&>;
using ScoreEvent = Engine::Event<int>;
using GamePassEvent = Engine::Event<GameLevelConfig&>;
using GameRBNumEvent = Engine::Event<int>;
using RedTipsEvent = Engine::Event<bool>;
using PlainEvent = Engine::Event<>;

// Red-dot keys.
struct Event_Type {
    static inline const std::string SignRed = "SignRed";
    static inline const std::string TaskRed = "TaskRed";
};

// The puzzle's publish-and-subscribe hub: data raises, screens listen. Every Add gives a
// token; removing takes that token back. The events live for the whole process.
class EventManager {
public:
    using Token = int;

    static ItemEvent& itemEvent();
    static ScoreEvent& scoreEvent();
    static GamePassEvent& gamePassEvent();
    static PlainEvent& guidefinishEvent();
    static GameRBNumEvent& gameRBNumEvent();
    static PlainEvent& addRBNumEvent();
    static std::map<std::string, RedTipsEvent>& redTipsDictEvent();
    static PlainEvent& diamondUpdateEvent();

    static Token AddItemEvent(ItemEvent::Handler action) { return itemEvent().Add(std::move(action)); }
    static void RemoveItemEvent(Token t) { itemEvent().Remove(t); }
    static Token AddGameScoreEvent(ScoreEvent::Handler action) { return scoreEvent().Add(std::move(action)); }
    static void RemoveGameScoreEvent(Token t) { scoreEvent().Remove(t); }
    static Token AddGamRBNumEvent(GameRBNumEvent::Handler action) {
        return gameRBNumEvent().Add(std::move(action));
    }
    static void RemoveGamRBNumEvent(Token t) { gameRBNumEvent().Remove(t); }
    static Token AddGamePassEvent(GamePassEvent::Handler action) {
        return gamePassEvent().Add(std::move(action));
    }
    static void ReomvePassEvent(Token t) { gamePassEvent().Remove(t); }
    static Token GuideFinishEvent(PlainEvent::Handler action) {
        return guidefinishEvent().Add(std::move(action));
    }
    static void ReomveGuideFinishEvent(Token t) { guidefinishEvent().Remove(t); }
    static Token ADDRBADDEvent(PlainEvent::Handler action) { return addRBNumEvent().Add(std::move(action)); }
    static void ReomveRBADDEvent(Token t) { addRBNumEvent().Remove(t); }
    static Token AddDiamondUpdateEvent(PlainEvent::Handler action) {
        return diamondUpdateEvent().Add(std::move(action));
    }
    static void RemoveDiamondUpdateEvent(Token t) { diamondUpdateEvent().Remove(t); }

    // Red dots: a raise before anyone listens to the key is lost; entries are never removed.
    static Token AddRedTipsEvent(const std::string& key, RedTipsEvent::Handler call);
    static void TryRedTipsEvent(const std::string& key, bool isShow);
    static void RemoveRedTipsEvent(const std::string& key, Token t);
};

} // namespace Block

/*
 * Hands out one process-wide event per topic, each a static local built on first use, so callers
 * do not depend on the initialisation order of other files. Red dots instead share a map with one
 * event per key.
 */
#include "model/EventManager.h"

namespace Block {

ItemEvent& EventManager::itemEvent() {
    static ItemEvent e;
    return e;
}
ScoreEvent& EventManager::scoreEvent() {
    static ScoreEvent e;
    return e;
}
GamePassEvent& EventManager::gamePassEvent() {
    static GamePassEvent e;
    return e;
}
PlainEvent& EventManager::guidefinishEvent() {
    static PlainEvent e;
    return e;
}
GameRBNumEvent& EventManager::gameRBNumEvent() {
    static GameRBNumEvent e;
    return e;
}
PlainEvent& EventManager::addRBNumEvent() {
    static PlainEvent e;
    return e;
}
std::map<std::string, RedTipsEvent>& EventManager::redTipsDictEvent() {
    static std::map<std::string, RedTipsEvent> m;
    return m;
}
PlainEvent& EventManager::diamondUpdateEvent() {
    static PlainEvent e;
    return e;
}

EventManager::Token EventManager::AddRedTipsEvent(const std::string& key, RedTipsEvent::Handler call) {
    // A new key gets its event here. The token comes from that key's event, so removal must name
    // the same key.
    return redTipsDictEvent()[key].Add(std::move(call));
}

void EventManager::TryRedTipsEvent(const std::string& key, bool isShow) {
    auto& m = redTipsDictEvent();
    // Looking up with find keeps a raise for an unknown key from adding an entry.
    auto it = m.find(key);
    if (it != m.end()) it->second.Invoke(isShow);
}

void EventManager::RemoveRedTipsEvent(const std::string& key, Token t) {
    auto& m = redTipsDictEvent();
    auto it = m.find(key);
    if (it != m.end()) it->second.Remove(t);
}

} // namespace Block

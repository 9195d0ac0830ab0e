#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace Block {

// Marks a fixed label with its text key: the label shows the key's text when it starts and again
// after every change of language, so the open screens follow the language at once.
class StaticLanguageKey : public Engine::Behaviour {
public:
    std::string key;

    void Awake() override;
    void OnDestroy() override;
    // Sets the label's text to the key's text in the current language.
    void Refresh();

private:
    int m_token = 0;
};

} // namespace Block

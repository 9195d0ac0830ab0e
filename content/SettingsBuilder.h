#pragma once

namespace Engine {
class GameObject;
}

namespace Block {
class UiSetting;
}

namespace Content {

// Registers the settings window's template with the window manager on `ui`.
void BuildSettings(Engine::GameObject& ui);
// Opens the settings window (made on first use) and sets it up; null without a window manager.
Block::UiSetting* OpenSettings();

} // namespace Content

#pragma once

namespace NoxEvents {

// Names of global events, each the text of its own name. Nothing in the app dispatches them yet;
// they are kept for the scenes that will.
struct GlobalEvents {
    static constexpr const char* BackHome = "BackHome";
    static constexpr const char* SpriteClick_FruitItem = "SpriteClick_FruitItem";
    static constexpr const char* SpriteClick_PropItem = "SpriteClick_PropItem";
    static constexpr const char* SwitchCustomer = "SwitchCustomer";
    static constexpr const char* CupDirty = "CupDirty";
    static constexpr const char* UIProp_Knife_PS = "UIProp_Knife_PS";
    static constexpr const char* UIProp_Rainbow_PS = "UIProp_Rainbow_PS";
    static constexpr const char* UIProp_BombCircle_PS = "UIProp_BombCircle_PS";
    static constexpr const char* Data_Score_Dirty = "Data_Score_Dirty";
    static constexpr const char* UIPassLvPopUp_Show = "UIPassLvPopUp_Show";
    static constexpr const char* UIPassLvPopUpRedBag_Show = "UIPassLvPopUpRedBag_Show";
    static constexpr const char* UIComboTip = "UIComboTip";
    static constexpr const char* Game_Start = "Game_Start";
    static constexpr const char* PropData_Dirty = "PropData_Dirty";
    static constexpr const char* Test_CheckOpen = "Test_CheckOpen";
};

} // namespace NoxEvents

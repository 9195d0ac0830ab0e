/*
 * Gives code constants for the sound names that AudioManager takes, so callers need not spell out
 * the text. AudioManager puts its folder in front and looks for a .wav or .ogg file, so a changed
 * text here needs a sound file of the same name.
 */
#pragma once
#include <string_view>

namespace NoxUtils {

// The names of the game's sounds. E_BGM1 and E_BGM2 are music (under "audio/bgm/"); every
// other name is an effect (under "audio/se/").
struct E_AudioType {
    // The text has no number here, unlike the constant; E_Destroy1 and E_Blockput1 follow the same
    // pattern.
    static constexpr std::string_view E_Click1 = "e_click";
    static constexpr std::string_view E_Click2 = "e_click2";
    static constexpr std::string_view E_Refresh = "e_refresh";
    static constexpr std::string_view E_Lose = "e_lose";
    static constexpr std::string_view E_GameWin = "e_gameWin";
    static constexpr std::string_view E_Destroy1 = "e_destroy";
    static constexpr std::string_view E_Boom = "e_boom";
    // The text says "bomb", not "boom" as in the constant above.
    static constexpr std::string_view E_Boom2 = "e_bomb2";
    static constexpr std::string_view E_LvUp1 = "e_uplevel";
    static constexpr std::string_view E_LvUp2 = "e_uplevel2";
    static constexpr std::string_view E_BlockClick = "e_blockClick";
    static constexpr std::string_view E_Blockput1 = "e_blockPut";
    static constexpr std::string_view E_Blockput2 = "e_blockPut2";
    static constexpr std::string_view E_BlockRotate = "e_blockRotate";
    static constexpr std::string_view E_BlockRemove = "e_blockRemove";
    static constexpr std::string_view E_BlockSeriesRemove = "e_blockRemoveSeries";
    static constexpr std::string_view E_Coin = "e_coin";
    // "e_destroy1" is a different sound from E_Destroy1, whose text is "e_destroy".
    static constexpr std::string_view E_Combo_Destroy1 = "e_destroy1";
    static constexpr std::string_view E_Combo_Destroy2 = "e_destroy2";
    static constexpr std::string_view E_Combo_Destroy3 = "e_destroy3";
    static constexpr std::string_view E_Combo_Destroy4 = "e_destroy4";
    static constexpr std::string_view E_Combo_Destroy5 = "e_destroy5";
    static constexpr std::string_view E_Combo_Destroy6 = "e_destroy6";
    // The capital after the underscore is part of the name; replay windows compare names case by
    // case.
    static constexpr std::string_view E_Good = "e_Good";
    static constexpr std::string_view E_Great = "e_Great";
    static constexpr std::string_view E_Amazing = "e_Amazing";
    static constexpr std::string_view E_Unbelievable = "e_Unbelievable";
    static constexpr std::string_view E_NumAdd = "e_num_add";
    static constexpr std::string_view E_NumAdd2 = "e_num_add2";
    static constexpr std::string_view E_AddLevel = "e_addLevel";
    // Meant for PlayBGM: Play would look for it in the effects folder and find it only if a file
    // of that name were there.
    static constexpr std::string_view E_BGM1 = "e_music_game";
    static constexpr std::string_view E_BGM2 = "e_BGM2";
    static constexpr std::string_view E_Down_Time5 = "e_down_num";
    static constexpr std::string_view E_Refresh_Item = "e_refresh_item";
    static constexpr std::string_view e_Flyitem = "e_flyitem";
};

} // namespace NoxUtils

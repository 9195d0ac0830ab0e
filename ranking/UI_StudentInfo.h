#pragma once
#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ranking/StudentInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class ScrollRect;
class Text;
class WebClient;
} // namespace Engine

namespace Block {

class SoilBlockItem;

// The province ranking of the main scene: the simulated list of provinces, the lookup of the
// player's own province, and the mine board that draws the list two provinces a row. The list is
// built once per installation, sorted at every start and kept in the preference store.
class UI_StudentInfo : public Engine::Behaviour {
public:
    static inline UI_StudentInfo* I = nullptr;
    Engine::Ref<Engine::Text> rankNum;                         // the board's headline
    std::vector<Engine::Ref<SoilBlockItem>> listSoilBlockItem; // the rows, top to bottom
    ListStudentInfo listStudentInfo;
    std::string url;           // the location request, key included; empty: no lookup
    float requestTimeout = 10; // seconds a location request may take
    std::vector<std::pair<int, std::string>> dictProvinceMap{ProvinceTable()};
    std::string itemTemplate; // template of one board row
    Engine::Ref<Engine::ScrollRect> scrollView;
    Engine::Ref<Engine::GameObject> itemDown; // the bottom of the mine, last in the content
    Engine::Ref<Engine::GameObject> panel;    // what Open shows and Close hides

    UI_StudentInfo();
    UI_StudentInfo(const UI_StudentInfo& other);
    ~UI_StudentInfo() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Adds `socre` to the player's province, redraws the texts and stores the list; the list is
    // not sorted again, so positions and ranks change only at the next start.
    void AddScore(int socre);
    // rankNum + 1 of the player's province, or 0 while it is unknown.
    int GetRankNum() const;
    void SetMyRanks(int code);
    void ToGetLocationData();
    Engine::Coroutine Request();
    static void Sort(std::vector<StudentInfo>& studentInfos);
    void initScrollRect();
    void RefreshAllShownItem();
    Engine::Coroutine RandomTimeCall(float t, std::function<void()> callback1,
                                     std::function<void()> callback2);

    // Shows and hides the board screen; its close button is "BtnClose".
    void Open();
    void Close();

    // Whether a location request is in flight (tests and automation).
    bool requesting() const { return m_requesting; }

private:
    std::unique_ptr<Engine::WebClient> m_web; // the lookup's own client: going away cancels it
    bool m_requesting = false;
};

} // namespace Block

/*
 * Builds the province ranking once, with simulated scores, and keeps it through GameUtlis. Start
 * loads or creates the list, sorts it, numbers the entries, draws the rows and then settles the
 * player's province, from the stored code or by a web request. Both routes end in SetMyRanks,
 * which marks the entry, writes the headline and saves. The list's order is shared by the ranks
 * and the rows: row k shows entries 2k and 2k + 1, so sorting after the rows are drawn would put
 * both out of step.
 */
#include "ranking/UI_StudentInfo.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Application.h"
#include "engine/skeletal/Armature.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/MyRandom.h"
#include "framework/i18n/Format.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"
#include "ranking/LocationLookup.h"
#include "ranking/SoilBlockConfig.h"
#include "ranking/SoilBlockItem.h"

#include <optional>

#include <spdlog/spdlog.h>

namespace Block {

namespace {

constexpr const char* kProvinceKey = "ProvinceCode";
// Fresh scores lie from 999 to 1999, which leaves 1001 different values for the provinces to draw
// from.
constexpr int kScoreMin = 999;
constexpr int kScoreEnd = 2000; // excluded

// Fills the second half of the last row when the number of entries is odd; any index past the end
// gives an empty slot.
StudentInfo EntryOrEmpty(const std::vector<StudentInfo>& infos, size_t i) {
    return i < infos.size() ? infos[i] : StudentInfo::EmptySlot();
}

// The random duration keeps workers that start close together from moving in step. A missing
// armature or animation is passed over.
void StartWorker(const Engine::Ref<Engine::Armature>& armature) {
    if (!armature) return;
    if (Engine::AnimationState* state = armature->animation().Play("newAnimation_1"))
        state->SetDuration(NoxUtils::MyRandom::Range(0.1f, 1.f));
}

} // namespace

// The copy (a template's clone) starts without a request of its own.
UI_StudentInfo::UI_StudentInfo(const UI_StudentInfo& other)
    : Engine::Behaviour(other), rankNum(other.rankNum), listSoilBlockItem(other.listSoilBlockItem),
      listStudentInfo(other.listStudentInfo), url(other.url), requestTimeout(other.requestTimeout),
      dictProvinceMap(other.dictProvinceMap), itemTemplate(other.itemTemplate), scrollView(other.scrollView),
      itemDown(other.itemDown), panel(other.panel) {}

// Constructor and destructor are defined here because the header only declares WebClient, and the
// unique_ptr member needs the complete type to destroy it.
UI_StudentInfo::UI_StudentInfo() = default;
UI_StudentInfo::~UI_StudentInfo() = default;

void UI_StudentInfo::Awake() {
    I = this;
}

void UI_StudentInfo::OnDestroy() {
    // Cleared only while it still points here, so a board that has since taken over the pointer
    // keeps it.
    if (I == this) I = nullptr;
}

void UI_StudentInfo::Start() {
    listStudentInfo = GameUtlis::GetRankMsg();
    auto& infos = listStudentInfo.studentInfos;
    if (infos.empty()) {
        // One score is drawn per province. The loop stops at the shorter of the two lists, so a
        // short score list gives fewer entries instead of a read past its end.
        std::vector<int> scores = NoxUtils::MyRandom::GetNoRepeatIdList(
            static_cast<int>(dictProvinceMap.size()), kScoreMin, kScoreEnd);
        for (size_t i = 0; i < dictProvinceMap.size() && i < scores.size(); ++i)
            infos.push_back(
                StudentInfo{dictProvinceMap[i].first, dictProvinceMap[i].second, scores[i], 0, false});
        // Kept at once, so the simulated scores stay the same even when the lookup never ends.
        GameUtlis::SaveRankJson(listStudentInfo);
    }
    // The order matters: positions are numbered from the sorted list, the rows are drawn from it,
    // and SetMyRanks reads the rankNum set here. The numbering also runs for a loaded list, whose
    // scores may have changed since it was last sorted.
    Sort(infos);
    for (size_t i = 0; i < infos.size(); ++i) infos[i].rankNum = static_cast<int>(i);
    initScrollRect();
    ToGetLocationData();
}

void UI_StudentInfo::AddScore(int socre) {
    // The sum is held between 0 and MaxStoredCount. While no entry is marked as the player's, no
    // score changes, but the list is still redrawn and saved.
    for (StudentInfo& info : listStudentInfo.studentInfos)
        if (info.isMyProvince)
            info.score = Engine::Mathf::ClampedAdd(info.score, socre, 0, GameConfig::MaxStoredCount);
    RefreshAllShownItem();
    GameUtlis::SaveRankJson(listStudentInfo);
}

int UI_StudentInfo::GetRankNum() const {
    for (const StudentInfo& info : listStudentInfo.studentInfos)
        if (info.isMyProvince) return info.rankNum + 1;
    return 0;
}

// Ends each lookup. A code that matches no entry, such as the -1 passed after a failure, leaves
// rank at 0 and selects the text for an unknown province. An entry at position 4 is announced as
// rank 5.
void UI_StudentInfo::SetMyRanks(int code) {
    int rank = 0;
    for (StudentInfo& info : listStudentInfo.studentInfos)
        if (info.id == code) {
            info.isMyProvince = true;
            rank = info.rankNum + 1;
            break;
        }
    if (rankNum) {
        auto& config = ConfigManager::Instance();
        // The lookup is over when this runs: without a province the board says so.
        rankNum->SetText(rank <= 0 ? config.GetKey("rank_num_tips10")
                                   : NoxUtils::I18n::Format(config.GetKey("rank_num_tips03"), rank));
    }
    GameUtlis::SaveRankJson(listStudentInfo);
}

void UI_StudentInfo::ToGetLocationData() {
    int code = Engine::PlayerPrefs::GetInt(kProvinceKey, 0);
    // A stored code counts only if the province table knows it; it then spares the request. One
    // that the table lacks is deleted below, so the warning does not come back at each start.
    if (code > 0 && ProvinceName(code)) {
        SetMyRanks(code);
        return;
    }
    if (code > 0) {
        spdlog::warn("the stored province code {} is no province; asking the location service again", code);
        Engine::PlayerPrefs::DeleteKey(kProvinceKey);
    }
    StartCoroutine(Request(), "Request");
}

Engine::Coroutine UI_StudentInfo::Request() {
    if (url.empty()) { // the settings have said why
        SetMyRanks(-1);
        co_return;
    }
    // Waits offline for as long as it takes, looking once a second. The request timeout is handed
    // over only with Get, so this wait does not use it up.
    while (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable)
        co_await Engine::WaitForSeconds{1.f};

    m_web = std::make_unique<Engine::WebClient>();
    m_requesting = true;
    // The callback writes into this local through a reference, so the coroutine has to stay
    // suspended in this scope until the answer is there.
    std::optional<Engine::WebResult> answer;
    m_web->Get(
        url, requestTimeout, [&answer](const Engine::WebResult& result) { answer = result; },
        LocationSettings::kMaxAnswerBytes);
    // The condition also drives the request: each check polls the client, and nothing else in this
    // class does.
    co_await Engine::WaitUntil{[this, &answer] {
        m_web->Poll();
        return answer.has_value();
    }};
    m_requesting = false;

    std::string reason;
    int code = ProvinceCodeFromAnswer(*answer, reason);
    if (code > 0) {
        SetMyRanks(code);
        spdlog::info("province found by the location service: {}", code);
        // Only a found code is stored. After a failure the key stays absent, and the next start
        // asks again.
        Engine::PlayerPrefs::SetInt(kProvinceKey, code);
    } else {
        spdlog::warn("the province lookup failed ({}); it is tried again at the next start", reason);
        SetMyRanks(-1);
    }
}

// Bubble sort, highest score first. Pass i leaves the i-th lowest score in its final place, so the
// inner loop gets one step shorter each time. The strict comparison keeps entries with equal
// scores in their order.
void UI_StudentInfo::Sort(std::vector<StudentInfo>& studentInfos) {
    const size_t n = studentInfos.size();
    for (size_t i = 1; i < n; ++i)
        for (size_t j = 0; j + i < n; ++j)
            if (studentInfos[j].score < studentInfos[j + 1].score)
                std::swap(studentInfos[j], studentInfos[j + 1]);
}

void UI_StudentInfo::initScrollRect() {
    listSoilBlockItem.clear();
    Engine::RectTransform* content = scrollView ? scrollView->content() : nullptr;
    if (!content || itemTemplate.empty()) {
        spdlog::warn("the ranking board has no rows to draw into; only the list is kept");
        return;
    }
    const auto& infos = listStudentInfo.studentInfos;
    // Rounded up for an odd count: 5 entries need 3 rows, and the third has an empty right half.
    // The layouts are then indexed by i / 2, one for each row.
    const int rows = static_cast<int>((infos.size() + 1) / 2);
    std::vector<BlockFormPtr> layouts = SoilBlockConfig::GetCfg(rows);
    for (size_t i = 0; i < infos.size(); i += 2) {
        Engine::GameObject* row = Engine::Instantiate(itemTemplate, &content->gameObject());
        SoilBlockItem* item = row ? row->GetComponent<SoilBlockItem>() : nullptr;
        if (!item) {
            spdlog::error("the ranking row template '{}' has no SoilBlockItem", itemTemplate);
            return;
        }
        SoilBlockData data{layouts[i / 2], infos[i], EntryOrEmpty(infos, i + 1)};
        item->init();
        item->SetData(data);
        listSoilBlockItem.emplace_back(item);
        row->SetActive(true);
        // The references are copied into the callbacks, which run after this loop has moved on.
        Engine::Ref<Engine::Armature> left = item->leftArmature, right = item->rightArmature;
        // Rows wake one after another. For i = 4 the delay is 0.4 seconds: the left worker starts
        // at 0.4 and the right one 0.7 later, at 1.1.
        StartCoroutine(RandomTimeCall(
            static_cast<float>(i) * 0.1f, [left] { StartWorker(left); }, [right] { StartWorker(right); }));
    }
    // The rows were added behind it, so it is moved to the end again.
    if (itemDown) itemDown->SetAsLastSibling();
}

void UI_StudentInfo::RefreshAllShownItem() {
    const auto& infos = listStudentInfo.studentInfos;
    for (size_t k = 0; k < listSoilBlockItem.size(); ++k) {
        SoilBlockItem* item = listSoilBlockItem[k].Get();
        if (!item) continue;
        // No layout is passed here, only the two entries; rows that are gone have been skipped
        // without shifting the index.
        item->RefreshUi(SoilBlockData{nullptr, EntryOrEmpty(infos, 2 * k), EntryOrEmpty(infos, 2 * k + 1)});
    }
}

Engine::Coroutine UI_StudentInfo::RandomTimeCall(float t, std::function<void()> callback1,
                                                 std::function<void()> callback2) {
    co_await Engine::WaitForSeconds{t};
    if (callback1) callback1();
    // The second wait begins when the first ends, so callback2 runs 2t + 0.3 seconds after the
    // start.
    co_await Engine::WaitForSeconds{t + 0.3f};
    if (callback2) callback2();
}

void UI_StudentInfo::Open() {
    if (panel) panel->SetActive(true);
}

void UI_StudentInfo::Close() {
    if (panel) panel->SetActive(false);
}

} // namespace Block

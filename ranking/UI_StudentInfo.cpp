#include "ranking/UI_StudentInfo.h"

namespace Block {

void UI_StudentInfo::Awake() { I = this; }

void UI_StudentInfo::OnDestroy() {
    if (I == this) I = nullptr;
}

int UI_StudentInfo::GetRankNum() const { return m_rankNum; }

void UI_StudentInfo::AddScore(int socre) { (void)socre; }

} // namespace Block

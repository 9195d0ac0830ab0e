/*
 * Reads, removes and reorders the direct children of a transform; grandchildren are never visited
 * on their own. The sort first copies the child pointers, orders that copy, then writes the order
 * back as sibling indexes.
 */
#include "framework/math/TranformExtend.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace NoxUtils {

using Engine::RectTransform;

void TranformExtend::DestroyChildren(RectTransform& t) {
    // Walking forwards works because destruction waits for the end of the frame, so the count and
    // indexes hold still meanwhile.
    for (int i = 0; i < t.childCount(); ++i) Engine::Destroy(&t.GetChild(i)->gameObject());
}

void TranformExtend::DestroyChildrenImmediate(RectTransform& t) {
    // Each child leaves the list at once, so going from the end keeps the remaining indexes valid.
    for (int i = t.childCount() - 1; i >= 0; --i) Engine::DestroyImmediate(&t.GetChild(i)->gameObject());
}

RectTransform* TranformExtend::GetLastChild(const RectTransform& t) {
    return t.childCount() > 0 ? t.GetChild(t.childCount() - 1) : nullptr;
}

RectTransform* TranformExtend::GetFirstChild(const RectTransform& t) {
    return t.childCount() > 0 ? t.GetChild(0) : nullptr;
}

namespace {
// Below zero when a sorts before b: letters without case first, then lower case before upper.
int CompareNames(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i])),
            cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // Length decides before case does: "Apple" sorts before "apple2".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Same letters and same length here, so the first case difference settles it: "apple" comes
    // before "Apple".
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}
} // namespace

void TranformExtend::SortChildrenByName(RectTransform& t, bool reverse) {
    std::vector<RectTransform*> children;
    // Copied up front because SetSiblingIndex changes the list that GetChild reads.
    for (int i = 0; i < t.childCount(); ++i) children.push_back(t.GetChild(i));
    std::stable_sort(children.begin(), children.end(), [reverse](RectTransform* a, RectTransform* b) {
        int c = CompareNames(a->gameObject().name(), b->gameObject().name());
        return reverse ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

} // namespace NoxUtils

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

class ListView;

// The component on the root of a list view's row. The list view sets it up; the row's
// own components read which entry they show from it.
class ListViewItem : public Behaviour {
public:
    // The entry shown, or -1 while the row rests in its pool.
    int itemIndex() const { return m_ItemIndex; }
    // The template the row was made from, which names its pool.
    const std::string& templateName() const { return m_TemplateName; }
    ListView* parentListView() const { return m_ListView.Get(); }

    void OnCloned(const CloneMap& map) override { m_ListView.Remap(map); }

private:
    friend class ListView;
    int m_ItemIndex = -1;
    std::string m_TemplateName;
    Ref<ListView> m_ListView;
};

} // namespace Engine

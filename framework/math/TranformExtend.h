#pragma once

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Operations on a transform's children.
class TranformExtend {
public:
    // Destroys every child's object at the end of the frame.
    static void DestroyChildren(Engine::RectTransform& t);
    // Destroys them at once, from the last child to the first.
    static void DestroyChildrenImmediate(Engine::RectTransform& t);
    // The last or first child; none when there are no children.
    static Engine::RectTransform* GetLastChild(const Engine::RectTransform& t);
    static Engine::RectTransform* GetFirstChild(const Engine::RectTransform& t);
    // Orders the children by name, ascending (descending when `reverse`), comparing letters
    // without regard to case first and by case only between otherwise equal names.
    static void SortChildrenByName(Engine::RectTransform& t, bool reverse = false);
};

} // namespace NoxUtils

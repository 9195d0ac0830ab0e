/*
 * Keeps one process-wide size, ready with its defaults at the first read.
 */
#include "engine/platform/Screen.h"

namespace Engine {

namespace {
struct Size {
    int width = 1080;
    int height = 1920;
};
Size& Current() {
    static Size size;
    return size;
}
} // namespace

int Screen::width() {
    return Current().width;
}

int Screen::height() {
    return Current().height;
}

void Screen::SetSize(int width, int height) {
    // One bad side refuses both: SetSize(0, 720) changes nothing.
    if (width <= 0 || height <= 0) return;
    Current() = {width, height};
}

} // namespace Engine

// The browser build's entry point. App::Run hands the thread to the browser from the window loop
// (emscripten's main loop, which never returns) while the session it made stays on its stack.
// Leaving main's frame unwinds the stack to the outermost frame that has something to clean up,
// so main keeps nothing that needs cleaning up: its hooks are a static.
#include "app/App.h"
#include "app/GameSetup.h"

int main(int argc, char** argv) {
    static const App::GameHooks hooks = App::MakeGameHooks();
    return App::Run(argc, argv, hooks);
}

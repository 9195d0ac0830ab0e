// The automation line parser: every line gets exactly one answer, a JSON object, and nothing
// crashes or runs without end (the host stops after a few frames per input).
#include "app/AutomationRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

namespace {

class Host final : public App::AutomationHost {
public:
    Engine::Runtime runtime;
    int budget = 0;

    Host() {
        runtime.scenes().RegisterScene("Fuzz", [](Engine::Scene&) {});
        runtime.scenes().LoadScene("Fuzz");
        // A few objects for taps, paths and the tree to find.
        Engine::GameObject& root = Engine::GameObject::Create("Root");
        Engine::GameObject& button = Engine::GameObject::Create("Button", &root);
        button.transform().SetAnchoredPosition({100, -200});
        button.transform().SetSizeDelta({300, 100});
        Engine::GameObject::Create("Hidden", &root).SetActive(false);
        Engine::GameObject::Create("Root", &button); // a name used twice
    }
    bool StepFrame() override {
        if (budget <= 0) return false;
        --budget;
        runtime.Step(1.f / 60.f);
        return true;
    }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    void Quit() override {}
};

Host& TheHost() {
    static Host host;
    return host;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Host& host = TheHost();
    host.budget = 200;
    Engine::Input::Reset();
    App::AutomationRunner runner(host);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        std::optional<std::string> answer = runner.HandleLine(line);
        if (!answer) continue;
        if (answer->find('\n') != std::string::npos) std::abort(); // one line per answer
        App::Json parsed = App::Json::parse(*answer, nullptr, false);
        if (!parsed.is_object() || parsed.empty()) std::abort();
    }
    return 0;
}

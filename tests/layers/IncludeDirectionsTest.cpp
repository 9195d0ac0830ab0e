// Every #include of the tree points down the layers: a folder includes only itself and the
// folders below it. A static library builds even with a wrong arrow, so this test is the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder may include besides itself, bottom to top. Keep it in step with the
// libraries of the top-level CMakeLists.txt.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        std::map<std::string, std::set<std::string>> a;
        a["engine"] = {};
        a["framework"] = {"engine"};
        a["widgets"] = {"engine", "framework"};
        a["behaviours"] = {"engine", "framework"};
        const std::set<std::string> kits{"engine", "framework", "widgets", "behaviours"};
        a["model"] = {"engine"};
        auto above = [&](std::set<std::string> below) {
            below.insert(kits.begin(), kits.end());
            return below;
        };
        a["progress"] = above({"model"});
        a["ranking"] = above({"model"});
        a["core"] = above({"model", "progress", "ranking"});
        a["screens"] = above({"model", "progress", "ranking", "core"});
        a["shell"] = above({"model", "progress", "ranking", "core"});
        a["content"] = above({"model", "progress", "ranking", "core", "screens", "shell"});
        a["app"] = above({"model", "progress", "ranking", "core", "screens", "shell", "content"});
        a["tools"] = {"engine"};
        return a;
    }();
    return allowed;
}

struct Edge {
    std::string file; // relative to the tree's root
    int line = 0;
    std::string from, to, text;
};

// The first folder of a path relative to the root, or empty for a file at the top.
std::string TopFolder(const fs::path& relative) {
    auto it = relative.begin();
    if (it == relative.end()) return {};
    fs::path first = *it;
    return ++it == relative.end() ? std::string() : first.string();
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// Folders that sit above everything (tests, benchmarks) or hold no code of a layer.
bool OutsideTheOrder(const std::string& name) {
    static const std::set<std::string> outside{"tests", "bench", "assets", "docs", "scripts", "cmake"};
    return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || outside.count(name) > 0;
}

// Every quoted #include of the tree's folders against the order; a folder with sources and no
// place in the order is reported too (line 0). An include names a file relative to the
// including one or a path from the root.
std::vector<Edge> UpwardIncludes(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Edge> wrong;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string folder = top.path().filename().string();
        if (!top.is_directory() || OutsideTheOrder(folder)) continue;
        auto place = Allowed().find(folder);
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (place == Allowed().end()) {
                wrong.push_back({file, 0, folder, "anything", "the folder has no place in the layer order"});
                break;
            }
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                const fs::path named = m[1].str();
                const fs::path beside = (entry.path().parent_path() / named).lexically_normal();
                const std::string to =
                    fs::exists(beside) ? TopFolder(fs::relative(beside, root)) : TopFolder(named);
                if (to == folder || place->second.count(to)) continue;
                wrong.push_back({file, line, folder, to.empty() ? named.string() : to, text});
            }
        }
    }
    return wrong;
}

std::string Describe(const std::vector<Edge>& edges) {
    std::string out;
    for (const Edge& e : edges)
        out += e.file + ":" + std::to_string(e.line) + ": " + e.from + " may not include " + e.to + ": " +
               e.text + "\n";
    return out;
}

TEST(IncludeDirections, EveryIncludePointsDown) {
    const fs::path root = PLINTOR_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "engine")) << root;
    auto wrong = UpwardIncludes(root);
    EXPECT_TRUE(wrong.empty())
        << "includes against the layer order (engine < framework < widgets, "
           "behaviours < model < progress, ranking < core < screens, shell < content < app):\n"
        << Describe(wrong);
}

// The check itself: a small tree with one arrow of each kind.
TEST(IncludeDirections, NamesTheFileAndLineOfAnUpwardInclude) {
    fs::path root = fs::temp_directory_path() / ("plintor_layers_" + std::to_string(getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("engine/core/Thing.h", "#pragma once\n");
    write("engine/core/Thing.cpp",
          "#include \"engine/core/Thing.h\"\n#include <vector>\n#include \"Local.h\"\n");
    write("engine/core/Local.h", "#pragma once\n");
    write("core/Board.h", "#pragma once\n#include \"model/Matrix.h\"\n");
    write("model/Matrix.h",
          "#pragma once\n#include \"engine/core/Thing.h\"\n\n  #  include \"core/Board.h\"\n");
    write("screens/Hud.cpp", "#include \"core/Board.h\"\n// #include \"app/App.h\" is only a comment\n");
    write("engine/ui/Up.cpp", "#include \"framework/Service.h\"\n");
    write("model/sub/Deep.h", "#pragma once\n#include \"../../core/Board.h\"\n#include \"../Matrix.h\"\n");
    write("newfolder/Thing.cpp", "#include \"engine/core/Thing.h\"\n");
    write("tests/core/BoardTest.cpp", "#include \"app/App.h\"\n"); // tests sit above everything

    auto wrong = UpwardIncludes(root);
    fs::remove_all(root);
    std::set<std::string> found;
    for (const Edge& e : wrong) found.insert(e.file + ":" + std::to_string(e.line) + " " + e.to);
    EXPECT_EQ(found, (std::set<std::string>{"engine/ui/Up.cpp:1 framework", "model/Matrix.h:4 core",
                                            "model/sub/Deep.h:2 core", "newfolder/Thing.cpp:0 anything"}))
        << Describe(wrong);
}

} // namespace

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

// Every quoted #include of the folders that have a place in the order, against the order.
// An include names a file beside the including one or a path from the root.
std::vector<Edge> UpwardIncludes(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Edge> wrong;
    for (const auto& [folder, allowed] : Allowed()) {
        fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl") continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                fs::path named = m[1].str();
                if (fs::exists(entry.path().parent_path() / named)) continue; // beside it: same folder
                std::string to = TopFolder(named);
                if (to == folder || allowed.count(to)) continue;
                wrong.push_back({fs::relative(entry.path(), root).generic_string(), line, folder,
                                 to.empty() ? named.string() : to, text});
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

    auto wrong = UpwardIncludes(root);
    fs::remove_all(root);
    ASSERT_EQ(wrong.size(), 2u) << Describe(wrong);
    std::set<std::string> found;
    for (const Edge& e : wrong) found.insert(e.file + ":" + std::to_string(e.line) + " " + e.to);
    EXPECT_EQ(found, (std::set<std::string>{"engine/ui/Up.cpp:1 framework", "model/Matrix.h:4 core"}));
}

} // namespace

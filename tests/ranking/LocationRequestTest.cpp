/*
 * Runs the rank board's province lookup against a local HTTP server. LocationEnv points the
 * request at that server with a chosen key, RankWorld builds the board, and FinishRequest drives
 * it until the answer has been dealt with. The tests then compare the stored ProvinceCode, the
 * board's rank and text, and the number of connections. A stored province decides whether a
 * request is sent at all, so the preferences must be cleared before each world that is meant to
 * ask.
 */
#include "tests/ranking/RankWorld.h"
#include "tests/support/LocalHttpServer.h"

#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace {

using namespace RankTesting;
using Engine::PlayerPrefs;
using TestSupport::LocalHttpServer;

// Only the adcode varies and the place names stay the same, so a test with another code shows that
// the province is taken from the first two digits: 310115 gives 31.
std::string Answer(const std::string& adcode) {
    return R"({"address": "CN|上海|上海|None|CHINANET|0|0", "content": {"address": "上海市",
              "address_detail": {"adcode": ")" +
           adcode + R"(", "city": "上海市", "city_code": "289", "district": "", "province": "上海市",
              "street": "", "street_number": ""}, "point": {"x": "121.48", "y": "31.23"}}, "status": 0})";
}

// Log lines of the scope.
struct LogCapture {
    std::ostringstream out;
    // Taken while the members are initialised, before the constructor body replaces the default
    // logger, so this is the logger to go back to.
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
    LogCapture() {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>(
            "capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(out)));
    }
    // The capturing sink writes into the stream above, so the default logger has to be switched
    // back before that stream is destroyed.
    ~LogCapture() { spdlog::set_default_logger(previous); }
};

// The preferences outlive a single test, so they are cleared on both sides: a province left behind
// would keep the next test from asking.
class LocationRequest : public ::testing::Test {
protected:
    void SetUp() override { ClearPrefs(); }
    void TearDown() override { ClearPrefs(); }
};

TEST_F(LocationRequest, OnlyAWellFormedAnswerNamingAProvinceIsASuccess) {
    struct Case {
        const char* what;
        int status; // 0: the server never answers
        std::string body;
        int stored; // 0: nothing stored
    };
    // Two rows carry a valid code and must still fail. The 500 answer is refused for its status
    // alone. The long one joins 20000 characters of padding to the normal answer, whose opening
    // brace substr(1) drops, so it stays valid JSON and only its size counts against it.
    const Case cases[] = {
        {"valid code", 200, Answer("310115"), 31},
        {"error text", 200, R"({"status": 2, "message": "Internal Service ERROR"})", 0},
        {"one digit", 200, Answer("3"), 0},
        {"not a number", 200, Answer("ab0115"), 0},
        {"no province", 200, Answer("990000"), 0},
        {"no detail", 200, R"({"content": {"address": "x"}, "status": 0})", 0},
        {"malformed JSON", 200, R"({"content": {"address_detail": {"adcode": "310115")", 0},
        {"server error", 500, Answer("310115"), 0},
        {"hang", 0, "", 0},
        {"answer beyond the cap", 200,
         R"({"pad": ")" + std::string(20000, 'x') + "\", " + Answer("310115").substr(1), 0},
    };
    for (const Case& c : cases) {
        // Needed in every round, since the 31 stored by the first case would stop all later ones
        // from sending a request.
        ClearPrefs();
        LocalHttpServer server(c.status, c.body);
        LocationEnv env(server.Url("/location/ip"), "KEY0123456789abcdefKEY0123456789");
        LogCapture log;
        RankWorld world;
        // Also covers the server that never answers: the request has to come to an end by itself.
        ASSERT_TRUE(world.FinishRequest()) << c.what;
        // Exactly one connection, so a failed answer is not followed at once by another try.
        EXPECT_EQ(server.Accepted(), 1) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("ProvinceCode", 0), c.stored) << c.what;
        EXPECT_EQ(world.board->GetRankNum() > 0, c.stored != 0) << c.what;
        if (c.stored == 0) {
            // It used to say "finding your province" for ever.
            EXPECT_EQ(world.board->rankNum->text(), ConfigManager::Instance().GetKey("rank_num_tips10"))
                << c.what;
            for (const auto& info : world.board->listStudentInfo.studentInfos)
                EXPECT_FALSE(info.isMyProvince);
        } else {
            auto& infos = world.board->listStudentInfo.studentInfos;
            auto mine =
                std::find_if(infos.begin(), infos.end(), [](const auto& i) { return i.isMyProvince; });
            ASSERT_NE(mine, infos.end());
            EXPECT_EQ(mine->name, "上海");
            // The entry's rankNum counts from 0 and the board shows it from 1.
            EXPECT_EQ(world.board->GetRankNum(), mine->rankNum + 1);
        }
        // The list is kept whatever the answer, so the next start keeps the same scores.
        EXPECT_TRUE(PlayerPrefs::HasKey("PlayRankMsg")) << c.what;
        // The log names the code and never the place or the key.
        std::string text = log.out.str();
        // The answer contains the place name and the request address contains the key, so logging
        // either of them whole would be caught here.
        EXPECT_EQ(text.find("上海"), std::string::npos) << c.what;
        EXPECT_EQ(text.find("KEY0123"), std::string::npos) << c.what;
        if (c.stored) {
            EXPECT_NE(text.find("31"), std::string::npos);
        }
    }
}

TEST_F(LocationRequest, RequestCarriesTheKeyAndTheCoordinateSystem) {
    LocalHttpServer server(200, Answer("440305"));
    LocationEnv env(server.Url("/location/ip"), "abcDEF123");
    RankWorld world;
    ASSERT_TRUE(world.FinishRequest());
    // The whole line is compared, which fixes the path, the parameter names and their order.
    EXPECT_EQ(server.RequestLine(), "GET /location/ip?ak=abcDEF123&coor=bd09ll HTTP/1.1");
    EXPECT_EQ(PlayerPrefs::GetInt("ProvinceCode"), 44);
}

TEST_F(LocationRequest, AStoredProvinceOrAMissingKeySendsNoRequest) {
    LocalHttpServer server(200, Answer("310115"));
    {
        // The stored code is valid, so the board can show a rank straight away without the
        // network.
        PlayerPrefs::SetInt("ProvinceCode", 44);
        LocationEnv env(server.Url("/location/ip"), "abcDEF123");
        RankWorld world;
        EXPECT_FALSE(world.board->requesting());
        EXPECT_GT(world.board->GetRankNum(), 0);
    }
    // The second key has spaces and an ampersand, which would break the request line or add a
    // parameter, so it has to be turned down before anything is sent.
    for (const char* key : {"", "not a key&x=1"}) {
        ClearPrefs();
        LocationEnv env(server.Url("/location/ip"), key);
        RankWorld world;
        EXPECT_FALSE(world.board->requesting()) << key;
        EXPECT_EQ(world.board->GetRankNum(), 0) << key;
        EXPECT_EQ(world.board->rankNum->text(), ConfigManager::Instance().GetKey("rank_num_tips10")) << key;
        EXPECT_TRUE(PlayerPrefs::HasKey("PlayRankMsg")) << key;
    }
    // The one server serves all the worlds above, so this zero covers the stored province and both
    // keys together.
    EXPECT_EQ(server.Accepted(), 0);
}

// A stored code that names no province used to be kept, so the game never asked again.
TEST_F(LocationRequest, AStoredCodeThatIsNoProvinceIsAskedAgain) {
    LocalHttpServer server(200, Answer("310115"));
    // 99 is a number but no province, so its mere presence must not count as an answer; the
    // request goes out and 31 replaces it.
    PlayerPrefs::SetInt("ProvinceCode", 99);
    LocationEnv env(server.Url("/location/ip"), "abcDEF123");
    RankWorld world;
    ASSERT_TRUE(world.FinishRequest());
    EXPECT_EQ(server.Accepted(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ProvinceCode", 0), 31);
    EXPECT_GT(world.board->GetRankNum(), 0);
}

TEST_F(LocationRequest, OfflineWaitsAndAsksOnceTheNetworkIsBack) {
    LocalHttpServer server(200, Answer("310115"));
    LocationEnv env(server.Url("/location/ip"), "abcDEF123");
    bool online = false;
    // The provider refers to the local flag, so flipping it later brings the network back for the
    // running board.
    Engine::Application::SetReachabilityProvider([&online] {
        return online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : Engine::NetworkReachability::NotReachable;
    });
    Engine::Random::InitState(5);
    Engine::Runtime runtime;
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Block::UI_StudentInfo& board = Content::BuildRankBoard(canvas);
    runtime.Advance(3);
    EXPECT_EQ(server.Accepted(), 0);
    EXPECT_FALSE(board.requesting());
    online = true;
    runtime.Advance(1.1f);
    // The server answers in real time while the game moves only when stepped, so each round sleeps
    // 2 ms and then advances one frame. The 2000 rounds bound the wait to a few seconds if no code
    // arrives.
    for (int i = 0; i < 2000 && PlayerPrefs::GetInt("ProvinceCode") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runtime.Step(1.f / 60.f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("ProvinceCode"), 31);
    // The provider refers to a local variable and is set globally, so it must be cleared before
    // the test ends.
    Engine::Application::SetReachabilityProvider({});
}

} // namespace

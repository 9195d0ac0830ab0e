/*
 * Tests the mapping between CSV text and C++ structs in both directions, together with the
 * registry that holds tables by name. A struct lists its columns in CsvFieldList; the helper uses
 * that list to fill a struct from a row, to build lists, dictionaries and single objects, and to
 * write rows back as text. Cells that do not convert leave the member at its previous value, and a
 * type the helper does not know goes to a callback. The registry and the callback are static, so
 * the fixture resets them around each test.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "framework/csv/CsvHelper.h"

using namespace NoxUtils::EasyCSV;

namespace {

// The values have gaps, so a test can tell a number from a position: 5 is Gem, while 6 matches no
// member.
enum class Kind { Stone = 0, Gem = 5, Coin = 7 };

struct Point {
    int x = 0, y = 0;
};

struct Row {
    int id = 0;
    long long big = 0;
    float weight = 0;
    double exact = 0;
    std::string name;
    bool on = false;
    std::vector<int> ints;
    std::vector<long long> longs;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<std::string> tags;
    Kind kind = Kind::Stone;
    Point at;

    // The list is built on the first call and shared afterwards. Its order is also the column
    // order of the export, and an enum needs its names spelled out here because C++ cannot supply
    // them.
    static const CsvFields<Row>& CsvFieldList() {
        static const CsvFields<Row> fields =
            CsvFields<Row>{}
                .Add("id", &Row::id)
                .Add("big", &Row::big)
                .Add("weight", &Row::weight)
                .Add("exact", &Row::exact)
                .Add("name", &Row::name)
                .Add("on", &Row::on)
                .Add("ints", &Row::ints)
                .Add("longs", &Row::longs)
                .Add("floats", &Row::floats)
                .Add("doubles", &Row::doubles)
                .Add("tags", &Row::tags)
                .Add("kind", &Row::kind, {{"Stone", Kind::Stone}, {"Gem", Kind::Gem}, {"Coin", Kind::Coin}})
                .Add("at", &Row::at);
        return fields;
    }
};

class CsvHelperTest : public ::testing::Test {
protected:
    // Tables left by another test would change what Contains and Get answer, and the separator is
    // shared by the tables, so both are put in a known state.
    void SetUp() override {
        CsvHelper::Clear();
        CsvHelper::Init(',');
    }
    void TearDown() override {
        CsvHelper::Clear();
        // The callback set by one test captures that test's local variables by reference, so it
        // must not outlive the test.
        CsvHelper::onConvertFieldValue() = nullptr;
    }
};

} // namespace

TEST_F(CsvHelperTest, RegistryCreatesReplacesAndClears) {
    EXPECT_FALSE(CsvHelper::Contains("items"));
    EXPECT_EQ(CsvHelper::Get("items"), nullptr);

    auto first = CsvHelper::Create("items", "id,v\na,1\n", true, true);
    EXPECT_TRUE(CsvHelper::Contains("items"));
    EXPECT_EQ(CsvHelper::Get("items"), first);
    EXPECT_EQ(first->Name(), "items");
    EXPECT_EQ(first->Read("a", "v"), "1");

    CsvHelper::Create("items", "id,v\na,2\n", true, true);
    EXPECT_EQ(CsvHelper::Get("items")->Read("a", "v"), "2");
    // Create put a new table under the name instead of changing the old one, so first still reads
    // 1.
    EXPECT_EQ(first->Read("a", "v"), "1"); // a table already handed out stays usable

    CsvHelper::Clear();
    EXPECT_FALSE(CsvHelper::Contains("items"));
}

TEST_F(CsvHelperTest, PaddingDataConvertsEveryKnownFieldType) {
    // Cells holding a comma are quoted, so the list "1,2,x" stays one cell and is split only when
    // the field is converted. 9000000000 does not fit in 32 bits, and "gem" differs in case from
    // the listed name.
    const char* text =
        "id,big,weight,exact,name,on,ints,longs,floats,doubles,tags,kind\n"
        "3,9000000000,0.5,2.25,\"Ruby, red\",true,\"1,2,x\",\"5,6\",\"1.5,y\",\"0.125\",\"a,b\",gem\n";
    auto table = CsvHelper::Create("rows", text, true, true);
    // Row 0 holds the column names, so the first data row is 1.
    const Row row = CsvHelper::PaddingData<Row>(*table, 1);
    EXPECT_EQ(row.id, 3);
    EXPECT_EQ(row.big, 9000000000LL);
    EXPECT_FLOAT_EQ(row.weight, 0.5f);
    EXPECT_DOUBLE_EQ(row.exact, 2.25);
    EXPECT_EQ(row.name, "Ruby, red");
    EXPECT_TRUE(row.on);
    EXPECT_EQ(row.ints, (std::vector<int>{1, 2, 0})); // a piece that is no number gives 0
    EXPECT_EQ(row.longs, (std::vector<long long>{5, 6}));
    EXPECT_EQ(row.floats, (std::vector<float>{1.5f, 0}));
    EXPECT_EQ(row.doubles, (std::vector<double>{0.125}));
    EXPECT_EQ(row.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(row.kind, Kind::Gem);
}

TEST_F(CsvHelperTest, BadNumbersAreLoggedAndKeepTheDefault) {
    // Four cells fail in different ways: letters, a number with a trailing letter, a fraction for
    // an integer field and an empty cell.
    auto table = CsvHelper::Create("rows", "id,weight,big,exact,name\nabc,1.5x,1.5,,kept\n", true, true);
    const Row row = CsvHelper::PaddingData<Row>(*table, 1);
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.weight, 0);
    EXPECT_EQ(row.big, 0);
    EXPECT_EQ(row.exact, 0);
    EXPECT_EQ(row.name, "kept"); // the fields after a failure are still filled
}

TEST_F(CsvHelperTest, NumbersIgnoreTheMachineLocale) {
    // Copied into a string because a later setlocale call may overwrite the text this pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A locale with a decimal comma, when the machine has one; the result must not change either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The point must stay the decimal mark even where the locale uses a comma. The spaces around 7
    // are accepted, and -1.25e3 is -1250.
    auto table = CsvHelper::Create("rows", "id,weight,exact,floats\n 7 ,2.5,-1.25e3,\"0.5,3\"\n", true, true);
    const Row row = CsvHelper::PaddingData<Row>(*table, 1);
    // The locale belongs to the whole process, so it is put back before the checks and before
    // later tests run.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(row.id, 7);
    EXPECT_FLOAT_EQ(row.weight, 2.5f);
    EXPECT_DOUBLE_EQ(row.exact, -1250.0);
    EXPECT_EQ(row.floats, (std::vector<float>{0.5f, 3}));
}

TEST_F(CsvHelperTest, FieldConversionTable) {
    const auto& fields = Row::CsvFieldList().list();
    auto field = [&](const char* name) -> const CsvField<Row>& {
        for (const auto& f : fields)
            if (f.name == name) return f;
        // A misspelled name in the table below ends the test here instead of checking nothing.
        throw std::runtime_error(name);
    };
    // value is compared only when ok is true, so the failing cases leave it empty.
    struct Case {
        const char* field;
        std::string text;
        bool ok;
        CsvValue value;
    };
    // The expected values carry the type of their field, for example 1000.f for weight and an LL
    // literal for big. For int, 99999999999 fails because it is out of range, and 1.0 because of
    // its fraction. A bool never fails in these cases: 1 and true give true, while True and yes
    // give false.
    const Case cases[] = {
        {"id", "+12", true, 12},
        {"id", "-3", true, -3},
        {"id", "1.0", false, {}},
        {"id", "99999999999", false, {}},
        {"id", "+-1", false, {}},
        {"big", "-9000000000", true, -9000000000LL},
        {"weight", "1e3", true, 1000.f},
        {"weight", "1,5", false, {}},
        {"on", "1", true, true},
        {"on", "true", true, true},
        {"on", "True", true, false},
        {"on", "yes", true, false},
        {"ints", "4", true, std::vector<int>{4}},
        {"tags", "a,,b", true, std::vector<std::string>{"a", "", "b"}},
        {"kind", "COIN", true, CsvEnumValue{7}},   // by name, ignoring case
        {"kind", "5", true, CsvEnumValue{5}},      // by value
        {"kind", "Purple", true, CsvEnumValue{0}}, // not a number: read as 0, which is Stone
        {"kind", "6", true, std::monostate{}},     // no member matches: unchanged
    };
    for (const auto& c : cases) {
        CsvValue out;
        std::string error;
        EXPECT_EQ(CsvHelper::ParseFieldValue(field(c.field), c.text, out, error), c.ok)
            << c.field << " " << c.text;
        // A failed conversion must name its field in the error, so that a log line can be traced
        // to a column.
        if (c.ok)
            EXPECT_EQ(out, c.value) << c.field << " " << c.text;
        else
            EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(CsvHelperTest, UnknownFieldTypesGoToTheCallback) {
    auto table = CsvHelper::Create("rows", "id,at\n1,\"3,4\"\n", true, true);
    EXPECT_EQ(CsvHelper::PaddingData<Row>(*table, 1).at.x, 0); // no callback: left as it is

    std::vector<std::string> seen;
    // target holds a pointer to the whole row, not to the member, so a callback has to choose the
    // member itself. The any_cast throws if the row type is a different one.
    CsvHelper::onConvertFieldValue() = [&](const CsvFieldInfo& info, std::any target,
                                           const std::string& text) {
        seen.push_back(info.name + "=" + text + " as " + info.typeName);
        Row* row = std::any_cast<Row*>(target);
        // Works for single digits only: in "3,4" the characters at 0 and 2 become 3 and 4.
        row->at.x = text[0] - '0';
        row->at.y = text[2] - '0';
    };
    const Row row = CsvHelper::PaddingData<Row>(*table, 1);
    EXPECT_EQ(row.at.x, 3);
    EXPECT_EQ(row.at.y, 4);
    // One entry only: id is converted by the helper and does not reach the callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"at=3,4 as Point"}));
}

TEST_F(CsvHelperTest, PaddingDataByNameAndIdAndWhenMissing) {
    CsvHelper::Create("rows", "id,name\n7,seven\n8,eight\n", true, true);
    // An int is a row index and a string_view is an id, so 2 means the third line while "7" means
    // the row whose first cell is 7. An unknown id, row or table gives a default Row.
    EXPECT_EQ(CsvHelper::PaddingData<Row>("rows", 2).name, "eight");
    EXPECT_EQ(CsvHelper::PaddingData<Row>("rows", std::string_view("7")).name, "seven");
    EXPECT_EQ(CsvHelper::PaddingData<Row>("rows", std::string_view("9")).name, "");
    EXPECT_EQ(CsvHelper::PaddingData<Row>("rows", 5).name, "");
    EXPECT_EQ(CsvHelper::PaddingData<Row>("nothing", 1).name, "");
}

TEST_F(CsvHelperTest, ListsAndDictionariesSkipRowsWithoutAKey) {
    // Row 0 has names and row 1 types, so the data starts at 2, which is the start passed below.
    auto table = CsvHelper::Create("rows", "id,name\nint,string\n2,b\n,skipped\n1,a\n2,again\n", true, true);
    const auto list = CsvHelper::ConvertToList<Row>(*table, 2);
    // The list drops the row with an empty id but keeps both rows with id 2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "b");
    EXPECT_EQ(list[1].name, "a");
    EXPECT_EQ(list[2].name, "again");

    const auto dict = CsvHelper::ConvertToDictionary<Row>("rows", 2);
    ASSERT_EQ(dict.size(), 2u);
    // Id 2 keeps the place of its first row, ahead of 1, while its value comes from the later row.
    EXPECT_EQ(dict.begin()->first, "2"); // row order
    EXPECT_EQ(dict.at("2").name, "again");
    EXPECT_EQ(dict.at("1").name, "a");

    EXPECT_TRUE(CsvHelper::ConvertToList<Row>("nothing", 0).empty());
    EXPECT_TRUE(CsvHelper::ConvertToDictionary<Row>("nothing", 0).empty());
}

TEST_F(CsvHelperTest, ConvertToObjectReadsAKeyValueTable) {
    // Here each row describes one member: the first cell names it and the second holds its text.
    auto table = CsvHelper::Create("settings", "key,value\nid,42\nname,Plintor\nweight,heavy\nkind,Coin\n",
                                   true, true);
    // An empty optional is filled by the call, and the same object is also returned.
    std::optional<Row> none;
    const Row made = CsvHelper::ConvertToObject<Row>(*table, none, 0);
    EXPECT_EQ(made.id, 42);
    EXPECT_EQ(made.name, "Plintor");
    EXPECT_EQ(made.weight, 0); // "heavy" does not convert
    EXPECT_EQ(made.kind, Kind::Coin);
    ASSERT_TRUE(none.has_value());

    std::optional<Row> existing = Row{};
    existing->big = 5;
    CsvHelper::ConvertToObject<Row>("settings", existing, 0);
    EXPECT_EQ(existing->big, 5); // no row for it: untouched
    EXPECT_EQ(existing->id, 42);
}

TEST_F(CsvHelperTest, ExportWritesHeadersAndReadsBack) {
    Row a;
    a.id = 1;
    a.name = "say \"hi\", friend";
    a.floats = {0.5f, 2};
    a.kind = Kind::Gem;
    a.on = true;
    Row b;
    b.id = 2;
    b.name = "two\nlines";
    b.tags = {"x", "y"};
    // The four listed names are left out, which leaves nine columns for the read-back below.
    const std::string text =
        CsvHelper::ConvertToCsvString<Row>({a, b}, ",", {"big", "exact", "doubles", "at"});

    CsvTable back("back", text, true, true);
    // Two header rows and two data rows; the line break inside b's name is quoted and must not add
    // a fifth.
    ASSERT_EQ(back.RowCount(), 4);
    EXPECT_EQ(back.RawDataList()[0], (std::vector<std::string>{"id", "weight", "name", "on", "ints", "longs",
                                                               "floats", "tags", "kind"}));
    // The second row holds type names: a vector is its element type followed by [], and an enum is
    // its own name.
    EXPECT_EQ(back.RawDataList()[1], (std::vector<std::string>{"int", "float", "string", "bool", "int[]",
                                                               "long[]", "float[]", "string[]", "Kind"}));
    // Row 2 is a, whose ints and tags are empty; such lists must still write a cell, or later
    // columns would shift left.
    EXPECT_EQ(back.RawDataList()[0].size(), back.RawDataList()[2].size()); // every column lines up

    const auto rows = CsvHelper::ConvertToList<Row>(back, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, a.name);
    EXPECT_EQ(rows[0].floats, a.floats);
    EXPECT_EQ(rows[0].kind, Kind::Gem);
    EXPECT_TRUE(rows[0].on);
    EXPECT_EQ(rows[1].name, b.name);
    EXPECT_EQ(rows[1].tags, b.tags);

    // Without rows there are no header lines either.
    EXPECT_EQ(CsvHelper::ConvertToCsvString<Row>({}, ","), "");
}

TEST_F(CsvHelperTest, ValidityNeedsThreeLinesAndEveryPlainField) {
    struct Small {
        int id = 0;
        std::string name;
        bool flag = false; // not one of the checked types
        static const CsvFields<Small>& CsvFieldList() {
            static const CsvFields<Small> fields =
                CsvFields<Small>{}.Add("id", &Small::id).Add("name", &Small::name).Add("flag", &Small::flag);
            return fields;
        }
    };
    std::string reason;
    // Two lines are names and types only; a third with data is required.
    EXPECT_FALSE(CsvHelper::IsCsvStringValid<Small>("id,name\r\nint,string", reason));
    EXPECT_EQ(reason, "数据数量不够");
    // The header says names, and a column name must match in full, so name counts as missing.
    EXPECT_FALSE(CsvHelper::IsCsvStringValid<Small>("id,names\r\nint,string\r\n1,a", reason));
    EXPECT_EQ(reason, "缺少字段name");
    // Columns may come in another order, and flag may be absent. reason is emptied again, so the
    // text of the earlier failure does not linger.
    EXPECT_TRUE(CsvHelper::IsCsvStringValid<Small>("name,id\r\nstring,int\r\n1,a", reason));
    EXPECT_EQ(reason, "");
}

TEST_F(CsvHelperTest, ShippedRowClassesDescribeTheirColumns) {
    auto table = CsvHelper::Create("lang", "strKey,cn\nhello,你好\n", true, true);
    const auto row = CsvHelper::PaddingData<LanguageCfg>(*table, 1);
    EXPECT_EQ(row.strKey, "hello");
    EXPECT_EQ(row.cn, "你好");

    auto config = CsvHelper::Create(
        "cfg", "objectKey,objectType,objectValue,desc\nspeed,float,1.5,how fast\n", true, true);
    const auto cfg = CsvHelper::PaddingData<CSVConfig>(*config, 1);
    EXPECT_EQ(cfg.objectKey, "speed");
    EXPECT_EQ(cfg.objectType, "float");
    EXPECT_EQ(cfg.objectValue, "1.5");
    EXPECT_EQ(cfg.desc, "how fast");
}

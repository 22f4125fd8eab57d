/*
 * Checks saving and loading of keyed records, plain hashtables, lists and arrays in files, and the
 * small array helpers. Records go through DataSaveHelper or FileAccessorElement into a named file
 * and come back as an optional, which is empty when there is nothing to read. Expected file texts
 * are compared exactly, so a change of format shows up here.
 */
#include <gtest/gtest.h>

#include "progression/DataSaveHelper.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

struct Score {
    int points = 0;
    std::string who;
    bool operator==(const Score&) const = default;
};
// The order of the names here is the order of the keys in the expected texts below.
JSON_RECORD(Score, points, who)

using DataSaveHelperTest = ProgressionTest;

TEST_F(DataSaveHelperTest, DictionariesRoundTripInOrderAndABadEntryKeepsItsKey) {
    DataSaveHelper helper;
    // Saving b before a shows that entries keep the order given and are not sorted by key.
    helper.SaveDictionaryToFile<Score>({{"b", {5, "Asha"}}, {"a", {7, "Ravi"}}}, "scores");
    auto loaded = helper.LoadDataToDictionary<Score>("scores");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].first, "b");
    EXPECT_EQ((*loaded)[1].second, (Score{7, "Ravi"}));
    EXPECT_EQ(
        *FileCRUD::LoadFromFile("scores"),
        R"({"Items":[{"key":"b","data":"{\"points\":5,\"who\":\"Asha\"}","expire_time":0},{"key":"a","data":"{\"points\":7,\"who\":\"Ravi\"}","expire_time":0}]})");

    // Each value is JSON text inside a string, so it is parsed apart from the file around it. The
    // cut-off text of x costs only that value: its key stays with an empty optional, and y still
    // loads, with its missing fields left at their defaults.
    FileCRUD::SaveToFile(R"({"Items":[{"key":"x","data":"{oops"},{"key":"y","data":"{\"points\":1}"}]})",
                         "scores");
    loaded = helper.LoadDataToDictionary<Score>("scores");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_FALSE((*loaded)[0].second.has_value());
    EXPECT_EQ((*loaded)[1].second->points, 1);
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Warning, "Parse failed: for:: x::"));
}

TEST_F(DataSaveHelperTest, NothingIsWrittenForAnEmptyDictionaryAndMissingFilesGiveNothing) {
    DataSaveHelper helper;
    EXPECT_FALSE(helper.LoadDataToDictionary<Score>("never").has_value());
    EXPECT_FALSE(std::filesystem::exists(FileCRUD::GetPathOfFile("never")));
    helper.SaveHashTableToFile({{"k", "plain text"}}, "table");
    // The file already holds k, so the check below shows that saving an empty collection leaves
    // the earlier content alone instead of clearing it.
    helper.SaveHashTableToFile({}, "table");
    helper.SaveDictionaryToFile<Score>({}, "table");
    auto table = helper.LoadDataToHashtable("table");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (DataSaveHelper::Hashtable{{"k", "plain text"}}));
}

TEST_F(DataSaveHelperTest, ListFilesAndArrays) {
    FileAccessorElement<Score> files;
    files.SaveList({}, "list");
    EXPECT_FALSE(files.LoadList("list").has_value());
    files.SaveArray({}, "list");
    EXPECT_FALSE(files.LoadArray("list").has_value());  // an empty array reads as nothing
    files.SaveList({{1, "a"}, {2, "b"}}, "list");
    EXPECT_EQ(files.LoadList("list")->size(), 2u);

    std::vector<int> numbers = {1, 2, 1};
    // Remove drops only the first match and returns a new vector. The source is unchanged, as the
    // Add below still starts from 1, 2, 1; RemoveInPlace does alter it.
    EXPECT_EQ(ArrayHelper<int>::Remove(numbers, 1), (std::vector<int>{2, 1}));
    EXPECT_EQ(ArrayHelper<int>::Add(numbers, 4), (std::vector<int>{1, 2, 1, 4}));
    ArrayHelper<int>::RemoveInPlace(numbers, 2);
    EXPECT_EQ(numbers, (std::vector<int>{1, 1}));
}

}  // namespace

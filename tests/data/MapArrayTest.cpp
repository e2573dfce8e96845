// The keyed ordered array that tables and managers keep rows in.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/QKArray.h"
#include "game/data/MapArray.h"

namespace nf::data {
namespace {

// Checks an array that keeps shared rows in order and also files them under a key, which is the
// row's id unless told otherwise. The tests mostly start from threeRows and compare the order
// through ids. Positions count from 1; a key that is not filed gives a null pointer and a row that
// is not in the array has position -1. The walks at the end of the file show what a loop sees when
// its body changes the array.
struct Row {
    int id;
    int star;
};

std::vector<int> ids(const MapArray<Row>& array) {
    std::vector<int> out;
    for (const Row& row : array) out.push_back(row.id);
    return out;
}

// The rows go in as 3, 1, 2, with stars 2, 1, 2, so the order of insertion differs from both id
// order and star order.
MapArray<Row> threeRows() {
    MapArray<Row> array;
    array.push(std::make_shared<Row>(Row{3, 2}));
    array.push(std::make_shared<Row>(Row{1, 1}));
    array.push(std::make_shared<Row>(Row{2, 2}));
    return array;
}

TEST(MapArray, SortsLikeTheGameArraysAndKeepsKeys) {
    MapArray<Row> array = threeRows();
    const auto byStar = [](const Row& a, const Row& b) { return a.star <= b.star; };  // not strict, as callers write
    array.sort(byStar);
    // Rows 3 and 2 tie on star, so the expected order is not written out but taken from QKArray,
    // sorted with the same comparison.
    QKArray<Row> same{{3, 2}, {1, 1}, {2, 2}};
    same.sort(byStar);
    std::vector<int> expected;
    for (const Row& row : same) expected.push_back(row.id);
    EXPECT_EQ(ids(array), expected);
    EXPECT_EQ(array.objectByID(1)->id, 1);
    // Row 1 alone has star 1, so it comes first however the tie falls.
    EXPECT_EQ(array.objectAt(1)->id, 1);
    EXPECT_EQ(array.indexOf(*array.objectByID(2)),
              int(std::find(expected.begin(), expected.end(), 2) - expected.begin()) + 1);
}

TEST(MapArray, RemovalsClearAndPushes) {
    MapArray<Row> array = threeRows();
    array.removeById(1);
    array.removeById(42);  // not filed: ignored
    EXPECT_EQ(ids(array), (std::vector<int>{3, 2}));
    EXPECT_EQ(array.objectByID(1), nullptr);
    // Removal by row instead of by id; the row must leave both the order and the keys.
    array.removeInMapList(*array.objectByID(3));
    EXPECT_EQ(array.length(), 1u);
    EXPECT_EQ(array.objectByID(3), nullptr);

    Row outside{9, 0};
    EXPECT_EQ(array.indexOf(outside), -1);
    array.push(std::make_shared<Row>(Row{7, 0}));
    EXPECT_EQ(array.back()->id, 7);
    array.pushFront(std::make_shared<Row>(Row{8, 0}));
    EXPECT_EQ(array.front()->id, 8);
    // A row pushed to the front is filed under its id too, and takes position 1.
    EXPECT_EQ(array.objectByID(8), array.objectAt(1));
    array.clear();
    EXPECT_EQ(array.length(), 0u);
    EXPECT_EQ(array.objectByID(7), nullptr);
    EXPECT_EQ(array.front(), nullptr);
}

TEST(MapArray, AWalkVisitsTheRowsThereWhenItBegan) {
    MapArray<Row> array = threeRows();
    std::vector<int> seen;
    for (const Row& row : array) {
        seen.push_back(row.id);
        // Adds row 13 during the walk; the loop still ends after row 2, though the array now holds
        // 3, 1, 2, 13.
        if (row.id == 3) array.push(std::make_shared<Row>(Row{10 + row.id, 0}));
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

    seen.clear();
    for (const Row& row : array) {
        seen.push_back(row.id);
        // Row 2 is removed before the walk gets to it, so the walk goes from 1 straight to 13.
        if (row.id == 1) array.removeById(2);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 13}));
}

TEST(MapArray, TextKeysAndExtraKeys) {
    struct Constant {
        std::string id;
        int value;
    };
    MapArray<Constant, std::string> constants;
    constants.push(std::make_shared<Constant>(Constant{"Chat.Public.Level", 20}));
    EXPECT_EQ(constants.objectByID("Chat.Public.Level")->value, 20);
    // Text keys are matched with their case.
    EXPECT_EQ(constants.objectByID("chat.public.level"), nullptr);

    MapArray<Row> boxes = threeRows();
    // Gives row 3 the second key 2003; its own key 3 goes on working.
    boxes.fileKey(2 * 1000 + 3, *boxes.objectByID(3));
    EXPECT_EQ(boxes.objectByID(2003), boxes.objectByID(3));
    // Rebuilding the keys drops the old ones, 2003 included. Rows 3 and 2 both ask for key 2, and
    // the earlier one in the order keeps it.
    boxes.reindex([](const Row& r) { return r.star; });
    EXPECT_EQ(boxes.objectByID(2)->id, 3);  // the first row of star 2
    EXPECT_EQ(boxes.objectByID(2003), nullptr);
}

}  // namespace
}  // namespace nf::data

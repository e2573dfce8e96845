// The tutorial's plain rules: the done list, the trigger conditions, the mask round a hole and the tip's bubble.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/features/guide/GuideConditions.h"
#include "game/features/guide/GuideLayout.h"

namespace nf::guide {
namespace {

TEST(GuideDoneList, IdsStandBetweenUnderscoresAndAreAddedOnce) {
    const std::string five = addToDoneList("", 5);
    EXPECT_EQ(five, "_5_");
    EXPECT_EQ(addToDoneList(five, 5), "_5_");
    EXPECT_EQ(addToDoneList(five, 7), "_5_7_");
    // A list holding 15 holds neither 5 nor 1.
    EXPECT_TRUE(isInDoneList("_15_", 15));
    EXPECT_FALSE(isInDoneList("_15_", 5));
    EXPECT_FALSE(isInDoneList("_15_", 1));
    EXPECT_FALSE(isInDoneList("", 0));
}

/// A player at a level, with guides done, heroes and stages as the cases need.
GuideWorld playerAt(int level) {
    GuideWorld w;
    w.level = [level] { return level; };
    w.isGuideDone = [](int id) { return id == 3; };
    w.heroCount = [] { return 2; };
    w.lineUpCount = [] { return 1; };
    w.lineUpHas = [](int position) { return position == 5; };
    w.stageStatus = [](int stage) -> std::optional<int> {
        if (stage == 1) return kStagePassed;
        if (stage == 2) return kStageCurrent;
        if (stage == 3) return kStageClosed;
        return std::nullopt;  // a stage the campaign does not know
    };
    w.stamina = [] { return 30; };
    w.wearsEquipment = [](int type) { return type == 0 || type == 2; };
    w.ownsEquipment = [](int type) { return type == 0 || type == 2 || type == 4; };
    return w;
}

TEST(GuideConditions, EachKeyPresentMustHoldAndAKeyAbsentPasses) {
    struct Case {
        const char* conditions;
        int level;
        bool passes;
    };
    const Case cases[] = {
        {"", 1, true},
        {"level=10", 10, true},
        {"level=10", 11, false},
        {"minLevel=10;maxLevel=12", 10, true},
        {"minLevel=10;maxLevel=12", 12, true},
        {"minLevel=10;maxLevel=12", 13, false},
        {"minLevel=10;maxLevel=12", 9, false},
        {"step=3", 1, true},
        {"maxStep=3", 1, false},
        {"step=4", 1, false},
        {"maxStep=4", 1, true},
        {"passMission=1;curMission=2;closeMission=3", 1, true},
        {"curMission=1", 1, false},
        {"curMission=99", 1, false},  // an unknown stage has no status
        {"closeMission=99", 1, false},
        {"roleNum=2;minRoleNum=2;maxRoleNum=2", 1, true},
        {"maxRoleNum=1", 1, false},
        {"minArmyRole=1;maxArmyRole=1;armyIndexHas=5;armyIndexNo=4", 1, true},
        {"armyIndexHas=4", 1, false},
        {"tiliMin=30;tiliMax=30", 1, true},
        {"tiliMax=29", 1, false},
        {"martial=false", 1, true},
        {"martial=true", 1, false},
        {"cycle=true", 1, true},
        {"special=true", 99, false},
        {"special=false", 1, true},
        {"useEquip=2;hasEquip=4;notUseEquip=4", 1, true},
        {"useEquip=4", 1, false},  // owned but lying in the bag
        {"useEquip=9", 1, true},   // out of range: any type
        {"notUseEquip=0", 1, false},
        {"sevenDay=true", 1, false},  // no fourteen-day goals running
        {"sevenDay=false", 1, true},
    };
    for (const Case& c : cases) {
        std::string fault;
        const auto parsed = data::GuideConditions::parse(c.conditions, &fault);
        EXPECT_TRUE(fault.empty()) << c.conditions << ": " << fault;
        EXPECT_EQ(conditionsPass(parsed, playerAt(c.level)), c.passes) << c.conditions << " at level " << c.level;
    }
}

TEST(GuideConditions, AnOutOfRangeEquipmentTypeStandsForEveryTypeAndBadKeysAreNamed) {
    EXPECT_EQ(data::GuideConditions::parse("useEquip=9").useEquip, 0);
    EXPECT_EQ(data::GuideConditions::parse("hasEquip=-1").hasEquip, 0);
    EXPECT_EQ(data::GuideConditions::parse("hasEquip=6").hasEquip, 6);
    std::string fault;
    data::GuideConditions::parse("levle=3", &fault);
    EXPECT_EQ(fault, "unknown condition levle");
    fault.clear();
    data::GuideConditions::parse("cycle=yes", &fault);
    EXPECT_EQ(fault, "condition cycle needs true or false");
}

TEST(GuidePutCell, TheNewHeroGoesToTheCellNumberedByTheLineUpWhileFreeElseToTheLowestFreeOne) {
    struct Case {
        std::set<int> taken;
        int cell;
    };
    const Case cases[] = {
        {{1}, 2},                          // the heroes fill the cells in order: the next one
        {{5, 2}, 1},                       // the second holds a hero, whom a drop there would replace
        {{1, 2, 5}, 3},                    // the third is free
        {{4, 5, 6, 7}, 1},                 // the fourth is taken
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},  // nowhere to go
    };
    for (const Case& c : cases) {
        GuideWorld w;
        w.lineUpCount = [&] { return int(c.taken.size()); };
        w.lineUpHas = [&](int cell) { return c.taken.count(cell) > 0; };
        EXPECT_EQ(putHeroCell(w), c.cell) << c.taken.size() << " heroes";
    }
}

/// How many pieces cover a point (a piece covers its box without its top and right edges).
int coverCount(const std::array<MaskPiece, 4>& pieces, float x, float y) {
    int n = 0;
    for (const MaskPiece& p : pieces) {
        const float x0 = p.x - p.ax * p.w, y0 = p.y - p.ay * p.h;
        n += (x >= x0 && x < x0 + p.w && y >= y0 && y < y0 + p.h) ? 1 : 0;
    }
    return n;
}

TEST(GuideMask, FourPiecesCoverTheWindowAndItsMarginOnceExceptTheHole) {
    constexpr float W = 1136, H = 640;
    for (const Box hole : {Box{500, 300, 120, 60}, Box{0, 0, 80, 80}, Box{W - 100, H - 50, 100, 50}}) {
        const auto pieces = maskPieces(hole, W, H);
        for (float x = -kMaskMargin + 0.5f; x < W + kMaskMargin; x += 7)
            for (float y = -kMaskMargin + 0.5f; y < H + kMaskMargin; y += 7) {
                const bool inHole = x >= hole.x && x < hole.x + hole.w && y >= hole.y && y < hole.y + hole.h;
                ASSERT_EQ(coverCount(pieces, x, y), inHole ? 0 : 1) << "at " << x << "," << y;
            }
    }
}

TEST(GuideMask, CornerFramesSitOutsideTheHolesCornersMirroredTowardsThem) {
    const auto frames = cornerFrames({100, 200, 50, 40});
    EXPECT_FLOAT_EQ(frames[0].x, 165);  // top right
    EXPECT_FLOAT_EQ(frames[0].y, 255);
    EXPECT_TRUE(frames[0].flipX && !frames[0].flipY);
    EXPECT_FLOAT_EQ(frames[3].x, 85);  // bottom left
    EXPECT_FLOAT_EQ(frames[3].y, 185);
    EXPECT_TRUE(!frames[3].flipX && frames[3].flipY);
}

TEST(GuideTip, TheBubbleAndTextAreaFollowTheTipsLengthInCharacters) {
    struct Case {
        std::size_t n;
        bool big;
        float y, h;
    };
    for (const Case c : {Case{15, false, -90, 55}, Case{16, false, -80, 55}, Case{30, false, -80, 55},
                         Case{31, true, -80, 95}, Case{45, true, -80, 95}, Case{46, true, -70, 95}}) {
        const TipLook look = tipLook(c.n);
        EXPECT_EQ(look.big, c.big) << c.n;
        EXPECT_FLOAT_EQ(look.textY, c.y) << c.n;
        EXPECT_FLOAT_EQ(look.textH, c.h) << c.n;
    }
    EXPECT_EQ(characterCount("点击挑战"), 4u);  // a multi-byte character counts once
    EXPECT_EQ(characterCount("ab点"), 3u);
}

}  // namespace
}  // namespace nf::guide

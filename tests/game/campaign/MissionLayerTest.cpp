// The chapter map and its star boxes over a stage list handed to the client: which chapter and difficulty a map
// opens on, the arrows at the ends, the word one-key play gives at the content's end, the star bar's fill and the
// boxes' looks, and where the box preview's strip sits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionDetailLayer.h"
#include "game/features/campaign/MissionLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "game/features/chat/NotifyBanners.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/WidgetHost.h"

namespace nf::test {
namespace {

using campaign::MissionLayer;
using campaign::MissionManager;

/// Every stage from first to last (inclusive) with three stars.
s2c::MISSION_LIST cleared(std::vector<std::pair<int, int>> ranges) {
    s2c::MISSION_LIST list;
    list.missionlist.emplace();
    for (const auto& [first, last] : ranges)
        for (int id = first; id <= last; ++id) list.missionlist->push_back({id, 1, 3, 0, 0});
    return list;
}

/// The server shows the stages' special drops.
void specialDropsOn() {
    s2c::SwitchRecord on;
    on.switchType = int(data::ServerSwitchType::SPECIAL_DROP);
    on.open = true;
    the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{on});
}

struct MissionLayerTest : ::testing::Test {
    MissionLayer& open(std::optional<int> stage, int difficulty) {
        auto& alerts = the<AlertManager>();
        auto& map = alerts.addLayerToQueueAndCacheByFile<MissionLayer>(MissionLayer::kPath);
        map.loadData(stage, difficulty);
        alerts.show();
        player.frames(3);
        return map;
    }
    bool shown(std::string_view name) { return player.find(name) && player.find(name)->isVisible(); }
    /// Where the middle of a widget stands across the window.
    float middleX(std::string_view name) {
        const auto* widget = player.find(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->convertToWorldSpace({widget->getContentSize().width / 2, 0}).x : 0;
    }

    JourneyPlayer player;
};

TEST_F(MissionLayerTest, TheMapOpensOnTheRightChapterAndDifficulty) {
    // Normal play is in chapter 5, master play in chapter 4.
    the<net::Protocol>().dispatch(cleared({{1, 44}, {1001, 1035}}));
    auto& map = open(std::nullopt, MissionManager::DIFFICULTY1);
    EXPECT_EQ(map.selectDifficulty(), MissionManager::DIFFICULTY1);
    EXPECT_EQ(map.currentPage(), 3);  // the master map opens a chapter before its current one
    map.changeDifficulty(MissionManager::DIFFICULTY1);
    EXPECT_EQ(map.currentPage(), 4);
    map.changeDifficulty(MissionManager::DIFFICULTY0);
    EXPECT_EQ(map.currentPage(), 5);
    // A stage names its own chapter and difficulty, whatever difficulty is given.
    map.loadData(1015, MissionManager::DIFFICULTY0);
    EXPECT_EQ(map.selectDifficulty(), MissionManager::DIFFICULTY1);
    EXPECT_EQ(map.currentPage(), 2);
}

TEST_F(MissionLayerTest, OneKeyPlayNamesTheLevelTheNextStageNeeds) {
    // The first chapter won: the next stage is there, above the level.
    the<net::Protocol>().dispatch(cleared({{1, 10}}));
    open(std::nullopt, MissionManager::DIFFICULTY0);
    const auto* next = the<MissionManager>().getCurrentMission(MissionManager::DIFFICULTY0);
    ASSERT_NE(next, nullptr);
    ASSERT_LT(the<model::MainPlayer>().getLevel(), next->reqiure_level);
    ASSERT_TRUE(player.tap("btn_onekey"));
    player.frames(3);
    EXPECT_TRUE(toastSays(player, "队伍等级达到" + std::to_string(next->reqiure_level) + "级开启"));
    EXPECT_FALSE(toastSays(player, data::text("TrustOneKey_Nomore")));
    EXPECT_FALSE(the<MissionManager>().isInTrustOnekey());
}

TEST_F(MissionLayerTest, OneKeyPlayAtTheContentsEndSaysNoStageIsLeft) {
    auto list = cleared({{1, 60}});
    list.missionlist->back() = {60, 1, 2, 0, 0};
    the<net::Protocol>().dispatch(list);
    the<model::MainPlayer>().setLevel(50, 0);
    open(std::nullopt, MissionManager::DIFFICULTY0);
    ASSERT_TRUE(player.tap("btn_onekey"));
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::text("TrustOneKey_Nomore")));
    EXPECT_FALSE(the<MissionManager>().isInTrustOnekey());
}

TEST_F(MissionLayerTest, ArrowsShowOnlyTowardsChaptersThereAre) {
    the<net::Protocol>().dispatch(cleared({}));
    auto& map = open(1, MissionManager::DIFFICULTY0);
    EXPECT_FALSE(shown("btn_pageleft"));
    EXPECT_TRUE(shown("btn_pageright"));
    map.loadData(60, MissionManager::DIFFICULTY0);
    player.frames(2);
    EXPECT_TRUE(shown("btn_pageleft"));
    EXPECT_FALSE(shown("btn_pageright"));
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_chapter"))->getText(), "九重天阙");
}

TEST_F(MissionLayerTest, TheStageToFightNextGlowsFromBehindItsPicture) {
    the<net::Protocol>().dispatch(cleared({{1, 4}}));
    open(1, MissionManager::DIFFICULTY0);
    const auto* node = player.find("cur_mission");
    ASSERT_TRUE(node);
    const auto* mark = node->findDescendant("effect_mission_attacking");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(drawsBehindTheRest(*mark)) << "the fighting mark washed the stage's picture pale";
}

TEST_F(MissionLayerTest, TheStarBarFillsAndEachBoxShowsWhetherItIsReachedOrClaimed) {
    s2c::MISSION_LIST list = cleared({{1, 4}});
    list.openBoxIdList = std::vector<int>{};
    the<net::Protocol>().dispatch(list);
    open(1, MissionManager::DIFFICULTY0);
    auto* bar = dynamic_cast<QKLoadingBar*>(player.find("star_box_di"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPercent(), 40);  // 12 of 30 stars
    const auto glows = [&](int box) {
        return Director::getChildByName(player.find("Button_star_box" + std::to_string(box)), "effect_northClimbBox") !=
               nullptr;
    };
    EXPECT_TRUE(glows(1));
    EXPECT_FALSE(glows(2));
    EXPECT_TRUE(shown("Label_star_box1"));
    the<net::Protocol>().dispatch(s2c::CHAPTER_BOX_OPEN{1});
    EXPECT_FALSE(shown("Label_star_box1"));
    EXPECT_FALSE(glows(1));
}

TEST_F(MissionLayerTest, TheNextSpecialDropIsAdvertisedOnlyWhenItLiesInALaterChapter) {
    specialDropsOn();
    // The first chapter's drop is still to be won: its last node shows it, the map's panel does not.
    the<net::Protocol>().dispatch(cleared({{1, 9}}));
    auto& map = open(1, MissionManager::DIFFICULTY0);
    player.frames(12);  // the other pages gain a node a frame
    EXPECT_FALSE(shown("panel_drop.panel_1"));
    auto* bubble = Director::getChildByName(map.nodeOf(10), "panel_1");
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(dynamic_cast<QKLabel*>(Director::getChildByName(bubble, "txt_1"))->getText(), "二星掉落");
    // A stage update refreshes the map's panel, not the nodes' ones of the same names.
    the<net::Protocol>().dispatch(s2c::UPDATE_MISSION{5, 1, 3, 0, 0});
    EXPECT_TRUE(Director::getChildByName(map.nodeOf(10), "panel_1")->isVisible());

    // Won: the panel points at the next chapter's last stage.
    s2c::MISSION_LIST won = cleared({{1, 10}});
    won.missionlist->back().state = 1;
    the<net::Protocol>().dispatch(won);
    map.loadData(1, MissionManager::DIFFICULTY0);
    player.frames(3);
    EXPECT_TRUE(shown("panel_drop.panel_1"));
    auto* line = dynamic_cast<QKLabel*>(player.find("panel_drop.panel_1.txt_1"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getText(), "普通 第2章 第10关\n掉落");
    // The line breaks where its text does, never inside "第9关": a two-figure chapter's last stage fits the box.
    const float width = line->getTextAreaSize().width;
    for (const char* key : {"getRewardWordDifficulty0", "getRewardWordDifficulty1"}) {
        const std::string text = data::stringUtils::format(data::text(key), 12, 10).value_or("");
        for (const auto& part : data::splitAll(text, "\n"))
            EXPECT_LE(WidgetHost::measureText(part, line->getFontName(), line->getFontSize()).width, width)
                << key << ": " << part;
    }
}

TEST_F(MissionLayerTest, APassedStageShowsTheDropItsStarsHaveNotWonYet) {
    specialDropsOn();
    // The first master chapter passed, its last stage with two of the three stars its drop needs.
    s2c::MISSION_LIST list = cleared({{1, 60}, {1001, 1010}});
    list.missionlist->back().starLevel = 2;
    the<net::Protocol>().dispatch(list);
    auto& map = open(1001, MissionManager::DIFFICULTY1);
    player.frames(12);
    ASSERT_EQ(map.nodeOf(1010)->getName(), "pre_mission_10");
    auto* bubble = Director::getChildByName(map.nodeOf(1010), "panel_1");
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(dynamic_cast<QKLabel*>(Director::getChildByName(bubble, "txt_1"))->getText(), "三星掉落");
    EXPECT_FALSE(shown("panel_drop.panel_1")) << "the map's panel leaves a drop of the chapter shown to its node";
    EXPECT_FALSE(Director::getChildByName(map.nodeOf(1001), "panel_1")->isVisible()) << "a stage without a drop";
}

TEST_F(MissionLayerTest, FinishingAChapterShowsItsStarsBoxesAndTheNextChapter) {
    // Nine stages with three stars and the tenth won with one: 28 of 30 stars, two boxes in reach.
    the<net::Protocol>().dispatch(cleared({{1, 9}}));
    auto& map = open(10, MissionManager::DIFFICULTY0);
    the<net::Protocol>().dispatch(s2c::UPDATE_MISSION{10, 1, 1, 0, 0});
    ASSERT_TRUE(player.waitFor("MissionSkipNewLayer"));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("img_wenzidi.txt_name"))->getText(), "初入江湖");
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("img_di2.txt_name"))->getText(), "第二章 风雪山庄");
    EXPECT_TRUE(shown("Btn_getstar"));
    const float middle = middleX("panel_frame");
    EXPECT_LT(middleX("Btn_getstar"), middle);
    EXPECT_GT(middleX("Btn_goon"), middle);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("Label_star_box1"))->getText(), "10/10");
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("Label_star_box3"))->getText(), "28/30");
    // A box claimed here keeps its count in sight, as the chapter map's bar does not.
    the<net::Protocol>().dispatch(s2c::CHAPTER_BOX_OPEN{1});
    EXPECT_TRUE(shown("Label_star_box1"));
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("Label_star_box1"))->getText(), "10/10");
    // Back for the stars: the first stage short of three opens.
    ASSERT_TRUE(player.tap("Btn_getstar"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    auto* detail = dynamic_cast<campaign::MissionDetailLayer*>(player.top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->missionId(), 10);
    player.settle();
    ASSERT_TRUE(player.tap("Btn_close"));
    player.settle();
    EXPECT_EQ(map.currentPage(), 1);

    // The last chapter finished with every star: no way back for stars and no next chapter; on goes nowhere.
    the<net::Protocol>().dispatch(cleared({{1, 59}}));
    map.loadData(60, MissionManager::DIFFICULTY0);
    player.frames(3);
    the<net::Protocol>().dispatch(s2c::UPDATE_MISSION{60, 1, 3, 0, 0});
    ASSERT_TRUE(player.waitFor("MissionSkipNewLayer"));
    player.settle();
    EXPECT_FALSE(shown("Btn_getstar"));
    EXPECT_FALSE(shown("img_di2"));
    EXPECT_NEAR(middleX("Btn_goon"), middleX("panel_frame"), 1);  // alone, on stands in the middle
    ASSERT_TRUE(player.tap("Btn_goon"));
    EXPECT_EQ(player.topName(), "MissionLayer");
}

/// Every node under a root in the order the renderer draws them: children below zero, the node, then the rest.
void inDrawOrder(engine::Node& node, std::vector<engine::Node*>& order) {
    if (!node.isVisible()) return;
    const auto& kids = node.getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) inDrawOrder(*kids[i], order);
    order.push_back(&node);
    for (; i < kids.size(); ++i) inDrawOrder(*kids[i], order);
}

// The opening glow of a finished chapter shines under the words it meets (the next chapter's story lay beneath it),
// and still plays over the popup when there is no next chapter.
TEST_F(MissionLayerTest, TheChapterGlowShinesUnderTheWords) {
    for (const int last : {9, 59}) {
        the<net::Protocol>().dispatch(cleared({{1, last}}));
        auto& map = open(last + 1, MissionManager::DIFFICULTY0);
        the<net::Protocol>().dispatch(s2c::UPDATE_MISSION{last + 1, 1, 3, 0, 0});
        ASSERT_TRUE(player.waitFor("MissionSkipNewLayer"));
        player.frames(2);
        std::vector<engine::Node*> order;
        inDrawOrder(*player.top(), order);
        const auto glow = std::find_if(order.begin(), order.end(),
                                       [](engine::Node* n) { return n->getName() == "effect_role_starup1"; });
        ASSERT_NE(glow, order.end()) << "chapter " << last;
        const engine::Vec2 at = (*glow)->convertToWorldSpace({0, 0});
        const engine::Rect shine{{at.x - 80, at.y - 20}, {160, 170}};  // it rises from its root
        int met = 0;
        for (auto it = order.begin(); it != order.end(); ++it) {
            const auto* label = dynamic_cast<QKLabel*>(*it);
            if (!label || label->getText().empty() || !overlap(label->getWorldBoundingBox(), shine)) continue;
            ++met;
            EXPECT_GT(it, glow) << "the glow covers \"" << label->getText() << "\" (chapter " << last << ")";
        }
        if (last == 9) {
            EXPECT_GT(met, 0);  // the story of the next chapter lies where the glow opens
        }
        player.settle();
        ASSERT_TRUE(player.tap("Btn_goon"));
        player.settle();
        the<AlertManager>().closeLayer(map);
        player.frames(2);
    }
}

// The chapter-complete popup's glow plays wholly inside the next chapter's panel and clear of its words, from its
// opening burst to its end, at both widths: it spilled over the panel's lower border, and opened over "山庄外", the
// story's first words.
TEST(MissionChapterGlow, TheGlowStaysInsideTheNextChaptersPanelClearOfItsWords) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        the<net::Protocol>().dispatch(cleared({{1, 9}}));
        auto& alerts = the<AlertManager>();
        auto& map = alerts.addLayerToQueueAndCacheByFile<MissionLayer>(MissionLayer::kPath);
        map.loadData(10, MissionManager::DIFFICULTY0);
        alerts.show();
        player.frames(3);
        the<net::Protocol>().dispatch(s2c::UPDATE_MISSION{10, 1, 3, 0, 0});
        ASSERT_TRUE(player.waitFor("MissionSkipNewLayer"));
        const auto* panel = player.find("img_di2");
        ASSERT_TRUE(panel && panel->isVisible());
        const Rect inside = panel->getWorldBoundingBox();
        std::vector<Rect> words;
        for (const char* name : {"img_di2.txt_name", "img_di2.txt_miaoshu"})
            words.push_back(test::textBox(*dynamic_cast<const QKLabel*>(player.find(name))));
        int frames = 0;
        for (; frames < 600; ++frames) {
            const auto* effect = dynamic_cast<const QKArmature*>(player.top()->findDescendant("effect_role_starup1"));
            const engine::Armature* glow = effect ? effect->getEngineArmature() : nullptr;
            if (!glow) break;
            for (const Rect& piece : glow->getWorldPieceBoxes()) {
                EXPECT_TRUE(piece.minX() >= inside.minX() && piece.maxX() <= inside.maxX() &&
                            piece.minY() >= inside.minY() && piece.maxY() <= inside.maxY())
                    << "a piece of the glow from (" << piece.minX() << ", " << piece.minY() << ") to (" << piece.maxX()
                    << ", " << piece.maxY() << ") out of the panel at frame " << frames;
                for (const Rect& text : words)
                    EXPECT_FALSE(overlap(piece, text)) << "the glow over the story at frame " << frames;
            }
            if (::testing::Test::HasFailure()) break;
            player.frame();
        }
        EXPECT_GT(frames, 10) << "the glow played";
    }
}

// The stage popup is kept and shown again: closing and opening it, time after time, leaves its frame full size.
TEST_F(MissionLayerTest, TheStagePopupOpensFullSizeEveryTime) {
    the<net::Protocol>().dispatch(cleared({{1, 3}}));
    for (int round = 1; round <= 3; ++round) {
        the<MissionManager>().showDetailLayer(2);
        ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
        player.wait(1);
        EXPECT_FLOAT_EQ(player.find("panel_frame")->getScaleX(), 1.0f) << "opening " << round;
        ASSERT_TRUE(player.tap("Btn_close"));
        player.wait(1);
        ASSERT_NE(player.topName(), "MissionDetailLayer");
    }
}

/// Whether a name plate reaches a stage's round button: the plate's point nearest the button's middle lies on it.
bool reaches(const Rect& plate, const Rect& button) {
    const Vec2 middle{button.minX() + button.size.width / 2, button.minY() + button.size.height / 2};
    const float dx = std::clamp(middle.x, plate.minX(), plate.maxX()) - middle.x,
                dy = std::clamp(middle.y, plate.minY(), plate.maxY()) - middle.y;
    return std::hypot(dx, dy) < button.size.width / 2;
}

// In a window as narrow as the stages' area the page arrows stand over its edges: the stages draw in towards the
// middle, so that no stage's button, stars or name stands under a shown arrow, and no stage's name or stars on
// another stage's name, stars or button, on every chapter's map at either width. The stages all show three stars
// but the last, the one to fight (a node's parts stand where they do whatever its state). Nor does one stand on the
// star boxes, which stand with their counts above the marquee's band along the window's foot, nor under the one-key
// and double-output buttons.
TEST(MissionLayerWidths, NoStageStandsUnderAPageArrowOnAnotherStageOrOnTheStarBoxes) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        const int chapters = int(the<MissionManager>().getMapList().size());
        ASSERT_GE(chapters, 6);
        the<net::Protocol>().dispatch(cleared({{1, chapters * 10 - 1}}));
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            SCOPED_TRACE(chapter);
            const int first = 1 + (chapter - 1) * 10;
            auto& alerts = the<AlertManager>();
            auto& map = alerts.addLayerToQueueAndCacheByFile<MissionLayer>(MissionLayer::kPath);
            map.loadData(first, MissionManager::DIFFICULTY0);
            alerts.show();
            player.frames(3);
            struct Stage {
                Rect button, plate;
                std::vector<Rect> stars;
            };
            std::vector<Stage> stages;
            for (int id = first; id < first + 10; ++id) {
                const auto part = [&](std::string_view name) {
                    return dynamic_cast<QKWidget*>(Director::getChildByName(map.nodeOf(id), name));
                };
                auto* button = part("btn_base");
                auto* plate = part("img_plate");
                ASSERT_TRUE(button && plate) << "stage " << id;
                Stage stage{button->getWorldBoundingBox(), plate->getWorldBoundingBox(), {}};
                for (const char* star : {"img_star1", "img_star2", "img_star3"})
                    if (auto* widget = part(star); widget && widget->isVisible())
                        stage.stars.push_back(widget->getWorldBoundingBox());
                stages.push_back(stage);
            }
            EXPECT_EQ(stages.front().stars.size(), 3u);
            const auto* boxes = map.find("panelBoxView");
            EXPECT_GE(boxes->findDescendant("img_ground")->getWorldBoundingBox().minY(),
                      chat::NotifyMessageLayer::kHeight)
                << "the boxes' ground over the marquee's band";
            for (int box = 1; box <= 3; ++box) {
                const auto* button = boxes->findDescendant("Button_star_box" + std::to_string(box));
                const auto* count = boxes->findDescendant("Label_star_box" + std::to_string(box));
                ASSERT_TRUE(button && count) << box;
                const Rect face = button->getWorldBoundingBox();
                EXPECT_GT(count->getWorldBoundingBox().minY(), kMarqueeBandTop) << "the count of box " << box;
                EXPECT_GT(face.minY(), kMarqueeBandTop) << "box " << box;
                for (std::size_t i = 0; i < stages.size(); ++i) {
                    EXPECT_FALSE(face.intersects(stages[i].plate)) << "box " << box << " under stage " << i + 1;
                    EXPECT_FALSE(face.intersects(stages[i].button)) << "box " << box << " on stage " << i + 1;
                }
            }
            for (const char* arrow : {"btn_pageleft", "btn_pageright", "btn_onekey", "btn_jingyan"}) {
                auto* widget = map.find(arrow);
                if (!widget->isVisible()) continue;
                const Rect box = widget->getWorldBoundingBox();
                for (std::size_t i = 0; i < stages.size(); ++i) {
                    EXPECT_FALSE(box.intersects(stages[i].button)) << arrow << " over stage " << first + int(i);
                    EXPECT_FALSE(box.intersects(stages[i].plate))
                        << arrow << " over the name of stage " << first + int(i);
                    for (const Rect& star : stages[i].stars)
                        EXPECT_FALSE(box.intersects(star)) << arrow << " over the stars of stage " << first + int(i);
                }
            }
            for (std::size_t i = 0; i < stages.size(); ++i)
                for (std::size_t j = 0; j < stages.size(); ++j) {
                    if (i == j) continue;
                    const Stage &one = stages[i], &other = stages[j];
                    EXPECT_FALSE(j > i && one.plate.intersects(other.plate))
                        << "names of " << i + 1 << " and " << j + 1;
                    EXPECT_FALSE(reaches(one.plate, other.button)) << "name of " << i + 1 << " on stage " << j + 1;
                    for (const Rect& star : one.stars) {
                        EXPECT_FALSE(reaches(star, other.button)) << "stars of " << i + 1 << " on stage " << j + 1;
                        EXPECT_FALSE(star.intersects(other.plate))
                            << "stars of " << i + 1 << " under the name of " << j + 1;
                        for (const Rect& theirs : other.stars)
                            EXPECT_FALSE(j > i && star.intersects(theirs)) << "stars of " << i + 1 << " and " << j + 1;
                    }
                }
            alerts.closeLayer(map);
            player.frames(2);
        }
    }
}

// The box that names a later chapter's drop stands below the top bar and beside the chapter's title, clear of every
// stage's button, number, stars and name, on each chapter that can show it, at either width.
TEST(MissionLayerWidths, TheNextDropBoxStandsClearOfEveryStage) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        specialDropsOn();
        for (const int chapter : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(chapter);
            const int first = 1 + (chapter - 1) * 10;
            // Every drop up to this chapter's won: the next one lies in the chapter after it.
            s2c::MISSION_LIST list = cleared({{1, first + 9}});
            for (auto& stage : *list.missionlist) stage.state = 1;
            the<net::Protocol>().dispatch(list);
            auto& alerts = the<AlertManager>();
            auto& map = alerts.addLayerToQueueAndCacheByFile<MissionLayer>(MissionLayer::kPath);
            map.loadData(first, MissionManager::DIFFICULTY0);
            alerts.show();
            player.frames(3);
            auto* panel = map.find("panel_drop.panel_1");
            ASSERT_TRUE(panel && panel->isVisible());
            const Rect box = panel->getWorldBoundingBox();
            for (const char* other : {"panel_head", "img_chapter_bg"})
                EXPECT_FALSE(box.intersects(map.find(other)->getWorldBoundingBox())) << other;
            for (int id = first; id < first + 10; ++id)
                for (const char* part : {"btn_base", "img_num", "img_plate", "img_star1", "img_star2", "img_star3"}) {
                    auto* widget = dynamic_cast<QKWidget*>(Director::getChildByName(map.nodeOf(id), part));
                    ASSERT_TRUE(widget) << part << " of stage " << id;
                    EXPECT_FALSE(box.intersects(widget->getWorldBoundingBox())) << part << " of stage " << id;
                }
            alerts.closeLayer(map);
            player.frames(2);
        }
    }
}

// A boss's drop bubble stands under the top bar and clear of every other stage's button, number, name and stars, on
// the first chapters' maps of both difficulties at either width, the stages before it won with three stars: it lay
// over the stars of chapter 1's eighth stage.
TEST(MissionLayerWidths, ABossDropBubbleCoversNoOtherStageAndStaysUnderTheTopBar) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        specialDropsOn();
        for (const int difficulty : {MissionManager::DIFFICULTY0, MissionManager::DIFFICULTY1})
            for (const int chapter : {1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", chapter " << chapter);
                const int offset = difficulty == MissionManager::DIFFICULTY0 ? 0 : 1000;
                const int first = offset + 1 + (chapter - 1) * 10, boss = first + 9;
                // The boss is the stage to fight, its drop still to be won.
                the<net::Protocol>().dispatch(offset ? cleared({{1, 60}, {1001, boss - 1}}) : cleared({{1, boss - 1}}));
                auto& alerts = the<AlertManager>();
                auto& map = alerts.addLayerToQueueAndCacheByFile<MissionLayer>(MissionLayer::kPath);
                map.loadData(first, difficulty);
                alerts.show();
                player.frames(12);
                auto* bubble = dynamic_cast<QKWidget*>(Director::getChildByName(map.nodeOf(boss), "panel_1"));
                ASSERT_TRUE(bubble && bubble->isVisible());
                const Rect box = bubble->getWorldBoundingBox();
                EXPECT_LE(box.maxY(), map.find("panel_head")->getWorldBoundingBox().minY()) << "under the top bar";
                for (int id = first; id < boss; ++id)
                    for (const char* part :
                         {"btn_base", "img_num", "img_plate", "img_star1", "img_star2", "img_star3"}) {
                        auto* other = dynamic_cast<QKWidget*>(Director::getChildByName(map.nodeOf(id), part));
                        ASSERT_TRUE(other && other->isVisible()) << part << " of stage " << id;
                        EXPECT_FALSE(box.intersects(other->getWorldBoundingBox())) << part << " of stage " << id;
                    }
                alerts.closeLayer(map);
                player.frames(2);
            }
    }
}

// What a win may bring is in sight whole, the stage's own coins last, on the first stage of every chapter (up to
// eight drops) at either width, and clear of the counts beneath.
TEST(MissionLayerWidths, AStagesDropsAndItsCoinsAreAllInSight) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        auto& missions = the<MissionManager>();
        for (const int stage : {1, 11, 21, 31, 41, 51}) {
            SCOPED_TRACE(stage);
            missions.showDetailLayer(stage);
            ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
            player.settle();
            auto* panel = player.find("panel_reward");
            ASSERT_TRUE(panel);
            const Rect view = panel->getWorldBoundingBox();
            std::vector<QKWidget*> slots;  // each shown drop's frame
            visibleNamed(*panel, "bg_icon", slots);
            const int money = missions.getMissionById(stage)->money;
            ASSERT_EQ(slots.size(), missions.getDropItemListByMissionId(stage).size() + (money > 0));
            for (const QKWidget* slot : slots) {
                const Rect box = slot->getWorldBoundingBox();
                EXPECT_TRUE(view.contains({box.minX(), box.minY()}) && view.contains({box.maxX(), box.maxY()}))
                    << "a drop cut by the list's edge";
                for (const char* below : {"txt_number", "txt_zhanli"})
                    EXPECT_FALSE(box.intersects(player.find(below)->getWorldBoundingBox())) << below;
            }
            // Slots fill from the top left: the lowest row's rightmost is the last, the stage's coins.
            const QKWidget* last = *std::ranges::min_element(slots, {}, [](const QKWidget* w) {
                const Rect box = w->getWorldBoundingBox();
                return std::pair(std::lround(box.minY()), -std::lround(box.minX()));
            });
            const auto* amount = dynamic_cast<const QKLabel*>(last->getParent()->getChildByName("txt_num"));
            ASSERT_TRUE(amount);
            EXPECT_EQ(amount->getText(), std::to_string(money));
            the<AlertManager>().close();
            player.settle();
        }
    }
}

// The map that the town's 闯关 opens has no button where 闯关 stood: one-key play stood there, so that a second tap
// of a quick double tap started auto fights. The double output's button, beside it, keeps clear of its middle.
TEST(MissionLayerWidths, NoButtonOfTheMapStandsWhereTheTownsChallengeButtonWas) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        auto home = std::make_shared<town::HomeScene>();
        the<SceneManager>().changeScene(engine::ScenePtr(home));
        player.frames(40);
        const Rect challenge = home->menu().widget("pveBtn")->getWorldBoundingBox();
        ASSERT_TRUE(player.tap("pveBtn"));
        ASSERT_TRUE(player.waitFor("MissionLayer"));
        player.settle();
        const Vec2 middle{challenge.minX() + challenge.size.width / 2, challenge.minY() + challenge.size.height / 2};
        ASSERT_TRUE(player.find("btn_onekey")->isVisible());
        EXPECT_FALSE(player.find("btn_onekey")->getWorldBoundingBox().intersects(challenge));
        EXPECT_FALSE(player.find("btn_jingyan")->getWorldBoundingBox().contains(middle));
    }
}

TEST(StarBoxPanel, FewRewardsSitInTheMiddleOfTheRoomForThree) {
    const std::pair<int, float> cases[] = {{1, 123}, {2, 61}, {3, 0}, {5, 0}, {0, 184}};
    for (const auto& [rewards, shift] : cases) EXPECT_EQ(campaign::StarBoxPanel::stripShift(rewards), shift) << rewards;
}

}  // namespace
}  // namespace nf::test

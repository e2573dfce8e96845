// The tower's floors as they stand on the screen: wherever the list is scrolled, at both widths, each floor's figure,
// band and marks stand clear of the top bar, of the buttons and the current floor's label at the tower's foot, and of
// the floors next to it; a figure, weapon included, through its whole stand loop. And a side stage's detail popup,
// whose title, a picture, and difficulty ride the red title ribbon that the campaign's stage popup wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/tower/ClimbMountainListLayer.h"
#include "messages/tower.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

struct Floor {
    int id = 0;
    engine::Rect box;
};

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {{x0, y0}, {std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0}};
}

/// What a floor's node shows on the screen: its frame, and its figure where one stands.
engine::Rect footprint(const engine::Node& node) {
    engine::Rect box = node.getWorldBoundingBox();
    if (const engine::Node* figure = node.findDescendant("figure")) box = unite(box, figure->getWorldBoundingBox());
    return box;
}

std::vector<Floor> shownFloors(tower::ClimbMountainListLayer& list) {
    std::vector<Floor> floors;
    const engine::Rect view = list.table()->getWorldBoundingBox();
    for (auto* cell : list.table()->visibleCells())
        for (int i = 1; i <= tower::ClimbMountainListLayer::kPerCell; ++i)
            if (auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i)); node && node->isVisible())
                if (const engine::Rect box = footprint(*node); overlap(box, view))
                    floors.push_back({node->getTag(), box});
    return floors;
}

TEST(TowerFloorsLayout, FloorsStandClearOfTheBarTheFootAndEachOther) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        player.frames(2);
        the<net::Protocol>().dispatch(s2c::CLIMB_HOME_INFO{8, 8});
        the<tower::ClimbManager>().showMountainLayer();
        ASSERT_TRUE(player.waitFor("ClimbMountainListLayer"));
        player.settle();
        auto& list = *dynamic_cast<tower::ClimbMountainListLayer*>(player.top());
        const engine::Rect view = list.table()->getWorldBoundingBox();
        for (const char* name : {"panel_head", "btn_soul", "btn_qubeiku", "img_cur"})
            EXPECT_FALSE(overlap(view, player.find(name)->getWorldBoundingBox())) << "the floors scroll under " << name;
        // From the foot of the tower to its top, a floor at a time.
        const Vec2 start = list.table()->getContentOffset();
        for (int step = -8; step <= 12; ++step) {
            list.table()->setContentOffset({start.x, start.y - float(step) * 200});
            player.frame();
            const auto floors = shownFloors(list);
            EXPECT_FALSE(floors.empty());
            for (std::size_t a = 0; a < floors.size(); ++a)
                for (std::size_t b = a + 1; b < floors.size(); ++b)
                    EXPECT_FALSE(overlap(floors[a].box, floors[b].box))
                        << "floors " << floors[a].id << " and " << floors[b].id << " at step " << step;
        }
    }
}

// A figure's stand loop, looked at every few frames.
constexpr int kLoopFrames = 48, kFramesApart = 4;

/// A climber with every floor below `cur` passed on three stars, the tower open on `cur`.
tower::ClimbMountainListLayer& openClimbedTo(JourneyPlayer& player, int cur) {
    player.frames(2);
    auto& protocol = the<net::Protocol>();
    s2c::CLIMB_STAR_RESP stars{std::vector<s2c::ClimbStarRecord>{}};
    for (int floor = 1; floor < cur; ++floor) stars.star->push_back({3, 0});
    protocol.dispatch(stars);
    protocol.dispatch(s2c::CLIMB_HOME_INFO{cur, 1});
    the<tower::ClimbManager>().showMountainLayer();
    EXPECT_TRUE(player.waitFor("ClimbMountainListLayer"));
    player.settle();
    return *dynamic_cast<tower::ClimbMountainListLayer*>(player.top());
}

TEST(TowerFloorsLayout, AfterADragTheListRestsWithNoFigureStarOrBandUnderTheBarOrCutAtTheFoot) {
    // Slow drags that stop where the finger leaves, and quick ones that fling on; up the tower and down.
    constexpr float kDistances[] = {90, 170, 260, -120, -300, 45};
    constexpr int kMaxFrames = 600;
    for (const int width : {960, 1136}) {
        JourneyPlayer player({.width = width});
        auto& list = openClimbedTo(player, 12);
        const engine::Rect view = list.table()->getWorldBoundingBox();
        const engine::Vec2 middle{view.minX() + view.size.width * 0.3f, (view.minY() + view.maxY()) / 2};
        for (const float distance : kDistances)
            for (const int steps : {2, 24}) {
                player.drag(middle, {middle.x, middle.y + distance}, steps);
                // Until the fling is spent and the list has glided to its rest.
                for (int frame = 0, still = 0; frame < kMaxFrames && still < 3; ++frame) {
                    player.frame();
                    still = list.table()->isScrolling() ? 0 : still + 1;
                }
                const engine::Vec2 at = list.table()->getContentOffset();
                // The figures through their whole stand loop.
                for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
                    for (auto* cell : list.table()->visibleCells())
                        for (int i = 1; i <= tower::ClimbMountainListLayer::kPerCell; ++i) {
                            const auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i));
                            const auto* figure =
                                node ? dynamic_cast<const engine::Armature*>(node->findDescendant("figure")) : nullptr;
                            if (!figure || !node->isVisible()) continue;
                            for (const engine::Rect& piece : figure->getWorldPieceBoxes())
                                EXPECT_FALSE(piece.minY() < view.maxY() && piece.maxY() > view.maxY())
                                    << "floor " << node->getTag() << "'s figure " << piece
                                    << " under the bar after a drag of " << distance << " in " << steps << " steps at "
                                    << width << " wide, offset " << at.y << ", frame " << frame;
                        }
                // Nor the stars over a figure's head or the band under its feet, under the bar or cut by the
                // list's foot above the side stages' buttons.
                for (auto* cell : list.table()->visibleCells())
                    for (int i = 1; i <= tower::ClimbMountainListLayer::kPerCell; ++i) {
                        const auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i));
                        if (!node || !node->isVisible()) continue;
                        for (const char* name : {"txt_floor", "img_floor_bg", "img_star1", "img_star2", "img_star3"})
                            if (const engine::Node* mark = node->findDescendant(name); mark && mark->isVisible()) {
                                const engine::Rect box = mark->getWorldBoundingBox();
                                for (const float edge : {view.maxY(), view.minY()})
                                    EXPECT_FALSE(box.minY() < edge && box.maxY() > edge)
                                        << "floor " << node->getTag() << "'s " << name << " " << box << " cut by the "
                                        << (edge == view.maxY() ? "bar" : "foot") << " after a drag of " << distance
                                        << " in " << steps << " steps at " << width << " wide, offset " << at.y;
                            }
                    }
            }
    }
}

/// What a floor shows beside its figure: its flag or lock and the frames of its stars.
std::vector<engine::Rect> marksOf(const engine::Node& node) {
    std::vector<engine::Rect> marks;
    for (const char* name : {"img_flag", "img_lock", "img_star1", "img_star2", "img_star3"})
        if (const engine::Node* mark = node.findDescendant(name); mark && mark->isVisible())
            marks.push_back(mark->getWorldBoundingBox());
    return marks;
}

TEST(TowerFloorsLayout, ThroughTheStandLoopFiguresKeepUnderTheBarAndOffEveryFloorsMarks) {
    constexpr float kGap = 4;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        auto& list = openClimbedTo(player, 30);
        const engine::Rect view = list.table()->getWorldBoundingBox();
        const Vec2 start = list.table()->getContentOffset();
        // From the top of the tower to its foot, a floor at a time.
        for (int step = 0; step <= 30; ++step) {
            list.table()->setContentOffset(
                {start.x, start.y + float(step) * (tower::ClimbMountainListLayer::LIST_ITEM_HEIGHT /
                                                   tower::ClimbMountainListLayer::kPerCell)});
            player.frame();
            std::vector<const engine::Node*> nodes;
            for (auto* cell : list.table()->visibleCells())
                for (int i = 1; i <= tower::ClimbMountainListLayer::kPerCell; ++i)
                    if (auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i));
                        node && node->isVisible() && overlap(node->getWorldBoundingBox(), view))
                        nodes.push_back(node);
            for (const auto* node : nodes) {
                const auto marks = marksOf(*node);
                for (std::size_t a = 0; a < marks.size(); ++a)
                    for (std::size_t b = a + 1; b < marks.size(); ++b)
                        EXPECT_FALSE(closerThan(marks[a], marks[b], kGap))
                            << "floor " << node->getTag() << "'s marks " << a << " and " << b;
            }
            for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
                for (const auto* node : nodes) {
                    const auto* figure = dynamic_cast<const engine::Armature*>(node->findDescendant("figure"));
                    if (!figure) continue;
                    // A floor whose band rests in the view shows its figure whole there.
                    const engine::Rect box = node->getWorldBoundingBox();
                    const bool rests = box.minY() >= view.minY() - 1 && box.maxY() <= view.maxY() + 1;
                    for (const engine::Rect& piece : figure->getWorldPieceBoxes()) {
                        if (rests) {
                            EXPECT_LE(piece.maxY(), view.maxY())
                                << "floor " << node->getTag() << "'s figure under the bar at step " << step;
                        }
                        for (const auto* other : nodes)
                            for (const engine::Rect& mark : marksOf(*other))
                                EXPECT_FALSE(overlap(piece, mark))
                                    << "floor " << node->getTag() << "'s figure " << piece << " by floor "
                                    << other->getTag() << "'s mark " << mark << " at step " << step << ", frame "
                                    << frame;
                    }
                }
        }
    }
}

/// How many figures a floor's node holds.
long figuresOn(const engine::Node& node) {
    return std::ranges::count_if(node.getChildren(), [](const auto& child) { return child->getName() == "figure"; });
}

TEST(TowerFloorsLayout, AFloorRedrawnOrScrolledIntoAReusedCellHoldsOneFigure) {
    // Each redraw (a fight won, stars come) and each reused cell stood a figure over the one there before: floors
    // 8 to 15 held a fan and a sword at once.
    JourneyPlayer player({.width = 960});
    auto& list = openClimbedTo(player, 12);
    for (int again = 0; again < 2; ++again) the<net::Protocol>().dispatch(s2c::CLIMB_HOME_INFO{12, 1});
    player.settle();
    const Vec2 start = list.table()->getContentOffset();
    for (int step = -8; step <= 12; ++step) {
        list.table()->setContentOffset({start.x, start.y - float(step) * 200});
        player.frame();
        for (auto* cell : list.table()->visibleCells())
            for (int i = 1; i <= tower::ClimbMountainListLayer::kPerCell; ++i)
                if (auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i));
                    node && node->isVisible()) {
                    EXPECT_EQ(figuresOn(*node), 1) << "floor " << node->getTag() << " at step " << step;
                }
    }
}

TEST(TowerFloorsLayout, AtTheTopTheFloorBelowIsInSight) {
    // The last floor current, and every floor passed.
    for (const int cur : {30, 31})
        for (const int width : {960, 1136}) {
            SCOPED_TRACE("floor " + std::to_string(cur) + " at " + std::to_string(width));
            JourneyPlayer player({.width = width});
            player.frames(2);
            the<net::Protocol>().dispatch(s2c::CLIMB_HOME_INFO{cur, 1});
            the<tower::ClimbManager>().showMountainLayer();
            ASSERT_TRUE(player.waitFor("ClimbMountainListLayer"));
            player.settle();
            auto& list = *dynamic_cast<tower::ClimbMountainListLayer*>(player.top());
            const engine::Rect view = list.table()->getWorldBoundingBox();
            std::vector<int> whole;
            for (const Floor& floor : shownFloors(list))
                if (floor.box.minY() >= view.minY() && floor.box.maxY() <= view.maxY()) whole.push_back(floor.id);
            std::ranges::sort(whole);
            EXPECT_EQ(whole, (std::vector<int>{29, 30}));
            // The top floor's flag stands apart from the slider beside the tower and its knob.
            constexpr float kGap = 8;
            for (auto* cell : list.table()->visibleCells())
                for (int i = 1; i <= tower::ClimbMountainListLayer::kPerCell; ++i) {
                    const auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i));
                    if (!node || !node->isVisible()) continue;
                    for (const char* mark : {"img_flag", "img_lock"}) {
                        const auto* shown = Director::getChildByName(node, mark);
                        if (!shown || !shown->isVisible()) continue;
                        for (const char* slider : {"img_slider", "slider_gundongtiao"})
                            EXPECT_FALSE(closerThan(shown->getWorldBoundingBox(),
                                                    player.find(slider)->getWorldBoundingBox(), kGap))
                                << "floor " << node->getTag() << "'s " << mark << " by " << slider;
                    }
                }
        }
}

// The slider beside the tower, dragged in small steps from where it rests down to its foot and up to its top: the
// knob stays under the finger, the list moves with it while the finger holds it, and each end stops on floors, floor 1
// at the foot and the highest shown floor at the top. The list moved only once the knob was let go, to the slider's
// share of the whole content sky included: a little drag down sent it to the empty top, as did a drag to the foot.
TEST(TowerFloorsLayout, TheSlidersKnobFollowsTheFingerAndTheFloorsFollowTheKnobToEitherEnd) {
    constexpr float kStep = 12;       // points a drag, in three moves
    constexpr float kKnobSlack = 3;   // a percent of the slider is some four points
    constexpr float kRestSlack = 12;  // the list's glide to rest, once let go, carries the knob a little
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        auto& list = openClimbedTo(player, 6);
        auto* slider = dynamic_cast<QKSlider*>(player.find("slider_gundongtiao"));
        ASSERT_TRUE(slider);
        QKTableView& table = *list.table();
        const auto knob = [slider] { return slider->convertToWorldSpace(slider->ballPosition()); };
        const engine::Rect track = slider->getWorldBoundingBox();
        for (const float down : {1.f, -1.f}) {
            for (int drags = 0; drags < 60; ++drags) {
                const engine::Vec2 from = knob();
                const engine::Vec2 to{from.x, std::clamp(from.y - down * kStep, track.minY(), track.maxY())};
                float last = table.getContentOffset().y;
                int percent = slider->getPercent();
                player.drag(from, to, 3, [&](engine::Vec2 finger) {
                    EXPECT_NEAR(knob().y, finger.y, kKnobSlack) << "the knob left the finger";
                    const float now = table.getContentOffset().y;
                    // Down the slider is down the tower, the content rising.
                    EXPECT_GE((now - last) * down, 0) << "the list ran against the knob";
                    // A knob that moved carries the list to its share of the list's reach; one that stays leaves
                    // the list where it rests.
                    const float share = 1 - float(slider->getPercent()) / 100;
                    if (slider->getPercent() != percent) {
                        EXPECT_NEAR(now, table.minContentOffset().y * share, 1)
                            << "the list out of step with the knob at " << slider->getPercent() << "%";
                    }
                    last = now;
                    percent = slider->getPercent();
                });
                player.frames(20);  // let go, the list glides to its rest
                EXPECT_NEAR(knob().y, to.y, kRestSlack) << "the knob sprang away once let go";
                EXPECT_FALSE(shownFloors(list).empty()) << "no floor in sight at " << table.getContentOffset().y;
                if (std::abs(to.y - from.y) < 1) break;  // at the end of the track
            }
            std::vector<int> ids;
            for (const Floor& floor : shownFloors(list)) ids.push_back(floor.id);
            const int end = down > 0 ? 1 : list.shownCount();
            EXPECT_NE(std::ranges::find(ids, end), ids.end()) << "floor " << end << " not in sight at the end";
        }
    }
}

TEST(CarbonDetailLayer, TheTitleAndDifficultyRideTheTitleRibbon) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        player.frames(2);
        the<tower::ClimbManager>().showCarbonDetailLayer(15);
        ASSERT_TRUE(player.waitFor("CarbonDetailLayer"));
        player.settle();
        const QKWidget* ribbon = player.find("img_title_bg");
        ASSERT_TRUE(ribbon);
        EXPECT_TRUE(inSight(*ribbon));
        const engine::Rect band = ribbon->getWorldBoundingBox();
        const engine::Rect title = player.find("img_title")->getWorldBoundingBox();
        const engine::Rect difficulty = player.find("img_diff")->getWorldBoundingBox();
        EXPECT_TRUE(liesWithin(title, band)) << "the title stands on the ribbon";
        EXPECT_TRUE(liesWithin(difficulty, band)) << "the difficulty stands on the ribbon";
        EXPECT_FALSE(overlap(title, difficulty));
        EXPECT_FALSE(player.find("txt_title")) << "the title is the picture alone";
        EXPECT_EQ(player.takeFaults(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace nf::test

// The line-up editor's gestures through real touches: what starts a drag from a cell and from the list, where a drop
// lands, what stays a tap, and what the tutorial's put mode allows.
#include <gtest/gtest.h>

#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/connection/CommonManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

/// A screen made of the editor alone, over the main line-up, that records what the editor reports.
class EditorScreen final : public BaseLayer {
public:
    explicit EditorScreen(kit::LineupEditorPlace place = {}) : BaseLayer("lineup/ArmyLayer"), place(std::move(place)) {
        setClassName("EditorScreen");
    }
    void initUI(const WidgetPtr& ui) override {
        BaseLayer::initUI(ui);
        editor = kit::LineupEditor(
            *this,
            {.roleAt = [](int p) { return the<lineup::StrategyManager>().getRoleByIndex(p); },
             .roleList = [](int sort) { return the<lineup::ZhengbaManager>().getSortStrategy(1, sort); },
             .drop = [this](const kit::LineupDrop& drop) { drops.push_back(drop); },
             .canDrag = {},
             .tap = [this](const model::CardRole& hero) { taps.push_back(hero.gmId); },
             .decorate = {},
             .redPoint = {}},
            {}, place);
    }
    void onShow() override {
        BaseLayer::onShow();
        editor.refreshCells();
        editor.refreshTable();
    }
    kit::LineupEditorPlace place;
    kit::LineupEditor editor;
    std::vector<kit::LineupDrop> drops;
    std::vector<model::HeroGmId> taps;
};

struct LineupEditorTest : ::testing::Test {
    LineupEditorTest() : LineupEditorTest(kit::LineupEditorPlace{}) {}
    explicit LineupEditorTest(kit::LineupEditorPlace place) {
        player.frames(2);
        s2c::GET_ROLE list;
        list.rolelist.emplace();
        for (int i = 0; i < 6; ++i) {
            s2c::HeroRecord r;
            r.id = 19 + i;
            r.userid = 501 + i;
            r.level = 10;
            r.curexp = 0;
            list.rolelist->push_back(r);
        }
        auto& protocol = the<net::Protocol>();
        protocol.dispatch(list);
        the<connection::CommonManager>().setLoginCompleteState(true);
        the<model::CardRoleManager>().unlockRefresh();
        protocol.dispatch(s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{501, 0}, {502, 4}}});
        auto layer = makeLayer<EditorScreen>(std::move(place));
        screen = layer.get();
        auto& alerts = the<AlertManager>();
        alerts.addLayer(layer, LayerMode::BlockAndGray);  // a popup over the dimmed town
        alerts.show();
        player.waitFor("EditorScreen");
        player.settle();
    }
    QKWidget& cell(int p) { return *player.find("panel_item" + std::to_string(p)); }
    QKWidget& listButton(model::HeroGmId gmId) {
        return *screen->editor.listButton(the<model::CardRoleManager>().getRoleByGmid(gmId)->id);
    }
    engine::Vec2 listCentre() { return centreOf(*player.find("panel_cardregional")); }

    JourneyPlayer player;
    EditorScreen* screen = nullptr;
};

TEST_F(LineupEditorTest, ACellsHeroIsCarriedOnceTheFingerIsThirtyAwayAndOtherwiseStaysATap) {
    const engine::Vec2 first = centreOf(cell(1));
    player.drag(first, first + engine::Vec2{20, -20});  // under 30 both ways: no drag
    EXPECT_TRUE(screen->drops.empty());

    player.drag(first, centreOf(cell(2)));
    ASSERT_EQ(screen->drops.size(), 1u);
    EXPECT_EQ((std::pair(screen->drops[0].from, screen->drops[0].to)), (std::pair(1, 2)));
    EXPECT_EQ(screen->drops[0].hero->gmId, 501);

    player.drag(centreOf(cell(5)), listCentre());
    ASSERT_EQ(screen->drops.size(), 2u);
    EXPECT_EQ((std::pair(screen->drops[1].from, screen->drops[1].to)), (std::pair(5, kit::kLineupList)));

    player.drag(first, first + engine::Vec2{0, 40});  // carried, but dropped on its own cell
    ASSERT_EQ(screen->drops.size(), 3u);
    EXPECT_EQ(screen->drops[2].to, 1);

    // No drop without a target; a plain tap names the hero.
    player.drag(first, {2, 2});
    EXPECT_EQ(screen->drops.size(), 3u);
    player.tapAt(first);
    EXPECT_EQ(screen->taps, (std::vector<model::HeroGmId>{501}));
}

TEST_F(LineupEditorTest, AListTouchGoingLeftCarriesTheHeroAndOneGoingDownScrollsTheList) {
    const engine::Vec2 start = centreOf(listButton(503));
    player.drag(start, start + engine::Vec2{0, -60});
    EXPECT_TRUE(screen->drops.empty());

    player.drag(centreOf(listButton(503)), centreOf(cell(7)));
    ASSERT_EQ(screen->drops.size(), 1u);
    EXPECT_EQ((std::pair(screen->drops[0].from, screen->drops[0].to)), (std::pair(kit::kLineupList, 7)));
    EXPECT_EQ(screen->drops[0].hero->gmId, 503);

    // Going only to the right never starts a drag.
    const engine::Vec2 again = centreOf(listButton(504));
    player.drag(again, again + engine::Vec2{50, 0});
    EXPECT_EQ(screen->drops.size(), 1u);

    // A finger that goes up before it goes left: the list scrolls under it at first, then the hero is carried all
    // the same (it was the list's scroll alone).
    QKWidget* low = &listButton(503);
    for (model::HeroGmId id = 501; id <= 506; ++id)
        if (centreOf(listButton(id)).y < centreOf(*low).y) low = &listButton(id);
    const engine::Vec2 from = centreOf(*low);
    dragAlong(player, {from, from + engine::Vec2{-8, 40}, centreOf(cell(7))});
    ASSERT_EQ(screen->drops.size(), 2u);
    EXPECT_EQ((std::pair(screen->drops[1].from, screen->drops[1].to)), (std::pair(kit::kLineupList, 7)));
}

TEST_F(LineupEditorTest, TheTutorialsPutModeTakesOnlyAListHeroOntoItsCell) {
    screen->editor.setGuideMode(3);
    player.drag(centreOf(cell(1)), centreOf(cell(2)));          // a hero on the line-up cannot be touched
    player.drag(centreOf(listButton(503)), centreOf(cell(7)));  // not the guided cell
    EXPECT_TRUE(screen->drops.empty());
    player.tapAt(centreOf(listButton(503)));
    EXPECT_TRUE(screen->taps.empty());

    player.drag(centreOf(listButton(503)), centreOf(cell(3)));
    ASSERT_EQ(screen->drops.size(), 1u);
    EXPECT_EQ(screen->drops[0].to, 3);
}

/// The mine screens carry a cell's hero at the first move; the rob screen drops only onto the shown hero buttons.
struct LineupEditorOptionsTest : LineupEditorTest {
    LineupEditorOptionsTest()
        : LineupEditorTest(kit::LineupEditorPlace{.dragAtFirstMove = true, .dropOnButtons = true}) {}
};

TEST_F(LineupEditorOptionsTest, ACellsHeroIsCarriedAtOnceAndDropsOnlyOnAShownHero) {
    const engine::Vec2 first = centreOf(cell(1));
    player.drag(first, first + engine::Vec2{4, 0}, 2);  // a few pixels: carried, and put back on its own cell
    ASSERT_EQ(screen->drops.size(), 1u);
    EXPECT_EQ((std::pair(screen->drops[0].from, screen->drops[0].to)), (std::pair(1, 1)));

    player.drag(first, centreOf(cell(3)));  // empty: its button is hidden
    EXPECT_EQ(screen->drops.size(), 1u);
    player.drag(first, centreOf(cell(5)));
    ASSERT_EQ(screen->drops.size(), 2u);
    EXPECT_EQ(screen->drops[1].to, 5);
}

}  // namespace
}  // namespace nf::test

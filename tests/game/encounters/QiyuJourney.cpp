// The encounters as the codex's sources and the examination's get-way links reach them against the stand-in: while
// the server offers no encounter the hub answers with its toast; offered ones make tabs, the hub opening on the last
// offered of the first five when the asked one is not; stone gambling opens from its tab and from the examination.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameLabels.h"
#include "game/data/Texts.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/features/examination/KaojiaoManager.h"
#include "messages/login.h"
#include "support/EncounterSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kLevel = 30;  // every encounter's function is open
constexpr int kOfferedAtEntry[] = {7, 9, 10, 11, 28, 38, 16, 78};

void offer(JourneyPlayer& player, int serverSwitch, bool open = true) {
    player.game().get<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{serverSwitch, open, 0, 0}});
}

std::string text(QKWidget* label) { return dynamic_cast<QKLabel*>(label)->getText(); }
std::string text(JourneyPlayer& player, std::string_view path) { return text(player.find(path)); }

class QiyuJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "wanderer"));
        // The stand-in offers the meals, the sign-in, the certificate, the store and the sacrifice: here nothing is
        // offered at first.
        for (int offered : kOfferedAtEntry) offer(player, offered, false);
    }
    /// A widget of the hub's pane shown.
    QKWidget* pane(std::string_view path) {
        auto* hub = dynamic_cast<encounters::QiyuHomeLayer*>(player.top());
        return hub && hub->currQiyuLayer() ? hub->currQiyuLayer()->findOptional(path) : nullptr;
    }
    void back() {
        player.game().get<AlertManager>().close();
        player.settle();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "wanderer", kLevel); }}};
};

TEST_F(QiyuJourney, TheSourcesToastWhileNoEncounterIsOfferedAndOpenTheHubOnTheLastOfferedOne) {
    player.game().get<codex::IllustrationManager>().showOutputList("5|6|15");
    ASSERT_TRUE(player.waitFor("IllustrationOutPutLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("output_item1.panel_card"));
    player.settle();
    EXPECT_EQ(player.topName(), "IllustrationOutPutLayer");
    EXPECT_TRUE(toastSays(player, data::text("QiyuManager_wuhuodong")));

    offer(player, 28);  // the homestead
    offer(player, 10);  // the escort challenge
    ASSERT_TRUE(player.tap("output_item3.panel_card"));
    ASSERT_TRUE(player.waitFor("QiyuHomeLayer"));
    player.settle();
    auto* hub = dynamic_cast<encounters::QiyuHomeLayer*>(player.top());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->qiyuList(), (std::vector<int>{2, 4, 6})) << "stone gambling is always offered";
    EXPECT_EQ(hub->selectedKind(), 4) << "meals are not offered: the last offered of the first five";
    EXPECT_TRUE(pane("btn_hujia")) << "the escort challenge's own screen";
    EXPECT_FALSE(player.find("qiyuButton_1"));

    ASSERT_TRUE(tapEncounterTab(player, 6));
    player.settle();
    EXPECT_EQ(hub->selectedKind(), 6);
    ASSERT_TRUE(player.tap(*pane("btn_go")));
    ASSERT_TRUE(player.waitFor("GambleMainLayer"));
    player.settle();
    EXPECT_TRUE(player.find("btn_1")->isTouchEnabled()) << "the first level is always open";
    EXPECT_FALSE(player.find("btn_2")->isTouchEnabled());
    EXPECT_EQ(text(player, "txt_bag"), "石袋：0/40");
    back();
    ASSERT_EQ(player.topName(), "QiyuHomeLayer");
    ASSERT_TRUE(tapEncounterTab(player, 2));
    player.settle();
    EXPECT_EQ(hub->selectedKind(), 2);
    EXPECT_TRUE(pane("btn_go")) << "the homestead's tab enters the homestead";
}

TEST_F(QiyuJourney, TheExaminationsGetWayLinksLeadToTheEncountersStoneGamblingAndTravel) {
    auto& exam = player.game().get<examination::KaojiaoManager>();
    exam.goHuoquQianghua(2, 3, {}, 1);  // the escort convoy, not offered
    player.settle();
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_TRUE(toastSays(player, data::text("QiyuManager_wuhuodong")));
    offer(player, 9);
    exam.goHuoquQianghua(2, 3, {}, 1);
    ASSERT_TRUE(player.waitFor("QiyuHomeLayer"));
    player.settle();
    EXPECT_EQ(dynamic_cast<encounters::QiyuHomeLayer*>(player.top())->selectedKind(), 3);
    back();

    exam.goHuoquEquipXiangqian(2, 8, {}, 1);
    ASSERT_TRUE(player.waitFor("GambleMainLayer"));
    back();
    exam.goHuoquJingyao(3, 3, {}, 1);  // no travel mission passed yet
    player.settle();
    EXPECT_NE(player.topName(), "AdventureMissionLayer");
    EXPECT_TRUE(toastSays(player, data::text("youli_openmission_text")));
}

}  // namespace
}  // namespace nf::test

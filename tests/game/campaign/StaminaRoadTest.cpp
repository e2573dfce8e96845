// Short of stamina, the stage popup's sweep and the stamina task go the VIP rules' road to more of it: the stamina
// goods the player holds are offered first, before any purchase.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/OperateSure.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/tasks/TaskManager.h"
#include "messages/bag.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kStage = 1, kStaminaGoods = 30010, kMultipleSweep = 30311;

struct StaminaRoadTest : ::testing::Test {
    StaminaRoadTest() {
        auto& protocol = the<net::Protocol>();
        s2c::MISSION_LIST list;
        list.missionlist = std::vector<s2c::MissionStateRecord>{{kStage, 0, 3, 0, 0}};
        protocol.dispatch(list);
        protocol.dispatch(s2c::UNLOCK_ALL_FUNCTION{std::vector<int>{kMultipleSweep}});
        // Two units of stamina, too few for one fight of the first stage; two stamina goods in the bag.
        protocol.dispatch(s2c::CHALLENGE_TIME{s2c::ChallengeTime{1, 2, 100, 0, 0, 0, 10, 0}});
        s2c::GET_BAG bag;
        bag.ItemInfo = std::vector<s2c::BagItemRecord>{{kStaminaGoods, 2}};
        protocol.dispatch(bag);
    }
    /// The title of the dialog on top, when it is the offer to use goods.
    std::string offer() {
        auto* dialog = dynamic_cast<OperateSure*>(the<AlertManager>().getTopLayer());
        return dialog ? dialog->find<QKLabel>("txt_title")->getText() : "(top: " + player.topName() + ")";
    }

    JourneyPlayer player;
    const std::string goodsOffer =
        data::stringUtils::format(data::text("CommonManager_good_num_desc"), "大还丹", 2).value_or("");
};

TEST_F(StaminaRoadTest, ASweepOfManyAndTheStaminaTaskOfferTheGoodsHeldFirst) {
    the<campaign::MissionManager>().showDetailLayer(kStage);
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_quick3"));
    player.frames(2);
    EXPECT_EQ(offer(), goodsOffer);
    the<AlertManager>().closeAll();
    player.frames(2);

    the<tasks::TaskManager>().CanGoToLayer(tasks::TaskJump{317, 0}, true);
    player.frames(2);
    EXPECT_EQ(offer(), goodsOffer);
}

}  // namespace
}  // namespace nf::test

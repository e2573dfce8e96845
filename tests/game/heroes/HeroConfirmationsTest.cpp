// A refused retirement or rebirth asks the player to confirm and resends the kept request confirmed; a rebirth
// refused for its own reason (3641) only says so.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/CardRoleManager.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

constexpr int kAnyRefusal = 5, kRebirthOwnReason = 3641;

void refuse(std::uint16_t command, int code) { the<net::Protocol>().dispatch(s2c::ERROR_CODE{command, code}); }

/// What the player reads for a refusal: its own text, or the unknown-error text with its code.
std::string refusalText(int code) {
    const std::string& known = data::errorText(code);
    if (!known.empty()) return known;
    return data::stringUtils::format(data::text("ErrorCodeManager_unknowen_error"), code).value_or("");
}

TEST(HeroConfirmations, ARefusedRetirementIsConfirmedAndSentAgainConfirmed) {
    JourneyPlayer player;
    auto& heroes = the<model::CardRoleManager>();
    heroes.roleHermit({7001, 7002}, {{4021, 3}});
    EXPECT_FALSE(heroes.hermit_msg.confirmed);
    refuse(c2s::ROLE_HERMIT::code, kAnyRefusal);
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(heroes.hermit_msg.confirmed);
    EXPECT_EQ(heroes.hermit_msg.heroes, (std::vector<model::HeroGmId>{7001, 7002}));
    player.settle();
    refuse(c2s::ROLE_HERMIT::code, kAnyRefusal);  // the confirmed one refused again is told, not asked again
    player.frames(5);
    EXPECT_NE(player.topName(), "OperateSure");
    EXPECT_TRUE(toastSays(player, refusalText(kAnyRefusal)));
    player.takeFaults();  // a blank start has no connection to send on
}

TEST(HeroConfirmations, ARebirthAsksUnlessRefusedForItsOwnReason) {
    JourneyPlayer player;
    auto& heroes = the<model::CardRoleManager>();
    heroes.roleRebirth(7001);
    refuse(c2s::ROLE_REBIRTH::code, kRebirthOwnReason);
    player.frames(5);
    EXPECT_NE(player.topName(), "OperateSure");
    refuse(c2s::ROLE_REBIRTH::code, kAnyRefusal);
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(heroes.birth_msg);
    EXPECT_EQ(heroes.birth_msg->first, 7001);
    EXPECT_TRUE(heroes.birth_msg->second);
    player.settle();
    refuse(c2s::ROLE_REBIRTH::code, kAnyRefusal);
    player.frames(5);
    EXPECT_NE(player.topName(), "OperateSure");
    EXPECT_TRUE(toastSays(player, refusalText(kAnyRefusal)));
    player.takeFaults();
}

}  // namespace
}  // namespace nf::test

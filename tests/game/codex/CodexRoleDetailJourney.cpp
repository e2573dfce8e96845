// The codex's hero popup against the stand-in: a hero's cell opens its information in the codex's mode, whose detail
// button opens the popup on a level-1 copy with its attributes, skills and grey bonds; a skill opens its information
// and the drop sources their list.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/HeroRowTables.h"
#include "game/data/RoleTable.h"
#include "game/features/codex/IllustrationLayer.h"
#include "game/features/codex/IllustrationRoleDetailLayer.h"
#include "game/model/CardRole.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::codex_role_detail_journey {
namespace {

using codex::IllustrationRoleDetailLayer;

TEST(CodexRoleDetailJourney, AHerosCellLeadsToItsPopupOnALevelOneCopy) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "reader"));
    ASSERT_TRUE(player.tap("btn_tujian"));
    ASSERT_TRUE(player.waitFor("IllustrationLayer"));
    player.wait(1);
    player.settle();

    // The first hero cell drawn on the page, whichever it is.
    int templateId = 0;
    for (const auto& row : data::RoleData()) {
        QKWidget* cell = player.find("codex_" + std::to_string(row.id) + ".btn_pingzhianniu");
        if (cell && !player.whyNotTappable(*cell)) {
            templateId = row.id;
            ASSERT_TRUE(player.tap(*cell));
            break;
        }
    }
    ASSERT_NE(templateId, 0) << "a hero cell is drawn";
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_side1"));
    ASSERT_TRUE(player.waitFor("IllustrationRoleDetailLayer"));
    player.settle();

    auto* popup = dynamic_cast<IllustrationRoleDetailLayer*>(player.top());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->copy());
    EXPECT_EQ(popup->copy()->level, 1);
    EXPECT_GT(popup->copy()->getTotalAttribute(1), 0) << "the copy's totals are computed as the hero model's are";
    const auto* power = dynamic_cast<QKLabel*>(player.find("txt_power"));
    ASSERT_TRUE(power);
    EXPECT_EQ(power->getText(), std::to_string(popup->copy()->power));
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("img_qixue.txt_base"))->getText(), "");
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(player.find("img_star_light_" + std::to_string(k))->isVisible());
    // Every bond of a copy is grey, its title in the grey and the lit entry alike.
    const auto fates = data::RoleFateData().getRoleFateById(templateId);
    if (!fates.empty()) {
        EXPECT_TRUE(player.find("panel_huiseyuanfen.img_huisedian1")->isVisible());
        EXPECT_FALSE(player.find("panel_dianliangyuanfen.img_huisedian1")->isVisible());
    }

    ASSERT_TRUE(popup->skillSlots()[0]) << "every hero has its first skill";
    ASSERT_TRUE(player.tap("btn_jinengkuang1"));
    ASSERT_TRUE(player.waitFor("SkillDetailLayer"));
    player.game().get<AlertManager>().close();
    player.settle();
    ASSERT_EQ(player.topName(), "IllustrationRoleDetailLayer");
    if (player.find("btn_huodetujin")->isVisible()) {
        ASSERT_TRUE(player.tap("btn_huodetujin"));
        ASSERT_TRUE(player.waitFor("IllustrationOutPutLayer"));
    }
}

}  // namespace
}  // namespace nf::test::codex_role_detail_journey

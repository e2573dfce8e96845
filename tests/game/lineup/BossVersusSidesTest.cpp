// A boss's side of a versus screen (the guild boss, the world boss, the grid trial's guards, the public enemy): each
// cell shows the man who stands there, in his own face and quality, and a tap opens his own tip, not that of the
// hero he fights as.
#include "game/features/lineup/BossVersusSides.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../common/KitFixture.h"
#include "game/common/ItemTipLayer.h"
#include "game/data/EventTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/TrialTables.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

struct BossVersusSidesTest : KitFixture {
    BossVersusSidesTest() { run(); }
};

// The rows of four tables go into one list, each with a label such as "guard 3" that names the
// failing row in the trace, so a single loop holds them all to the same rules.
TEST_F(BossVersusSidesTest, EachCellShowsItsOwnManAndHisTip) {
    std::vector<std::pair<std::string, std::string>> formations;
    for (const auto& row : guild_boss::GuildBossData())
        formations.emplace_back("guild boss " + std::to_string(row.id), row.formation);
    for (const auto& row : data::BossBattleData())
        formations.emplace_back("world boss " + std::to_string(row.id), row.formation);
    for (const auto& row : data::RushNpcData())
        formations.emplace_back("guard " + std::to_string(row.id), row.formation);
    for (const auto& row : data::WuLinEnemyData())
        formations.emplace_back("public enemy " + std::to_string(row.id), row.formation);

    // One screen serves all the formations, drawn over one another. A cell that the last formation
    // filled and this one leaves empty must therefore be hidden again, which the visibility check
    // below would catch.
    auto screen = makeLayer<BaseLayer>(std::string("guild_boss/YanWuArmyVSLayer"));
    alerts->addLayer(screen);
    alerts->show();
    frame();
    const std::string side = "panel_buzhen1";
    int men = 0, otherThanTheirHero = 0;
    for (const auto& [name, formation] : formations) {
        const auto npcs = lineup::formationNpcs(formation);
        lineup::drawNpcFormation(*screen, side, npcs, [](int) { return lineup::NpcBlood{}; });
        for (int p = 1; p <= 9; ++p) {
            // Cells count from 1 and the list from 0, so cell 4 reads npcs[3]. Past the list's end
            // the id is taken as 0, and an id of 0 or one without a row gives no man: the button
            // must then be hidden.
            const int id = p <= int(npcs.size()) ? npcs[std::size_t(p - 1)] : 0;
            const data::NPCRow* npc = id > 0 ? data::NPCData().objectByID(id) : nullptr;
            auto* button = screen->find<QKButton>(side + ".btn_icon" + std::to_string(p));
            SCOPED_TRACE(name + " cell " + std::to_string(p));
            ASSERT_EQ(button->isVisible(), npc != nullptr);
            if (!npc) continue;
            EXPECT_EQ(screen->find<QKImage>(side + ".btn_icon" + std::to_string(p) + ".img_touxiang")->getTexture(),
                      npc->getHeadPath())
                << npc->name;
            EXPECT_EQ(button->getTextureNormal(), data::GetColorRoadIconByQualitySmall(npc->quality));
            tap(*button);
            auto* tip = dynamic_cast<ItemTipLayer*>(alerts->getTopLayer());
            ASSERT_TRUE(tip);
            EXPECT_EQ(tip->find<QKLabel>("nameLabel")->getText(), npc->name);
            EXPECT_EQ(tip->find<QKImage>("itemIcon")->getTexture(), npc->getIconPath());
            const data::RoleRow* hero = data::RoleData().objectByID(npc->role_id);
            // Counted only when the hero's row exists and its picture differs, so the equality at
            // the end fails for a man who has no hero row as well as for one who wears his hero's
            // face.
            if (hero && hero->image != npc->image) ++otherThanTheirHero;
            ++men;
            // The tip has to go before the next cell is tapped, because that cell takes whatever
            // layer is on top for its own tip.
            alerts->closeGivenOrTop(tip);
            frame();
        }
    }
    // Without this floor, empty tables or formations would let the loop pass with nothing checked.
    EXPECT_GT(men, 60) << "every boss's men were met";
    EXPECT_EQ(otherThanTheirHero, men) << "no man wears the face of the hero he fights as";
}

}  // namespace
}  // namespace nf::test

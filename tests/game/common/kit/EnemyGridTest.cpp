// The enemy line-up of a stage's popup: a tap on a man opens his tip in the name and face that his cell shows, for
// every man of every stage, tower floor, side stage and cave floor, not the hero whose fighter he is.
#include "game/common/kit/EnemyGrid.h"

#include <gtest/gtest.h>

#include <set>

#include "../KitFixture.h"
#include "game/common/ItemTipLayer.h"
#include "game/data/FightModeTables.h"
#include "game/data/GuildTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StageTables.h"
#include "game/data/TowerTables.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

struct EnemyGridTest : KitFixture {
    EnemyGridTest() { run(); }
};

TEST_F(EnemyGridTest, EachMansTipShowsTheManHisCellShows) {
    // The set drops repeats, so a line-up shared by several stages or floors is tapped through
    // once. Stages contribute two line-ups each, the regular one and the one in npc_first.
    std::set<std::string> lineups;
    for (const data::StageRow& row : data::StageData()) lineups.insert({row.npc, row.npc_first});
    for (const auto& row : data::ClimbConfigure()) lineups.insert(row.npc);
    for (const auto& row : data::MoHeYaConfigure()) lineups.insert(row.npc);
    for (const auto& row : data::NorthCaveNpcData()) lineups.insert(row.formation);
    for (const auto& row : data::GuildZoneCheckPointData()) lineups.insert(row.formations);

    auto popup = makeLayer<BaseLayer>(std::string("campaign/MissionDetail"));
    alerts->addLayer(popup);
    alerts->show();
    frame();
    // One grid serves every line-up, so a cell still bound to the man shown before would fail the
    // checks below.
    kit::EnemyGrid grid(*popup);
    int men = 0, otherThanTheirHero = 0;
    for (const std::string& lineup : lineups) {
        grid.show(lineup);
        const auto npcs = data::NPCData().GetNPCListByIds(lineup);
        // Men beyond the grid's cells have no button to tap. Buttons count from 1, so index 0 is
        // btn_icon1, and an empty entry is skipped without shifting the men after it.
        for (std::size_t i = 0; i < npcs.size() && i < kit::EnemyGrid::kCells; ++i) {
            const data::NPCRow* npc = npcs[i];
            if (!npc) continue;
            SCOPED_TRACE(lineup + " cell " + std::to_string(i + 1) + " " + npc->name);
            tap(*popup->find<QKButton>("btn_icon" + std::to_string(i + 1)));
            auto* tip = dynamic_cast<ItemTipLayer*>(alerts->getTopLayer());
            // Stops the test here, since the lines below dereference the tip.
            ASSERT_TRUE(tip);
            EXPECT_EQ(tip->find<QKLabel>("nameLabel")->getText(), npc->name);
            EXPECT_EQ(tip->find<QKImage>("itemIcon")->getTexture(), npc->getIconPath());
            EXPECT_EQ(tip->find<QKImage>("itemImg")->getTexture(), data::GetColorIconByQuality(npc->quality));
            EXPECT_EQ(tip->find<QKLabel>("descLabel")->getText(), "") << "his row carries no words of his own";
            // The hero is looked up only to count the men whose name differs from his. For those,
            // a tip filled from the hero's row would fail the name check above.
            const data::RoleRow* hero = data::RoleData().objectByID(npc->role_id);
            if (hero && hero->name != npc->name) ++otherThanTheirHero;
            ++men;
            // The tip has to be gone, and a frame run, before the next tap can reach the popup's
            // buttons.
            alerts->closeGivenOrTop(tip);
            frame();
        }
    }
    // Without a floor on both counts the loop could pass having compared nothing, or only men who
    // share their hero's name. A man is counted once for each line-up he stands in.
    EXPECT_GT(men, 600) << "the stages' men were all met";
    EXPECT_GT(otherThanTheirHero, 600) << "most men are not named as the hero whose fighter they are";
}

}  // namespace
}  // namespace nf::test

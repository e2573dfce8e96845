/*
 * Shows the guild ranking as a two-column list of a fixed number of cells. The layout's two sample
 * cells give the template and the column gap, then each cell looks up its own place in the
 * manager's boom list as it is filled. Nothing is requested here, so the screen shows what the
 * manager already holds.
 */
#include "game/features/guild_wars/FactionFightList.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FactionFightList> factionFightListRegistration{std::string(kRankingPath)};

}  // namespace

FactionFightList::FactionFightList() : BaseLayer(std::string(kLayout)) {
    setClassName("FactionFightList");
    setLayerName(std::string(kRankingPath));
}

void FactionFightList::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* left = find("bg_1");
    // The gap is the space between the columns: with x at 20 and 340 and a width of 300 it is 20.
    // It has to be read before the second cell is removed.
    auto* right = find("bg_2");
    // Both columns are copies of the first cell, the second standing where the layout puts its own.
    const float gap = right->getPosition().x - left->getPosition().x - left->getSize().width;
    right->removeFromParent();
    rows_ = kit::RowList(*find("panel_paiming"), *left, [this](QKWidget& cell, int item) { fillCell(cell, item); },
                         {.perRow = 2, .itemGap = gap});
}

void FactionFightList::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    dataReady();
}

// The count ignores the ranking's length; places without a guild remain as blank cells.
void FactionFightList::dataReady() { rows_.setCount(2 * kRows); }

void FactionFightList::fillCell(QKWidget& cell, int item) {
    // Hiding everything first keeps a cell past the ranking's end blank, also when it showed a
    // guild before.
    for (auto name : {"txt_name", "txt2", "img_shunxu", "txt_shunxu"}) inside(cell, name)->setVisible(false);
    const int place = placeOf(item);
    const auto& ranking = the<FactionFightManager>().getGuildBoomList();
    if (place > int(ranking.size())) return;
    // Places count from 1, so place 1 reads index 0.
    const GuildBoomEntry& row = ranking[std::size_t(place - 1)];
    showPlace(inside(cell, "img_shunxu"), inside(cell, "txt_shunxu"), place);
    inside(cell, "txt_name")->setVisible(true);
    setText(inside(cell, "txt_name"), row.guildName);
    inside(cell, "txt2")->setVisible(true);
    setText(inside(cell, "txt2"), std::to_string(row.guildBoom));
}

}  // namespace nf::guild_wars

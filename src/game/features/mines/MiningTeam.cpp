/*
 * Fills a read-only view of one defence team. The mine index is turned into a fight type at
 * construction, and that type then selects the heroes, assists, power and formation icon from the
 * managers. The layout is filled once in initUI, while the formation icon is added in onShow.
 */
#include "game/features/mines/MiningTeam.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

ScreenRegistration<MiningTeam> miningTeamRegistration{std::string(kMiningTeamPath)};

// The friend's slot comes directly after the player's own assist slots, so it moves along if their
// number changes.
constexpr int kTeamCells = 9, kAssists = assist::AssistFightManager::kSlots, kFriendSlot = kAssists + 1;

int teamDefenceType(int mineIndex) {
    // Mine 2 gives the enum value one above the first mine's defence type, and any other index
    // gives the first mine's. This relies on the two enum values being neighbours.
    return (mineIndex == 2 ? 2 : 1) - 1 + int(data::EnumFightStrategyType::StrategyType_MINE1_DEF);
}

/// A shown assist slot: the quality's frame and the head.
void showAssist(BaseLayer& screen, int slot, const std::string& head, int quality) {
    const std::string name = "rolebg" + std::to_string(slot);
    auto* frame = screen.find<QKButton>(name);
    frame->setVisible(true);
    frame->setTextureNormal(data::GetColorRoadIconByQuality(quality));
    screen.find<QKImage>(name + ".img_role")->setTexture(head);
}

}  // namespace

// The pending index is read once, here, so the manager must have it set before the screen is
// created; a later change does not reach an open screen.
MiningTeam::MiningTeam() : MiningTeam(the<MiningManager>().getPendingMineIndex()) {}

MiningTeam::MiningTeam(int mineIndex) : BaseLayer(std::string(kLayout)), fightType_(teamDefenceType(mineIndex)) {
    setClassName("MiningTeam");
    setLayerName(std::string(kMiningTeamPath));
}

void MiningTeam::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& assists = the<assist::AssistFightManager>();
    // Slots count from 1 in the layout and from 0 in the grid list, so slot 1 reads entry 0. The
    // lock shows where the entry is not set.
    for (int s = 1; s <= kAssists; ++s)
        find("icon_suo" + std::to_string(s))->setVisible(!assists.getGridList()[std::size_t(s - 1)]);
    find("btn_fazhen")->setVisible(false);

    auto& store = the<lineup::ZhengbaManager>();
    for (int p = 1; p <= kTeamCells; ++p) {
        const std::string cell = "btn_icon" + std::to_string(p);
        auto* button = find<QKButton>(cell);
        const auto hero = store.getRoleByIndex(fightType_, p);
        button->setVisible(hero != nullptr);
        // An empty cell has its button hidden above and is skipped, since there is no hero to read
        // a head or quality from.
        if (!hero) continue;
        auto* head = find<QKImage>(cell + ".img_touxiang");
        head->setTexture(hero->getHeadPath());
        find<QKImage>(cell + ".img_zhiye")->setTexture("ui_new/fight/zhiye_" + hero->outline + ".png");
        button->setTextureNormal(data::GetColorRoadIconByQuality(hero->GetQuality()));
        kit::addLianTiEffect(*head, hero->getMaxLianTiQua(), true);
    }

    // All assist frames start hidden, the friend's included, and showAssist reveals those with a
    // hero. Slots without one need no further handling below.
    for (int s = 1; s <= kFriendSlot; ++s) find("rolebg" + std::to_string(s))->setVisible(false);
    // The list may be missing or shorter than the number of slots, so both are checked before an
    // id is read; an id that finds no hero leaves its slot hidden.
    if (const auto* ids = assists.getAssistRoleList(fightType_))
        for (int s = 1; s <= kAssists && s <= int(ids->size()); ++s)
            if (const auto hero = the<model::CardRoleManager>().getRoleByGmid((*ids)[std::size_t(s - 1)]))
                showAssist(*this, s, hero->getHeadPath(), hero->GetQuality());
    // The friend's hero is looked up by role id in the static role table, not among the player's
    // own heroes, so its head and quality are the table's.
    if (const auto* lent = data::RoleData().objectByID(assists.getFriendIconInfo().friendRoleId))
        showAssist(*this, kFriendSlot, lent->getHeadPath(), lent->quality);
    find<QKLabel>("txt_zhanlizhi_word")->setText(std::to_string(store.getPower(fightType_)));
}

void MiningTeam::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void MiningTeam::onShow() {
    BaseLayer::onShow();
    kit::addZhenFaIconForArmy(*find("panel_buzhen"), fightType_, false);
}

}  // namespace nf::mines

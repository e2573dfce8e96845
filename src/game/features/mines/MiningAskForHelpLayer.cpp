/*
 * Lists friends or guild members who can be asked to guard one of the player's mines. Both sources
 * are turned into the same candidate records, so one filter, one sort and one row drawing serve
 * both tabs. The friends tab is drawn at once from what the managers hold, while the guard list is
 * requested; its arrival rebuilds the open tab, since the players to leave out may have changed. A
 * row's button sends the request, and the result event closes the layer.
 */
#include "game/features/mines/MiningAskForHelpLayer.h"

#include <algorithm>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

ScreenRegistration<MiningAskForHelpLayer> miningAskForHelpLayerRegistration{std::string(kAskForHelpPath)};

constexpr float kRowHeight = 137, kRowWidth = 718;

struct TabLook {
    std::string_view widget, selected, normal;
};
// Indexed by tab number less one, so the entries must stay in the order kFriends, kGuild.
constexpr TabLook kTabs[] = {{"btn_friends", "ui_new/friend/tab1.png", "ui_new/friend/tab1b.png"},
                             {"btn_add", "ui_new/faction/tab_bpcy.png", "ui_new/faction/tab_bpcy2.png"}};

// A record without a mine power counts 0 (and is not listed); the records themselves are left as they are.
std::vector<GuardCandidate> friendsOfPlayer() {
    std::vector<GuardCandidate> out;
    for (const auto& entry : the<friends::FriendManager>().getFriendInfoList()) {
        const auto& i = entry.info;
        out.push_back({i.playerId, i.name, i.level, i.vip, i.icon, i.headPicFrame, i.minePower.value_or(0)});
    }
    return out;
}

std::vector<GuardCandidate> guildMembers() {
    std::vector<GuardCandidate> out;
    for (const auto& m : the<guild::FactionManager>().getMemberInfo())
        out.push_back({m.playerId, m.name, m.level, m.vip, m.icon, m.headPicFrame, m.minePower.value_or(0)});
    return out;
}

}  // namespace

std::vector<GuardCandidate> guardCandidates(std::vector<GuardCandidate> players, std::int64_t self,
                                            const std::vector<std::int64_t>& excluded) {
    // For self 7 and excluded 9, the players 7, 8 without power, 9 and 10 with power 500 leave
    // only 10. The vector is the function's own copy, so the caller's list keeps its entries.
    std::erase_if(players, [&](const GuardCandidate& p) {
        return p.playerId == self || p.minePower <= 0 || std::ranges::find(excluded, p.playerId) != excluded.end();
    });
    // Strongest first, with equal powers left in their source order: 300, 500, 300 becomes 500,
    // then the two 300s as they came.
    std::stable_sort(players.begin(), players.end(),
                     [](const GuardCandidate& a, const GuardCandidate& b) { return a.minePower > b.minePower; });
    return players;
}

MiningAskForHelpLayer::MiningAskForHelpLayer() : MiningAskForHelpLayer(the<MiningManager>().getPendingMineIndex()) {}

MiningAskForHelpLayer::MiningAskForHelpLayer(int mineIndex)
    : BaseLayer(std::string(kLayout)), mineIndex_(mineIndex == 2 ? 2 : 1) {
    setClassName("MiningAskForHelpLayer");
    setLayerName(std::string(kAskForHelpPath));
}

void MiningAskForHelpLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The row list must exist before selectTab, which ends by setting its count and scrolling it.
    rows_ =
        kit::RowList(*find("Panel_List"), *find("Panel_FriendCell"), [this](QKWidget& row, int i) { fillRow(row, i); });
    // Draws only if tab_ starts at a value other than kFriends, because selectTab ignores the tab
    // already chosen.
    selectTab(kFriends);
    find("txt_sl")->setVisible(false);
    the<MiningManager>().requestGuardPlayer();
}

void MiningAskForHelpLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_friends", [this] { selectTab(kFriends); });
    onClick("btn_add", [this] { selectTab(kGuild); });
    // Rebuilds directly instead of through selectTab, which would return early for the open tab.
    listen(MiningManager::EVENT_GUARD_REPLAY_LIST_RESULT, [this] {
        buildList();
        drawList();
    });
    listen(MiningManager::EVENT_ASK_FOR_HELP_RESULT, [this] { the<AlertManager>().closeLayer(*this); });
}

void MiningAskForHelpLayer::removeEvents() { BaseLayer::removeEvents(); }

void MiningAskForHelpLayer::selectTab(int tab) {
    // Choosing the open tab again would only rebuild the list and could repeat its toast; a number
    // outside the two tabs is dropped before it can index kTabs.
    if (tab == tab_ || (tab != kFriends && tab != kGuild)) return;
    tab_ = tab;
    for (int t = kFriends; t <= kGuild; ++t) {
        const TabLook& look = kTabs[t - 1];
        find<QKButton>(look.widget)->setTextureNormal(std::string(t == tab_ ? look.selected : look.normal));
    }
    buildList();
    drawList();
}

void MiningAskForHelpLayer::buildList() {
    auto& mining = the<MiningManager>();
    // Both of the manager's lists are joined into one; a player in both does no harm, as the
    // vector is only searched.
    std::vector<std::int64_t> excluded;
    for (const auto id : mining.getMyProtectPlayer()) excluded.push_back(id);
    for (const auto id : mining.getGuardPlayerList()) excluded.push_back(id);
    listed_ = guardCandidates(tab_ == kFriends ? friendsOfPlayer() : guildMembers(),
                              the<model::MainPlayer>().getPlayerId(), excluded);
    if (listed_.empty()) toastMessage(data::text("Mining_No_Lineup"));
}

void MiningAskForHelpLayer::drawList() {
    kit::setLabelText(find("txt_shangxian"), data::text("Mining_UI2"));
    kit::setLabelText(find("txt_hysl"),
                      data::stringUtils::format(data::text("Mining_UI1"), listed_.size()).value_or(""));
    // The count is set before scrolling, so the jump to the first row applies to the new list and
    // not to a longer one shown before.
    rows_.setCount(int(listed_.size()));
    rows_.scrollToIndex(0);
}

void MiningAskForHelpLayer::fillRow(QKWidget& row, int index) {
    // Rows count from 0, so with three players listed an index of 3 is ignored.
    if (index < 0 || index >= int(listed_.size())) return;
    const GuardCandidate& p = listed_[std::size_t(index)];
    const auto part = [&row](std::string_view name) {
        return dynamic_cast<QKWidget*>(Director::getChildByName(&row, name));
    };
    if (auto* icon = part("Img_icon")) {
        // A row may have shown another player before the list was rebuilt, so the old head is
        // taken off first.
        icon->removeAllChildren();
        auto head = kit::PlayerHead::create({.icon = kit::PlayerHead::heroHead(p.icon), .frameId = p.headPicFrame});
        icon->addChild(head);
        kit::addInfoListen(*icon, true, 1, p.playerId);
    }
    kit::setLabelText(part("txt_level"), std::to_string(p.level));
    kit::setLabelText(part("txt_name"), p.name);
    if (auto* vip = part("txt_vip")) kit::showVipMark(*vip, nullptr, p.vip, 1);
    kit::setLabelText(part("txt_zdl"), data::stringUtils::format(data::text("common_CE"), p.minePower).value_or(""));
    if (auto* send = part("Btn_send")) {
        // The id and the mine are copied into the handler because p refers into listed_, which the
        // next buildList replaces while the button may still be on screen.
        const auto id = p.playerId;
        const int mine = mineIndex_;
        onClick(*send, [id, mine] { the<MiningManager>().reauestGuardMine(id, mine); });
    }
}

}  // namespace nf::mines

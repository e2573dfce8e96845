/*
 * Holds the contest's container screen, its end pane and several popups. The container turns the
 * contest's stage into one pane, builds that pane when it is first needed and keeps it for later
 * switches. The end pane and the champion list ask for their data when their events are registered
 * and draw it when the answering message arrives. Team creation and betting check the player's
 * means before they send a request. All of them reach the contest's state through contest(), while
 * the bet and report popups also take their table keys, feed and texts from a constructor.
 */
#include "game/features/tournaments/KingWarScreens.h"

#include <algorithm>
#include <cstdio>

#include "engine/Armature.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/login/SaveManager.h"
#include "game/features/tournaments/TournamentFigures.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::tournaments {

namespace {
ScreenRegistration<KingWarMainLayer> kingWarMainLayerRegistration{std::string(KingWarMainLayer::kPath)};
ScreenRegistration<KingWarCrossArenaResult> kingWarCrossArenaResultRegistration{
    std::string(KingWarCrossArenaResult::kPath)};
ScreenRegistration<KingWarCrossArenaList> kingWarCrossArenaListRegistration{std::string(KingWarCrossArenaList::kPath)};
ScreenRegistration<KingWarCreateTeamLayer> kingWarCreateTeamLayerRegistration{
    std::string(KingWarCreateTeamLayer::kPath)};
ScreenRegistration<KingWarBetsLayer> kingWarBetsLayerRegistration{std::string(KingWarBetsLayer::kPath)};
ScreenRegistration<KingWarBattlefieldLayer> kingWarBattlefieldLayerRegistration{
    std::string(KingWarBattlefieldLayer::kPath)};

constexpr Vec2 kFigureAt{110, 50};
/// The feed's words in the theme's ink, unless a report gives its own colour.
constexpr std::array<int, 3> kInk{74, 50, 38};

// A missing save manager and an unknown server id both give an empty name, so callers need no
// check.
std::string serverName(int serverId) {
    auto* save = Game::current().find<login::SaveManager>();
    const auto* server = save ? save->getServerInfo(serverId) : nullptr;
    return server ? server->name : "";
}

}  // namespace

// --- the container -----------------------------------------------------------------------------------------------

KingWarMainLayer::KingWarMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("KingWarMainLayer");
    setLayerName(std::string(kPath));
}

// Gives the index used for both kPanes and panes_. Betting, final and result share pane 2, so
// moving between them keeps the same pane object. A state not listed has no pane, and the caller
// then shows the container's own bar.
std::optional<int> KingWarMainLayer::paneOf(int state) {
    switch (state) {
        case KingOfWarManager::ActivityState_SignUp:
            return 0;
        case KingOfWarManager::ActivityState_Score:
            return 1;
        case KingOfWarManager::ActivityState_Betting:
        case KingOfWarManager::ActivityState_Final:
        case KingOfWarManager::ActivityState_Result:
            return 2;
        case KingOfWarManager::ActivityState_End:
            return 3;
        default:
            return std::nullopt;
    }
}

void KingWarMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    // The container's own bar shows only while no pane does (no contest, or a stage without a pane).
    addTopBar(data::ModuleType::KFKingWar, {data::HeadResType::SYCEE});
    switchLayer();
}

void KingWarMainLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    // A change of stage arrives as a message; switchLayer then reads the new state from the
    // manager itself.
    listen(KingOfWarManager::NeedSwitchLayerMsg, [this] { switchLayer(); });
}

void KingWarMainLayer::removeEvents() {
    // All slots are visited, not just the current one; a slot stays null until its pane is first
    // needed.
    for (auto& pane : panes_)
        if (pane) pane->removeEvents();
    TopBarScreen::removeEvents();
    registered_ = false;
}

void KingWarMainLayer::onShow() {
    TopBarScreen::onShow();
    if (auto* pane = currentPane()) pane->onShow();
}

void KingWarMainLayer::dispose() {
    for (auto& pane : panes_)
        if (pane) {
            // A pane is disposed while it still hangs in the widget tree, then detached, and its
            // pointer is released last. The container's own dispose follows once no pane is left
            // in it.
            pane->dispose();
            pane->removeFromParent();
            pane.reset();
        }
    TopBarScreen::dispose();
}

KingWarPane* KingWarMainLayer::currentPane() const {
    // switchLayer sets current_ after the slot is filled, so a set index refers to a pane that
    // exists.
    return current_ ? panes_[static_cast<std::size_t>(*current_)].get() : nullptr;
}

// The end pane and the score pane add a top bar of their own, so the container's bar has to go
// while a pane is up, or two would lie over each other.
void KingWarMainLayer::showBar(bool on) {
    if (auto* head = find("panel_head")) head->setVisible(on);
}

void KingWarMainLayer::switchLayer() {
    auto& alerts = the<AlertManager>();
    // Other layers are closed just when the layer known under this path is this very object;
    // otherwise the stack is left as it is.
    if (alerts.getLayerByName(kPath) == this) alerts.closeAllBeforLayer(*this);
    auto& manager = contest();
    const int state = manager.getActivityState();
    if (auto* pane = currentPane()) {
        // The old pane stops listening before it is hidden, so it no longer reacts to messages
        // meant for the pane on screen. This must come before current_ is reset, since
        // currentPane() relies on it.
        pane->removeEvents();
        pane->setVisible(false);
    }
    // A stage without a pane leaves none current: the hidden one is neither shown again nor asked to redraw.
    current_.reset();
    manager.sendrequestBetRate();
    const auto entry = paneOf(state);
    if (!entry) return showBar(true);
    const std::string_view path = kPanes[static_cast<std::size_t>(*entry)];
    auto& slot = panes_[static_cast<std::size_t>(*entry)];
    if (!slot) {
        // The cast gives null if nothing was built or the screen is not a KingWarPane. The
        // container then falls back to its own bar with no current pane, and the slot stays empty,
        // so the next switch tries again.
        slot = std::dynamic_pointer_cast<KingWarPane>(buildScreen(path));
        if (!slot) return showBar(true);
        ++built_;
        ui()->addChild(slot);
    }
    showBar(false);
    // A kept pane had its events removed when it was left, so they are registered again on each
    // switch, also when the stage changes within the same pane. The drawing calls come last, when
    // the pane is visible and current.
    slot->registerEvents();
    slot->setVisible(true);
    current_ = entry;
    // The sign-up pane has two forms: 1 for a player with a team, 0 for one without.
    if (state == KingOfWarManager::ActivityState_SignUp) slot->setLayerType(manager.checkIsInTeam() ? 1 : 0);
    // The score pane and the pane for betting, final and result take their data again on each
    // switch, because a kept pane still holds what it showed last time.
    if (*entry == 1 || *entry == 2) slot->setDataAgain();
    slot->onShow();
}

// --- the end pane ------------------------------------------------------------------------------------------------

KingWarCrossArenaResult::KingWarCrossArenaResult() : KingWarPane(std::string(kLayout)) {
    setClassName("KingWarCrossArenaResult");
    setLayerName(std::string(kPath));
    // The starting value for the comparison in onShow: a team that exists already when the pane is
    // built does not open its layer.
    lastTeamState_ = contest().checkIsInTeam();
}

void KingWarCrossArenaResult::initUI(const WidgetPtr& ui) {
    KingWarPane::initUI(ui);
    addTopBar(data::ModuleType::KFKingWar, {data::HeadResType::SYCEE});
    kit::setLabelText(find("panel_paim.txt_tips"), data::text("KingWarFightEndTips"));
    for (int i = 1; i <= 3; ++i)
        find("panel_role.panel_sz.panel_role" + std::to_string(i) + ".img_role")->setVisible(false);
    find("panel_kaiqi")->setVisible(false);
}

void KingWarCrossArenaResult::registerEvents() {
    if (registered_) return;
    registered_ = true;
    KingWarPane::registerEvents();
    contest().requestContestHistory();
    onClick("btn_ljlz", [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(KingWarCrossArenaList::kPath);
        alerts.show();
    });
    // The tap just sends the request. The details open from the UpdateFinalFightMsg listener
    // below, once the answer is there.
    onClick("btn_zhanbao", [] { contest().requestFinalFightInfo(); });
    onClick("btn_award", [] { contest().openRewardLayer(); });
    // Two buttons whose names differ in one letter's case: btn_myteam opens the existing team,
    // btn_myTeam opens the creation popup. onShow and drawChampion show one and hide the other,
    // depending on whether the player has a team.
    onClick("btn_myteam", [] { contest().openMyTeamLayer(); });
    onClick("btn_myTeam", [] { KingWarCreateTeamLayer::open(); });
    listen(KingOfWarManager::UpdateLastHistoryMsg, [this] { drawChampion(); });
    listen(KingOfWarManager::UpdateTeamInfoMsg, [this] { onShow(); });
    listen(KingOfWarManager::UpdateFinalFightMsg, [] { contest().openFinalFightDetailLayer(); });
}

void KingWarCrossArenaResult::removeEvents() {
    KingWarPane::removeEvents();
    // The figures go when the pane is left. They come back when registerEvents asks for the
    // history again and its answer runs drawChampion.
    releaseFigures();
    registered_ = false;
}

void KingWarCrossArenaResult::onShow() {
    KingWarPane::onShow();
    const bool inTeam = contest().checkIsInTeam();
    // A team made from here shows itself once.
    if (!lastTeamState_ && inTeam) contest().openMyTeamLayer();
    lastTeamState_ = inTeam;
    find("btn_myteam")->setVisible(inTeam);
    find("btn_myTeam")->setVisible(!inTeam);
}

void KingWarCrossArenaResult::dispose() {
    releaseFigures();
    KingWarPane::dispose();
}

// Called from removeEvents, dispose and drawChampion, so it must cope with being run twice and
// with the game object or the slots being gone. The holders leave the widget tree first, and the
// cached animations they used are dropped after that.
void KingWarCrossArenaResult::releaseFigures() {
    auto* cache = Game::exists() ? Game::current().find<fight::GameResourceManager>() : nullptr;
    for (int i = 1; i <= 3; ++i)
        if (auto* slot = find("panel_role.panel_sz.panel_role" + std::to_string(i)))
            if (auto* holder = slot->getChildByName("figure")) holder->removeFromParent();
    if (cache)
        for (const int id : figures_) cache->deleRoleAniById(id);
    figures_.clear();
}

void KingWarCrossArenaResult::drawChampion() {
    const auto& info = contest().getLastHistoryInfo();
    // Without a history or a champion in it, the pane keeps what it shows.
    if (!info || !info->leizhu) return;
    const auto& team = *info->leizhu;
    kit::setLabelText(find("txt_teamname"), team.name);
    kit::setLabelText(find("txt_fwqname"), serverName(team.serverId));
    // Each answer draws anew, so the figures of the previous one are taken out first; otherwise a
    // second answer would stack figures in the same slots.
    releaseFigures();
    // The layout has three slots, so members after the third are not drawn. Member 0 goes to
    // panel_role1.
    for (std::size_t i = 0; i < team.member.size() && i < 3; ++i) {
        const auto& m = team.member[i];
        auto* slot = find("panel_role.panel_sz.panel_role" + std::to_string(i + 1));
        kit::setLabelText(kit::part(*slot, "txt_roleName"), m.name);
        kit::setLabelText(kit::part(*slot, "txt_name"),
                          data::stringUtils::format(data::text("KingWarSendRedPack"), m.redPacket).value_or(""));
        auto figure = championFigure(m.roleId);
        // The id is noted before the null check, so releaseFigures also drops the cache entry of a
        // role whose figure could not be made.
        figures_.push_back(m.roleId);
        if (!figure) continue;
        auto holder = QKPanel::create();
        // releaseFigures looks the holder up by this name; the two must stay the same.
        holder->setName("figure");
        holder->setPosition(kFigureAt);
        holder->addChild(figure);
        slot->addChild(holder);
    }
    // A time of zero or less means that no date is known, and a general text is shown. Otherwise
    // the milliseconds are turned into seconds for the date, of which month and day are displayed.
    if (info->lastTime <= 0) {
        kit::setLabelText(find("txt_tips"), data::text("multiFight_result_timetxt"));
    } else {
        const auto date = data::GetCorrectDateRecord(static_cast<double>(info->lastTime / 1000));
        kit::setLabelText(find("txt_tips"),
                          data::stringUtils::format(data::text("KingWarOpenTime"), date.month, date.day).value_or(""));
    }
    // Set here as well as in onShow, because the history answer can arrive without an onShow
    // following it.
    const bool inTeam = contest().checkIsInTeam();
    find("btn_myteam")->setVisible(inTeam);
    find("btn_myTeam")->setVisible(!inTeam);
}

// --- the champion list -------------------------------------------------------------------------------------------

KingWarCrossArenaList::KingWarCrossArenaList() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarCrossArenaList");
    setLayerName(std::string(kPath));
}

void KingWarCrossArenaList::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* row = find("bg_1");
    // The layout's row serves as the pattern for the list and is hidden itself; fillRow makes each
    // filled row visible.
    row->setVisible(false);
    rows_ = kit::RowList(*find("Panel_table"), *row, [this](QKWidget& r, int i) { fillRow(r, i); });
}

void KingWarCrossArenaList::registerEvents() {
    if (registered_) return;
    registered_ = true;
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(KingOfWarManager::UpdateAllLastHistoryMsg, [this] { onAnswer(); });
    // Sent after the listener is in place, so even an immediate answer reaches onAnswer.
    contest().requestAllContestHistory();
}

void KingWarCrossArenaList::removeEvents() {
    BaseLayer::removeEvents();
    registered_ = false;
}

void KingWarCrossArenaList::onAnswer() {
    const auto& all = contest().getAllChampionTeamInfo();
    // A copy is taken because the members are reordered below, which must not change the manager's
    // own list. Without data the list becomes empty.
    allTeamInfoList_ = all ? *all : std::vector<ContestChampion>{};
    // Moves the leader to the front and keeps the others in their order: members 7, 3, 9 with
    // leader 9 become 9, 7, 3. If the leader is not among them, the order does not change.
    for (auto& team : allTeamInfoList_)
        std::stable_partition(team.member.begin(), team.member.end(),
                              [&team](const auto& m) { return m.playerId == team.leaderId; });
    rows_.setCount(static_cast<int>(allTeamInfoList_.size()));
}

void KingWarCrossArenaList::fillRow(QKWidget& row, int index) {
    // Filled from the bottom up: the first team of the list stands at the bottom.
    const auto n = allTeamInfoList_.size() - 1 - static_cast<std::size_t>(index);
    // With 5 teams, row 0 shows entry 4 and row 4 entry 0. The subtraction is unsigned, so row 5,
    // or any row of an empty list, wraps to a huge number and is caught by this one comparison.
    if (n >= allTeamInfoList_.size()) return;
    const auto& team = allTeamInfoList_[n];
    row.setVisible(true);
    kit::setLabelText(kit::part(row, "txt_team"), team.name);
    kit::setLabelText(kit::part(row, "txt_jie"),
                      data::stringUtils::format(data::text("KingWarEdition"), team.number).value_or(""));
    for (std::size_t i = 0; i < 3; ++i) {
        auto* slot = kit::part(row, "panel_role" + std::to_string(i + 1));
        // Set in both directions, as a row may be filled again for a team with more or fewer
        // members.
        slot->setVisible(i < team.member.size());
        if (i >= team.member.size()) continue;
        const auto& m = team.member[i];
        kit::setLabelText(kit::part(*slot, "txt_name"), m.name);
        auto* head = kit::part<QKImage>(*slot, "img_touxiang");
        head->setTexture(kit::PlayerHead::heroHead(m.useIcon));
        kit::addFrameImg(*head, m.frameId);
        kit::addInfoListen(*head, true, 6, m.playerId, team.serverId);
        // The mark follows the id, not the first slot, so a team whose leader is missing from the
        // list shows none.
        kit::part(*slot, "img_dz")->setVisible(m.playerId == team.leaderId);
    }
}

// --- team creation -----------------------------------------------------------------------------------------------

KingWarCreateTeamLayer::KingWarCreateTeamLayer()
    : NamePopup(std::string(kLayout), {"playernameInput", kNameLength, "KingWarCreatTeamInput"}) {
    setClassName("KingWarCreateTeamLayer");
    setLayerName(std::string(kPath));
    // Read once, so the labels, the check in submitName and the confirmation text all use the same
    // amount while the popup lives.
    needSycee_ = fee();
}

// A table value of zero or less falls back to the default fee.
int KingWarCreateTeamLayer::fee() {
    const double fee = data::ConstantData().getValue("ContestCreatATeamNeed");
    return fee > 0 ? static_cast<int>(fee) : kDefaultFee;
}

KingWarCreateTeamLayer& KingWarCreateTeamLayer::open() {
    auto& alerts = the<AlertManager>();
    // The popups' usual mode: over the contest's screen it stands on the stacked veil, and out of sight under the
    // price's confirmation, where the screen's buttons showed through and two titles stood one over the other.
    auto& popup = alerts.addLayerByFile<KingWarCreateTeamLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return popup;
}

void KingWarCreateTeamLayer::initUI(const WidgetPtr& ui) {
    NamePopup::initUI(ui);
    kit::setLabelText(find("LabelBMFont_yb"), std::to_string(needSycee_));
    kit::setLabelText(find("txt_YbRed"), std::to_string(needSycee_));
    // Two labels hold the same number and one of them is visible: the red one when the player has
    // less than the fee. Having exactly the fee counts as enough.
    const bool short_ = the<model::MainPlayer>().getSycee() < needSycee_;
    find("txt_YbRed")->setVisible(short_);
    find("LabelBMFont_yb")->setVisible(!short_);
}

void KingWarCreateTeamLayer::submitName(const std::string& name) {
    // Checked again here, because the balance may have changed since initUI chose the label's
    // colour. The popup stays open after the message.
    if (the<model::MainPlayer>().getSycee() < needSycee_) return (void)toastMessage(data::text("common_no_yuanbao"));
    SureOptions options;
    options.title = data::text("KingWarCreateTeam2");
    options.msg = data::stringUtils::format(data::text("KingWarCreateTeam1"), needSycee_, name).value_or("");
    options.showtype = LayerMode::BlockAndGray;
    // The callback runs later, when the reference to the name may no longer be valid, so it holds
    // its own copy. After closing the popup it uses just that copy and the manager, not the
    // popup's members.
    the<connection::CommonManager>().showOperateSureLayer(
        [this, name](const std::any&) {
            the<AlertManager>().closeLayer(*this);
            contest().requestJoinTeam(1, name);
        },
        nullptr, options);
}

// --- the bet popup -----------------------------------------------------------------------------------------------

KingWarBetsLayer::KingWarBetsLayer()
    : KingWarBetsLayer("KingWarBetsLayer", kPath,
                       {"MasterContestManager.Coins", "MasterContestManager.Gold", "MasterContestManager.Reward",
                        "MasterContestManager.BigReward"}) {}

// Stakes holds keys of the constant table, not amounts; prices and reward ids are looked up when
// needed. Class name, path and stakes are arguments so that the same popup can be set up for other
// values.
KingWarBetsLayer::KingWarBetsLayer(std::string_view className, std::string_view path, Stakes stakes)
    : BaseLayer(std::string(kLayout)), stakes_(stakes) {
    setClassName(std::string(className));
    setLayerName(std::string(path));
}

KingWarBetsLayer& KingWarBetsLayer::open(int side, std::optional<int> betRate) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<KingWarBetsLayer>(kPath, LayerMode::BlockAndGrayClose);
    // The data is set before show(), so the first onShow already finds the side and the rate.
    popup.setData(side, betRate);
    alerts.show();
    return popup;
}

void KingWarBetsLayer::setData(int side, std::optional<int> betRate) {
    // Despite its name the field holds the side that is bet on, and placeBet passes it on as such.
    playerId_ = side;
    BetRate_ = betRate;
    // Redraws at once just when the popup is built and on screen; otherwise the next onShow picks
    // the values up.
    if (ui() && isShow) onShow();
}

void KingWarBetsLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= 2; ++i)
        for (int r = 1; r <= 2; ++r) {
            const std::string at = "img_kuang" + std::to_string(i) + ".panel_reward" + std::to_string(r);
            // The layout's own icon and number are hidden, since onShow places built reward nodes
            // in the same panels.
            find(at + ".img_quality")->setVisible(false);
            find(at + ".txt_num")->setVisible(false);
        }
}

void KingWarBetsLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("img_kuang1.Btn_buy", [this] { bet(1); });
    onClick("img_kuang2.Btn_buy", [this] { bet(2); });
}

void KingWarBetsLayer::removeEvents() {
    BaseLayer::removeEvents();
    registered_ = false;
}

// The ratio is in hundredths of a percent, and trailing zeros are dropped: 15000 gives "150%",
// 12550 gives "125.5%" and 12345 gives "123.45%". The last form pads to two digits, so 12305 reads
// "123.05%" and not "123.5%".
std::string KingWarBetsLayer::ratioText(int ratio) {
    char out[32];
    if (ratio % 100 == 0)
        std::snprintf(out, sizeof out, "%d%%", ratio / 100);
    else if (ratio % 10 == 0)
        std::snprintf(out, sizeof out, "%d.%d%%", ratio / 100, std::abs(ratio % 100) / 10);
    else
        std::snprintf(out, sizeof out, "%d.%02d%%", ratio / 100, std::abs(ratio % 100));
    return out;
}

void KingWarBetsLayer::onShow() {
    BaseLayer::onShow();
    // Each price key is paired with its reward key: the first frame is the coin offer, the second
    // the gold one. The order must match bet(), where offer 1 means coins.
    const std::array<std::pair<const char*, const char*>, 2> offers{std::pair{stakes_.coins, stakes_.reward},
                                                                    std::pair{stakes_.gold, stakes_.bigReward}};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const std::string frame = "img_kuang" + std::to_string(i + 1);
        const auto price = static_cast<long long>(data::ConstantData().getValue(offers[i].first));
        kit::setLabelText(find(frame + ".txt_price"), std::to_string(price));
        // Prices are written on each show, but the reward icons are added once. Without this test
        // every onShow would lay another set over the first.
        if (iconsMade_) continue;
        const int rewardId = static_cast<int>(data::ConstantData().getValue(offers[i].second));
        const auto rewards = data::RewardConfigureData().GetRewardItemListById(rewardId);
        for (int r = 1; r <= 2; ++r) {
            auto* panel = find(frame + ".panel_reward" + std::to_string(r));
            // Rewards are counted from 1, like the panels. If there are fewer than two, or the
            // reward id has no list, the panel stays empty.
            const auto* reward = rewards ? rewards->objectAt(r) : nullptr;
            if (!reward) continue;
            auto node = kit::createIconNumNode(*reward);
            node->setScale(0.65f);
            node->setPosition({panel->getContentSize().width / 2, panel->getContentSize().height / 2});
            panel->addChild(node);
        }
    }
    iconsMade_ = true;
    // Without a rate the ratio texts are left as they are; the prices and icons above do not
    // depend on it.
    if (!BetRate_) return;
    kit::setLabelText(find("txt_sl1"), ratioText(*BetRate_));
    // One comparison decides both the percentage and the factor, so they cannot disagree: 100%
    // goes with 1, and 150% with 1.5. A rate equal to kFullRatio already counts as full.
    const bool full = *BetRate_ >= kFullRatio;
    kit::setLabelText(find("txt_sl2"), full ? "100%" : "150%");
    for (int i = 1; i <= 2; ++i)
        kit::setLabelText(find("panel_bs" + std::to_string(i) + ".txt_sl"), full ? "1" : "1.5");
}

// Returns false and leaves the popup open when the player cannot pay, with a message for the
// currency concerned. A balance equal to the price is enough. placeBet makes no check of its own,
// so it relies on this one having passed.
bool KingWarBetsLayer::bet(int offer) {
    const bool coins = offer == 1;
    const auto price = static_cast<std::int64_t>(data::ConstantData().getValue(coins ? stakes_.coins : stakes_.gold));
    auto& player = the<model::MainPlayer>();
    if ((coins ? player.getCoin() : player.getSycee()) < price) {
        toastMessage(data::text(coins ? "multiFight_bet_coin" : "multiFight_bet_sycee"));
        return false;
    }
    placeBet(offer);
    return true;
}

void KingWarBetsLayer::placeBet(int offer) {
    const bool coins = offer == 1;
    const auto price = static_cast<int>(data::ConstantData().getValue(coins ? stakes_.coins : stakes_.gold));
    // One of the two amounts is zero: a price of 500 goes out as (500, 0, side) for coins and as
    // (0, 500, side) for gold.
    contest().requestBet(coins ? price : 0, coins ? 0 : price, playerId_);
    the<AlertManager>().closeLayer(*this);
}

// --- the report feeds --------------------------------------------------------------------------------------------

void ZhenbashaiCell::setData(QKWidget& cell, const ContestGrandEntry& entry) {
    auto* message = kit::part<QKLabel>(cell, "txt_message");
    message->setText(entry.message);
    // Cells are filled again for other reports, so the colour is set each time; otherwise a
    // coloured report would tint the next one in the same cell.
    const auto colour = entry.rbg.value_or(kInk);
    message->setFontFillColor({static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
                               static_cast<std::uint8_t>(colour[2])});
    auto* score = kit::part<QKLabel>(cell, "txt_score");
    score->setText(entry.score.value_or(""));
    // An absent score hides the label, while a score that is present but empty leaves it visible.
    score->setVisible(entry.score.has_value());
    kit::part(cell, "img_effect")->setVisible(entry.showEffect);
}

KingWarBattlefieldLayer::KingWarBattlefieldLayer()
    : KingWarBattlefieldLayer(
          "KingWarBattlefieldLayer", kPath,
          [](int kind) -> const std::vector<GrandEntry>& { return contest().getReport(kind); },
          {"KingWarReportTitle", "KingWarReportPerson", "KingWarReportPublic", "KingWarMyTeamReport"}) {}

// The feed is a function from the tab number to a list of reports, and the words are text keys.
// The popup asks the feed each time a tab is selected, so it shows the reports held at that
// moment.
KingWarBattlefieldLayer::KingWarBattlefieldLayer(std::string_view className, std::string_view path, Feed feed,
                                                 Words words)
    : BaseLayer(std::string(kLayout)), feed_(std::move(feed)), words_(std::move(words)) {
    setClassName(std::string(className));
    setLayerName(std::string(path));
}

KingWarBattlefieldLayer& KingWarBattlefieldLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<KingWarBattlefieldLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return popup;
}

void KingWarBattlefieldLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::setLabelText(find("txt_title"), data::text(words_.title));
    find<QKButton>("tab1")->setText(data::text(words_.ownTab));
    find<QKButton>("tab2")->setText(data::text(words_.publicTab));
    auto* line = find("panel_person.txt");
    line->setVisible(!words_.ownLine.empty());
    if (!words_.ownLine.empty()) {
        kit::setLabelText(line, data::text(words_.ownLine));
    } else {
        // Without its line the own list takes the whole panel, as the public one does.
        auto* own = find("panel_person.panel_scroll");
        const auto* whole = find("panel_public.panel_scroll");
        own->setSize(whole->getSize());
        own->setPosition(whole->getPosition());
    }
    // Comes last on purpose: selecting a tab builds its row list from the scroll panel, which must
    // have its final size and place by then.
    selectSideButton(1);
}

void KingWarBattlefieldLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("tab1", [this] { changeGroupChoice(1); });
    onClick("tab2", [this] { changeGroupChoice(2); });
}

void KingWarBattlefieldLayer::changeGroupChoice(int index) {
    // A tap on the open tab does nothing, so the list does not jump back to its end while someone
    // is reading.
    if (index != selectedIndex_) selectSideButton(index);
}

void KingWarBattlefieldLayer::selectSideButton(int index) {
    selectedIndex_ = index;
    const std::array<const char*, 2> panels{"panel_person", "panel_public"};
    for (int i = 1; i <= 2; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        find("img_tab" + std::to_string(i) + "_on")->setVisible(i == index);
        find(panels[k])->setVisible(i == index);
    }
    const auto& feed = feed_(index);
    // Despite its name this holds the reports of whichever tab is open, and the fill callbacks of
    // both lists read it. It must be replaced before setCount below, which works with the new
    // number of rows.
    personGrandList_.assign(feed.begin(), feed.end());
    auto& list = lists_[static_cast<std::size_t>(index - 1)];
    // Each tab's list is built when the tab is first opened and kept after that.
    if (!list) {
        const std::string panel = panels[static_cast<std::size_t>(index - 1)];
        list = kit::RowList(*find(panel + ".panel_scroll"), *find(panel + ".cell"), [this](QKWidget& cell, int i) {
            // Both lists read the same vector, so the list of the hidden tab may have more rows
            // than there are entries now: ten rows against four reports, say. Such rows are left
            // alone.
            if (static_cast<std::size_t>(i) < personGrandList_.size())
                ZhenbashaiCell::setData(cell, personGrandList_[static_cast<std::size_t>(i)]);
        });
    }
    list.setCount(static_cast<int>(personGrandList_.size()));
    // The newest report, the last, is in view.
    if (!personGrandList_.empty()) list.scrollToIndex(static_cast<int>(personGrandList_.size()) - 1);
}

}  // namespace nf::tournaments

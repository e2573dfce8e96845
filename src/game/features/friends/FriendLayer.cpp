/*
 * Runs the friends screen: four tabs over two row lists, one for players and one for assists.
 * selectPage stores the tab, asks the managers for its data and calls refreshUI, which copies
 * their lists into rows_ or assistRows_ and then sets the row count; the fill callbacks read those
 * copies by index. Later UpdateList events run the same refresh. Lending and borrowing go out
 * through AssistFightManager, and onAssistResult tells a batch lend from other results by whether
 * oldAssitCount is set.
 */
#include "game/features/friends/FriendLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendCell.h"
#include "game/features/friends/FriendRules.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKTableView.h"
#include "widgets/QKTextField.h"

namespace nf::friends {

namespace {

ScreenRegistration<FriendLayer> friendLayerRegistration{std::string(FriendLayer::kPath)};

constexpr double kDelayedToastMs = 400;
// The assist layout numbers its widgets by slot (rolebg1, rolebg2, bg_suoqu1, bg_suoqu2), so a
// higher count needs matching widgets there.
constexpr int kSlots = 2;

// Looked up by page, so the order of the table does not matter; normal and chosen are the button's
// pictures when the tab is off and on.
struct Tab {
    FriendPage page;
    std::string_view button, normal, chosen;
};
constexpr Tab kTabs[] = {
    {FriendPage::friendsList, "btn_friends", "ui_new/friend/tab1b.png", "ui_new/friend/tab1.png"},
    {FriendPage::addFriend, "btn_add", "ui_new/friend/tab2b.png", "ui_new/friend/tab2.png"},
    {FriendPage::applicationList, "btn_sq", "ui_new/friend/tab3b.png", "ui_new/friend/tab3.png"},
    {FriendPage::friendAssist, "btn_zhuzhan", "ui_new/friend/tab4b.png", "ui_new/friend/tab4.png"},
};
// Tab t shows buttons 2t - 1 and 2t.
constexpr std::string_view kListButtonNames[] = {"Btn_allget",     "Btn_allsend",   "Btn_changeRecommend",
                                                 "Btn_requestAll", "Btn_ignoreAll", "Btn_acceptAll"};

assist::AssistFightManager& assists() { return the<assist::AssistFightManager>(); }

// Whether the player may lend a friend the hero he wishes for: not to the same friend twice a day, only an own
// hero, and no more often a day than the hero's quality allows.
bool canGiveRole(std::int64_t friendId, const data::RoleRow& hero, bool toast) {
    // With toast false the test is silent, which lets fillAssist and onAllZhuzhan ask for many
    // rows without a message for each refusal.
    const auto refuse = [toast](std::string_view key) {
        if (toast) toastMessage(data::text(key));
        return false;
    };
    if (assists().checkInassistPlayerList(friendId)) return refuse("Assist_Already_Assist_This_player");
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const auto own = heroes ? heroes->getRoleById(hero.id) : nullptr;
    // A hero whose gmId is 0 counts as not owned, just like one that is not found.
    if (!own || own->gmId == 0) return refuse("Assist_No_hero");
    const auto& uses = assists().myRoleUseCountList();
    const auto it = uses.find(hero.id);
    // A hero with no entry has not been lent yet and counts 0. The limit comes from the quality of
    // the player's own copy, not from the table row: if lendsPerDay gives 2, counts 0 and 1 pass
    // and 2 is refused.
    const int count = it == uses.end() ? 0 : it->second.times;
    if (count >= lendsPerDay(own->GetQuality())) return refuse("Assist_Their_Hero_No_time");
    return true;
}

// A widget somewhere under a row, by name.
QKWidget* under(QKWidget& root, std::string_view name) { return dynamic_cast<QKWidget*>(root.findDescendant(name)); }

}  // namespace

// The manager gets a plain pointer to this screen, which the destructor must take back, or it
// would be left pointing at a destroyed object.
FriendLayer::FriendLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("FriendLayer");
    if (auto* friends = Game::current().find<FriendManager>()) friends->setFriendLayer(this);
}

FriendLayer::~FriendLayer() {
    // The screen may be destroyed after the Game itself, when there is no manager left to tell.
    if (!Game::exists()) return;
    if (auto* friends = Game::current().find<FriendManager>()) friends->setFriendLayer(nullptr);
}

void FriendLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Friend, {data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
    auto* field = find<QKTextField>("bg_input.txt_input");
    field->setMaxLengthEnabled(true);
    field->setMaxLength(kSearchLength);
    field->setCursorEnabled(true);
    field->setPlaceHolder(data::text("friend_search_hint"));
    auto& area = *find("Panel_List");
    auto& layouts = the<ScreenLayouts>();
    // Both lists are built in the same Panel_List area, so refreshUI has to show one and hide the
    // other. Their fill callbacks hold this; dispose drops the lists.
    players_ = kit::RowList(
        area, [&layouts] { return layouts.load(FriendCell::kLayout); }, {FriendCell::kWidth, FriendCell::kHeight},
        [this](QKWidget& item, int i) { fillPlayer(item, i); }, {.empty = "friend_list_none"});
    assists_ = kit::RowList(
        area, [&layouts] { return layouts.load(kAssistLayout); }, {kAssistWidth, kAssistHeight},
        [this](QKWidget& item, int i) { fillAssist(item, i); });
    // A function without an open level in the table falls back to 0, so the button then shows at
    // any level from 0 up.
    find("btn_yongbing")
        ->setVisible(the<model::MainPlayer>().getLevel() >=
                     data::FunctionOpenConfigure().getOpenLevel(kMercenaryFunction).value_or(0));
    // The tab is the friends tab unless the screen was made for the assist tab.
    if (tab_ != FriendPage::friendAssist) tab_ = FriendPage::friendsList;
}

void FriendLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (const auto& tab : kTabs) onClick(tab.button, [this, page = tab.page] { onTab(page); });
    onClick("searchButton", [this] { onSearch(); });
    onClick("Btn_allget", [] { the<FriendManager>().getAll(); });
    onClick("Btn_allsend", [] { the<FriendManager>().sendAll(); });
    onClick("Btn_changeRecommend", [] { the<FriendManager>().requestRecommendFriend(); });
    onClick("Btn_requestAll", [] { the<FriendManager>().requestAllFriend(); });
    onClick("Btn_ignoreAll", [] { the<FriendManager>().excuteFriendApply(ApplyAnswer::RefuseAll, 0); });
    onClick("Btn_acceptAll", [] { the<FriendManager>().excuteFriendApply(ApplyAnswer::AcceptAll, 0); });
    onClick("Panel_Friendzhuzhan.Btn_getrewads", [this] { onGetRewards(); });
    onClick("Panel_Friendzhuzhan.Btn_allzhuzhan", [this] { onAllZhuzhan(); });
    onClick("btn_yongbing", [] { the<mercenaries::EmployManager>().openEmployLayer(); });
    // The glow depends on assistRows_, so it is set only after refreshUI has rebuilt the rows.
    listen(FriendManager::UpdateList, [this] {
        refreshUI();
        if (tab_ == FriendPage::friendAssist) setRewardGlow();
    });
    // borrow passes this same event name with its request, which is how the answer finds its way
    // to onAssistResult.
    listen(assist::AssistFightManager::GETASSISTROLESUCCESSFORFRIEND,
           [this](const assist::BorrowResult& result) { onAssistResult(result); });
}

void FriendLayer::removeEvents() {
    delayMessageTimer.reset();  // the scope ends the timer with the listeners
    TopBarScreen::removeEvents();
}

void FriendLayer::dispose() {
    players_ = {};
    assists_ = {};
    TopBarScreen::dispose();
}

void FriendLayer::onShow() {
    TopBarScreen::onShow();
    // No scroll reset here, so the friends list can come back at the place where it was left. The
    // red marks are drawn again below because selectPage drew them before hideRedPoint ran.
    selectPage(tab_, false);
    the<FriendManager>().hideRedPoint();
    updateRedPoint();
}

void FriendLayer::onHide() {
    TopBarScreen::onHide();
    the<FriendManager>().setSelectedPageIndex(FriendPage::None);
}

void FriendLayer::showZhuzhanPage() { selectPage(FriendPage::friendAssist, true); }

// The level test belongs to the tap alone; showZhuzhanPage goes straight to selectPage. Without an
// open level in the table the required level is 0.
void FriendLayer::onTab(FriendPage page) {
    if (page == FriendPage::friendAssist &&
        the<model::MainPlayer>().getLevel() < data::FunctionOpenConfigure().getOpenLevel(kAssistFunction).value_or(0))
        return void(toastMessage(data::text("Assist_No_open")));
    selectPage(page, true);
}

// Switches to a tab: button looks, page parts, data request, then a redraw from what the managers
// hold at that moment. A page without an entry in kTabs, such as None, returns before anything
// changes.
void FriendLayer::selectPage(FriendPage page, bool reset) {
    const auto chosen =
        std::find_if(std::begin(kTabs), std::end(kTabs), [page](const Tab& t) { return t.page == page; });
    if (chosen == std::end(kTabs)) return;
    for (const auto& tab : kTabs) {
        auto* button = find<QKButton>(tab.button);
        button->setTextureNormal(std::string(tab.normal));
        button->setTouchEnabled(true);
    }
    auto* button = find<QKButton>(chosen->button);
    button->setTextureNormal(std::string(chosen->chosen));
    // The chosen tab takes no touch, so tapping it again cannot repeat its request; the loop above
    // gives touch back to the others.
    button->setTouchEnabled(false);
    find("Panel_Friendzhuzhan")->setVisible(false);
    find("txt_shangxian")->setVisible(false);
    // Set before the requests and refreshUI, because the refresh picks its list and its data by
    // tab_.
    tab_ = page;
    auto& friends = the<FriendManager>();
    friends.setSelectedPageIndex(page);
    find("bg_input")->setVisible(page == FriendPage::addFriend);
    switch (page) {
        case FriendPage::friendsList:
            friends.requestFriendList();
            setRedPoint(*button, false);
            // The manager's flag has to be cleared as well as the mark, since refreshUI below
            // redraws the marks from the manager and would otherwise light this one again.
            friends.hideNewFriendRedPoint();
            find("txt_shangxian")->setVisible(true);
            break;
        case FriendPage::addFriend:
            friends.requestRecommendFriend();
            break;
        case FriendPage::applicationList:
            friends.requestFriendApplyList();
            setRedPoint(*button, false);
            friends.hideNewApplyRedPoint();
            break;
        case FriendPage::friendAssist:
            find("Panel_Friendzhuzhan")->setVisible(true);
            setAssistCount();
            // refreshUI comes first in the answer: setRewardGlow looks at assistRows_, which only
            // the refresh fills. Until then the page shows what the manager already holds.
            assists().requestFriendAssistList([this] {
                refreshUI();
                setAssistCount();
                setRewardGlow();
            });
            break;
        case FriendPage::None:
            break;
    }
    const int t = static_cast<int>(page);
    // A page of value 2 shows indices 2 and 3, Btn_changeRecommend and Btn_requestAll; a value of
    // 4 would need 6 and 7, which do not exist, so all six would be hidden. The order of
    // kListButtonNames must therefore follow the page values.
    for (int i = 0; i < int(std::size(kListButtonNames)); ++i)
        find(kListButtonNames[i])->setVisible(i == 2 * t - 2 || i == 2 * t - 1);
    refreshUI();
    // This matters for the friends tab, which refreshUI leaves in place after its first draw; the
    // other tabs have already been moved to the top.
    if (reset) (page == FriendPage::friendAssist ? assists_ : players_).scrollToIndex(0);
}

// Rebuilds the rows for the current tab and empties both lists first, so rows of the tab before
// never remain. The give and apply flags sit beside the player record in the manager's entries and
// are copied into the row for the cell.
void FriendLayer::initTableViewDataSource() {
    rows_.clear();
    assistRows_.clear();
    auto& friends = the<FriendManager>();
    switch (tab_) {
        case FriendPage::friendsList:
            for (const auto& entry : friends.getFriendInfoList()) {
                rows_.push_back(entry.info);
                rows_.back().give = entry.give;
            }
            // Online first, then the latest login first.
            std::stable_sort(rows_.begin(), rows_.end(), [](const PlayerSimpleInfo& a, const PlayerSimpleInfo& b) {
                // An online friend with login time 100 comes before an offline one with 200;
                // between two online friends, 200 comes before 100. Equal ones keep the manager's
                // order, as the sort is stable.
                if (a.online != b.online) return a.online;
                return a.lastLoginTime > b.lastLoginTime;
            });
            break;
        case FriendPage::addFriend:
            for (const auto& entry : friends.getRecommendFriendList()) {
                rows_.push_back(entry.info);
                rows_.back().apply = entry.apply;
            }
            break;
        case FriendPage::applicationList:
            rows_ = friends.getFriendApplyList();
            std::stable_sort(rows_.begin(), rows_.end(), [](const PlayerSimpleInfo& a, const PlayerSimpleInfo& b) {
                return a.lastLoginTime > b.lastLoginTime;
            });
            break;
        case FriendPage::friendAssist:
            if (auto list = assists().getFriendAssistListForView()) assistRows_ = std::move(*list);
            break;
        case FriendPage::None:
            break;
    }
}

void FriendLayer::refreshUI() {
    auto& friends = the<FriendManager>();
    const int cap = askFeature<top_up::VipRuleManager>(0, [](auto& rules) { return rules.getFriendNum(); });
    kit::setLabelText(find("txt_sl"), std::to_string(friends.getFriendInfoList().size()) + "/" + std::to_string(cap));
    // Every refresh clears the search field, including one set off by UpdateList while the player
    // is typing.
    find<QKTextField>("bg_input.txt_input")->setText("");
    // Must come before setCount: the fill callbacks index these rows, and the counts are taken
    // from them.
    initTableViewDataSource();
    const bool assistTab = tab_ == FriendPage::friendAssist;
    players_.view()->setVisible(!assistTab);
    assists_.view()->setVisible(assistTab);
    if (assistTab) {
        players_.setEmpty({});  // its caption shares the assist panel's place
        assists_.setCount(int(assistRows_.size()));
        assists_.scrollToIndex(0);
    } else {
        // The friends tab keeps its place (from the top the first time); the others start at the top.
        players_.setEmpty(tab_ == FriendPage::friendsList ? "friend_list_none"
                          : tab_ == FriendPage::addFriend ? "friend_recommend_none"
                                                          : "FriendManager_list_empty");
        players_.setCount(int(rows_.size()));
        if (tab_ != FriendPage::friendsList || !firstdrawTbl) players_.scrollToIndex(0);
        // Only the friends tab sets the flag, so visiting another tab first does not use up its
        // initial jump to the top.
        if (tab_ == FriendPage::friendsList) firstdrawTbl = true;
    }
    updateRedPoint();
}

void FriendLayer::updateRedPoint() {
    auto& friends = the<FriendManager>();
    setRedPoint(*find("btn_friends"), friends.isShowNewFriendRedPoint());
    setRedPoint(*find("btn_sq"), friends.isShowNewApplyRedPoint());
    setRedPoint(*find("btn_zhuzhan"), friends.isAssitAwardGet());
}

void FriendLayer::fillPlayer(QKWidget& item, int index) {
    item.setName("friendCell_" + std::to_string(index + 1));
    if (index < 0 || index >= int(rows_.size())) return;
    // The tab's number is cast directly to the cell kind, so the values of FriendPage and CellKind
    // have to agree for the tabs that use player rows.
    FriendCell(*this, item).setInfo(static_cast<CellKind>(tab_), rows_[index]);
}

void FriendLayer::fillAssist(QKWidget& item, int index) {
    item.setName("assistCell_" + std::to_string(index + 1));
    if (index < 0 || index >= int(assistRows_.size())) return;
    const auto& row = assistRows_[index];
    // Null when the player is not found among the friends: the level then reads 0 and frame and
    // VIP are passed as absent, while the name still comes from the assist row.
    const auto* info = the<FriendManager>().getFriendInfoByID(row.playerId);
    auto* head = static_cast<QKImage*>(under(item, "Img_icon"));
    if (info && data::RoleData().objectByID(info->icon)) head->setTexture(kit::PlayerHead::heroHead(info->icon));
    kit::addFrameImg(*head, info ? info->headPicFrame : std::nullopt);
    kit::addInfoListen(*head, true, 1, row.playerId);
    kit::setLabelText(under(item, "txt_level"), std::to_string(info ? info->level : 0) + "d");
    kit::showVipMark(*under(item, "txt_vip"), under(item, "img_vip"),
                     info ? std::optional<int>(info->vip) : std::nullopt, 0.64f);
    kit::setLabelText(under(item, "txt_name"), row.name);

    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* panel = under(item, "rolebg" + std::to_string(slot));
        // Slots count from 1 and the list from 0. With a single offered hero, slot 2 gives null
        // and its panel is hidden.
        const auto* offered = slot <= int(row.provideRole.size()) ? &row.provideRole[slot - 1] : nullptr;
        panel->setVisible(offered && offered->role);
        if (!offered || !offered->role) continue;
        auto* icon = static_cast<QKButton*>(panel->getChildByName("roleicon"));
        icon->setTextureNormal(data::GetColorIconByQuality(offered->role->quality));
        static_cast<QKImage*>(under(*icon, "img_head"))->setTexture(offered->role->getHeadPath());
        kit::setLabelText(panel->getChildByName("txt_rolename"), offered->role->name);
        // With times 1 and maxTimes 3 the count reads 1/3 and the plate with the last playerName
        // shows; at 3 of 3 the count gives way to img_wucishu.
        const bool usedUp = offered->maxTimes - offered->times <= 0;
        auto* count = panel->getChildByName("txt_cishu");
        kit::setLabelText(count, std::to_string(offered->times) + "/" + std::to_string(offered->maxTimes));
        panel->getChildByName("img_wucishu")->setVisible(usedUp);
        auto* plate = panel->getChildByName("bg_suoqu" + std::to_string(slot));
        plate->setVisible(offered->times > 0);
        count->setVisible(!usedUp);
        kit::setLabelText(plate->getChildByName("txt_suoqu"), offered->playerName);
        // The callback keeps numbers, not a reference to the row, because each refresh rebuilds
        // assistRows_; borrow checks both against the list as it is at the tap.
        onClick(*icon, [this, index, slot] { borrow(index, slot); });
    }

    auto* wished = under(item, "bg_xuqiu");
    auto* wishIcon = static_cast<QKButton*>(wished->getChildByName("roleicon"));
    wishIcon->setVisible(row.requestRole != nullptr);
    // The marks are put out first and lit again only where the row calls for them, so filling the
    // same item again leaves nothing from its earlier content.
    wished->getChildByName("icon_yizhuzhan")->setVisible(false);
    wished->getChildByName("bg_tigong")->setVisible(false);
    setRedPoint(*wishIcon, false);
    if (row.requestRole) {
        wishIcon->setTextureNormal(data::GetColorIconByQuality(row.requestRole->quality));
        static_cast<QKImage*>(under(*wishIcon, "img_head"))->setTexture(row.requestRole->getHeadPath());
        kit::setLabelText(wished->getChildByName("txt_rolename3"), row.requestRole->name);
        const std::string lender = row.requestRoleUse ? row.requestRoleUse->playerName : "";
        wished->getChildByName("bg_tigong")->setVisible(!lender.empty());
        kit::setLabelText(under(*wished, "txt_tigong"), lender);
        // A wish already met shows the icon; otherwise the red mark appears only if a lend would
        // pass canGiveRole now.
        if (row.isGive)
            wished->getChildByName("icon_yizhuzhan")->setVisible(true);
        else if (canGiveRole(row.playerId, *row.requestRole, false))
            setRedPoint(*wishIcon, true);
        onClick(*wishIcon, [this, index] { lend(index); });
    }
}

void FriendLayer::setAssistCount() {
    kit::setLabelText(find("Panel_Friendzhuzhan.txt_num"), std::to_string(assists().getAssistOtherCount()));
}

void FriendLayer::setRewardGlow() {
    auto& button = *find("Panel_Friendzhuzhan.Btn_getrewads");
    kit::addBtnWaterEffect(button, false, 1);
    // The same condition as in onGetRewards, so the glow appears just when a tap would request the
    // award; change the two together.
    kit::addBtnWaterEffect(button, the<FriendManager>().isAssitAwardGet() && !assistRows_.empty(), 1);
}

void FriendLayer::onSearch() {
    const auto text = find<QKTextField>("bg_input.txt_input")->getText();
    // An empty name stops here with a hint and sends no query.
    if (text.empty()) return void(toastMessage(data::text("common_input_player_name")));
    the<FriendManager>().queryPlayer(text);
}

void FriendLayer::onGetRewards() {
    if (the<FriendManager>().isAssitAwardGet() && !assistRows_.empty()) return assists().requestDrawAssitAward(0);
    toastMessage(data::text("Assist_Assist_gift"));
}

void FriendLayer::onAllZhuzhan() {
    std::vector<std::int64_t> ids;
    for (const auto& row : assistRows_)
        if (!row.isGive && row.requestRole && canGiveRole(row.playerId, *row.requestRole, false))
            ids.push_back(row.playerId);
    if (ids.empty()) return void(toastMessage(data::text("Assist_NO_Assist_friend")));
    // Kept before the request goes out: the answer carries no batch size, so onAssistResult works
    // out the number of lends from the change in this count.
    oldAssitCount = assists().getAssistOtherCount();
    assists().requestGiveAssisRole(ids);
}

// Takes a hero offered by a friend. The row and slot are checked first, as the list may have
// shrunk since the row was drawn; then one hero per friend and the hero's remaining uses are
// enforced, each with its own message.
void FriendLayer::borrow(int index, int slot) {
    if (index >= int(assistRows_.size())) return;
    const auto& row = assistRows_[index];
    if (slot > int(row.provideRole.size()) || !row.provideRole[slot - 1].role) return;
    const auto& offered = row.provideRole[slot - 1];
    if (row.isGet) return void(toastMessage(data::text("Assist_This_player_Already_Assist_You")));
    if (offered.maxTimes <= offered.times) return void(toastMessage(data::text("Assist_Hero_No_time")));
    assists().requestGetAssitRole(row.playerId, offered.role->id,
                                  assist::AssistFightManager::GETASSISTROLESUCCESSFORFRIEND);
}

void FriendLayer::lend(int index) {
    // Clears the count left by an earlier batch, so that the answer to this single lend is not
    // reported as a batch total.
    oldAssitCount.reset();
    if (index >= int(assistRows_.size())) return;
    const auto& row = assistRows_[index];
    if (row.requestRole && canGiveRole(row.playerId, *row.requestRole, true))
        assists().requestGiveAssisRole({row.playerId});
}

void FriendLayer::onAssistResult(const assist::BorrowResult& result) {
    if (oldAssitCount) {
        // With 5 lends before the batch and 8 now, the message reports 3. No change gives no
        // message, but the stored count is cleared either way.
        const int difference = assists().getAssistOtherCount() - *oldAssitCount;
        if (difference != 0) {
            // A newer result replaces a message still waiting, so two answers within the delay
            // show one toast. The callback clears the id when it fires, which keeps this line from
            // removing a timer that has already run.
            if (delayMessageTimer) the<Director>().removeTimer(*delayMessageTimer);
            delayMessageTimer = addTimer(kDelayedToastMs, 1, [this, difference](double) {
                delayMessageTimer.reset();
                toastMessage(
                    data::stringUtils::format(data::text("Assist_Assist_success_they"), difference).value_or(""));
            });
        }
        oldAssitCount.reset();
    } else if (!result.friendName.empty() && result.heroName) {
        toastMessage(
            data::stringUtils::format(data::text("Assist_Somebody_Assist_You"), result.friendName, *result.heroName)
                .value_or(""));
    }
    // Runs for every result, with or without a message, so uses, lenders and marks in the rows
    // follow the manager's new state.
    refreshUI();
    setAssistCount();
}

}  // namespace nf::friends

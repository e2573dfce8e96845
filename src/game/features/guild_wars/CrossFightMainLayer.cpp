/*
 * Draws the city battle's screen for states 1 and 4 and the popup with the guild ranking. A state
 * notice asks the manager for fresh data, draws at once or hands over to another state's screen;
 * showCrossFightInfo picks the view by the state held in the manager. The two views share one
 * layout, so each shows its own panels and hides the other's. Guild data is read from the manager
 * at each draw, while the main layer keeps its card widgets, the countdown and whether it has
 * asked for the result.
 */
#include "game/features/guild_wars/CrossFightMainLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/mall/MallManager.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<CrossFightMainLayer> mainRegistration{std::string(kCrossMainPath)};
const ScreenRegistration<CrossFightList> listRegistration{std::string(kCrossListPath)};

constexpr double kScreenWidth = 1136, kCentre = 568;
constexpr int kCentredCards = 4, kShownMembers = 3, kPlaces = 3;
constexpr const char* kPlacePanels[kPlaces] = {"panel_gj", "panel_yj", "panel_jj"};

}  // namespace

// Up to four cards are centred, as 4 * 235 = 940 fits into 1136: n = 3 gives x0 = 568 - 1.5 * 235
// = 215.5. From five on the row starts at 0 and is wider than the screen, 1175 for n = 5.
CardRow qualifyingCards(int n) {
    const double x0 = n <= kCentredCards ? kCentre - n / 2.0 * CrossFightMainLayer::kCardStep : 0;
    return {x0, std::max(CrossFightMainLayer::kCardStep * n, kScreenWidth)};
}

// Boxes count from 1 and members from 0, so box 2 shows members[1]; with two members the third box
// hides. A missing box is skipped. Visibility is set afresh at each draw, so a box comes back once
// it has a member again.
void drawChampionMembers(QKWidget& root, const std::vector<PreviousCrossInfo::Member>& members) {
    for (int k = 1; k <= kShownMembers; ++k) {
        auto* box = inside(root, "role" + std::to_string(k) + "_bg");
        if (!box) continue;
        const bool present = std::size_t(k) <= members.size();
        box->setVisible(present);
        if (!present) continue;
        const auto& m = members[std::size_t(k - 1)];
        setText(inside(*box, "txt_servername"), m.playerName);
        showHeroHead(inside(*box, "icon_head"), m.useCoin, m.frameId);
    }
}

void drawServerBest(QKWidget& panel, const PreviousCrossInfo& previous) {
    panel.setVisible(previous.serverInfo.has_value());
    if (!previous.serverInfo) return;
    setText(inside(panel, "txt_name"), previous.serverInfo->guildName);
    showBanner(inside(panel, "img_qizhi"), inside(panel, "img_qizhi.img_biaozhi"), previous.serverInfo->bannerId);
    setText(inside(panel, "txt_paiming"),
            previous.serverRank != 0
                ? data::stringUtils::format(data::text("multiFight_myRank"), previous.serverRank).value_or("")
                : data::text("common_not_rank"));
}

CrossFightMainLayer::CrossFightMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("CrossFightMainLayer");
    setLayerName(std::string(kCrossMainPath));
}

void CrossFightMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::CrossGuildBattle, {data::HeadResType::SYCEE});
    // The layout's sample card becomes the template. It is cloned before it leaves the panel, and
    // card_ keeps the copy for later clones. The anchor at the origin makes a card's position its
    // corner, which x0 and kCardStep count on.
    auto* model = find("panel_yuxuan.panel_qizhi1");
    card_ = model->clone();
    card_->setAnchorPoint({0, 0});
    model->removeFromParent();
}

void CrossFightMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_buzhen", [] { battle().btnArmyClick(); });
    onClick("btn_kfsd", [] { the<mall::MallManager>().openMallLayerByType(data::EnumMallType::HonorMall, 1); });
    onClick("btn_jiangli", [] { battle().openRewardLayer(); });
    onClick("btn_guizhe", [] { battle().openRuleLayer(); });
    // State 1 needs a list from the manager's request first, state 4 draws from what the manager
    // holds, and any other state belongs to another screen.
    listen(CrossGuildBattleManager::GuildBattleCurrentStateNotice, [this] {
        switch (battle().getActivityState()) {
            case CrossGuildBattleManager::ActivityState_1:
                return battle().gainQualifyingInfoList();
            case CrossGuildBattleManager::ActivityState_4:
                return showCrossFightInfo();
            default:
                return battle().openCurrLayer(true);
        }
    });
}

void CrossFightMainLayer::removeEvents() {
    // An empty handle makes the next caculateLastTime add a timer again; a stale one would make it
    // return early.
    timer_.reset();
    TopBarScreen::removeEvents();
}

void CrossFightMainLayer::removeUI() {
    // The cards sit in the scroll view of the UI being removed. With the list empty, the next draw
    // clones new ones into the new view.
    cards_.clear();
    card_.reset();
    TopBarScreen::removeUI();
}

int CrossFightMainLayer::cardCount() const {
    return int(std::ranges::count_if(cards_, [](const WidgetPtr& c) { return c->isVisible(); }));
}

void CrossFightMainLayer::showCrossFightInfo() {
    showMyBanner(find("panel_myInfo.img_qizhimy"), find("panel_myInfo.img_qizhimy.img_biaozhi"));
    switch (battle().getActivityState()) {
        case CrossGuildBattleManager::ActivityState_1:
            return showYuXuanInfoLayer();
        case CrossGuildBattleManager::ActivityState_4:
            return showShowWinInfoLayer();
        default:
            return battle().openCurrLayer(true);
    }
}

void CrossFightMainLayer::showOwnPlace(int place) {
    find("panel_myInfo.img_bangpai.txt_weicanyu")->setVisible(place == 0);
    auto* number = find("panel_myInfo.img_bangpai.txt_shunxu");
    number->setVisible(place != 0);
    if (place != 0) setText(number, std::to_string(place));
}

void CrossFightMainLayer::showYuXuanInfoLayer() {
    find("Panel_Content.img_hongdi")->setVisible(true);
    find("panel_yuxuan")->setVisible(true);
    find("Panel_Content.img_result")->setVisible(false);
    find("panel_result")->setVisible(false);
    static const std::vector<QualifyingInfo> kNone;
    const auto& list = battle().qualifyingInfoList() ? *battle().qualifyingInfoList() : kNone;
    const int n = int(list.size());
    auto* view = find<QKScrollView>("panel_yuxuan.scrollView_yuxuan");
    const CardRow row = qualifyingCards(n);
    view->setInnerContainerSize({float(row.width), float(kRowHeight)});
    // Cards are only added here: after a draw of 6, a list of 4 hides the last two, and a later
    // list of 6 shows them again without cloning.
    while (int(cards_.size()) < n) {
        auto card = card_->clone();
        view->getInnerContainer()->addChild(card);
        cards_.push_back(card);
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) cards_[i]->setVisible(int(i) < n);
    const auto own = the<guild::FactionManager>().getPersonalInfo().guildId;
    int place = 0;
    for (int i = 1; i <= n; ++i) {
        const QualifyingInfo& q = list[std::size_t(i - 1)];
        QKWidget& card = *cards_[std::size_t(i - 1)];
        card.setPosition({float(row.x0 + (i - 1) * kCardStep), float(kCardY)});
        setText(inside(card, "txt_name"), q.guildName);
        showBanner(inside(card, "img_qizhi"), inside(card, "img_qizhi.img_biaozhi"), q.bannerId);
        for (int k = 1; k <= kShownMembers; ++k) {
            auto* slot = inside(card, "panel_role.role" + std::to_string(k) + "_bg");
            const bool present = std::size_t(k) <= q.members.size();
            slot->setVisible(present);
            if (!present) continue;
            const auto& member = q.members[std::size_t(k - 1)];
            setText(inside(*slot, "txt_servername"), member.name);
            showHeroHead(inside(*slot, "icon_head"), member.useIcon, member.headPicFrame);
        }
        // The first match wins. A player without a guild has no id to compare and keeps place 0.
        if (own && q.guildId == *own && place == 0) place = i;
    }
    showOwnPlace(place);
    setText(find("Panel_Content.img_hongdi.txt_tips1"), data::text("CrossFightBattle_ShowTxt1"));
    caculateLastTime();
}

void CrossFightMainLayer::caculateLastTime() {
    // A redraw just resets remaining_. A running timer picks the new value up, so no second timer
    // counts it down twice as fast.
    remaining_ = battle().getSwitchLayerTime() - battle().getCurrSecond();
    find("panel_myInfo.txt_time1")->setVisible(true);
    if (timer_) return;
    // The number first shows at the first tick, a second after the draw.
    timer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) {
        // The test comes before the step: with 3 seconds left the ticks show 2, 1 and 0, and the
        // fourth hides the label and ends the timer.
        if (remaining_ <= 0) {
            find("panel_myInfo.txt_time1")->setVisible(false);
            return stopCountdown();
        }
        find("panel_myInfo.txt_time1")->setVisible(true);
        remaining_ -= 1;
        setText(find("panel_myInfo.txt_time1.txt_num1"), FactionFightManager::getTimeString(remaining_));
    });
}

// Removing the timer and clearing the handle go together, as the handle is what caculateLastTime
// and counting() go by.
void CrossFightMainLayer::stopCountdown() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void CrossFightMainLayer::showShowWinInfoLayer() {
    find("Panel_Content.img_result")->setVisible(true);
    find("panel_result")->setVisible(true);
    find("Panel_Content.img_hongdi")->setVisible(false);
    find("panel_yuxuan")->setVisible(false);
    const PreviousCrossInfo& previous = battle().getPreviousCrossInfo();
    auto* date = find("Panel_Content.img_result.txt_tips1");
    if (previous.lastOpenTime == 0) {
        setText(date, data::text("multiFight_result_timetxt"));
    } else {
        // lastOpenTime is in milliseconds and the cycle in days: a cycle of 7 would add 7 * 86400
        // = 604800 seconds to the last opening. A lastOpenTime of 0 gives nothing to count from
        // and takes the fixed text above.
        const double next =
            double(previous.lastOpenTime) / 1000 + data::ConstantData().getValue("Guild.Battle.Cycle") * 86400.0;
        const auto d = data::GetCorrectDateRecord(next);
        setText(date, data::stringUtils::format(data::text("CrossFightBattle_opentime"), d.month, d.day).value_or(""));
    }
    // The countdown belongs to the qualifying view and may still run when the state moves on. Left
    // with time in hand, its next tick would show the label again.
    remaining_ = 0;
    stopCountdown();
    find("panel_myInfo.txt_time1")->setVisible(false);
    // An empty result is asked for once. The flag lets the draw after the answer go on even if
    // that answer is empty too; otherwise the two would ask and draw without end.
    if (previous.infos.empty() && !askedResult_) {
        // Its answer draws this view again, which asks no more.
        askedResult_ = true;
        return battle().gainLastRankInfo(true);
    }
    // Cleared once the places are to be drawn, so a later draw that finds no result may ask again.
    askedResult_ = false;
    for (int p = 1; p <= kPlaces; ++p) {
        auto* panel = find(std::string("panel_result.") + kPlacePanels[p - 1]);
        const bool present = std::size_t(p) <= previous.infos.size();
        panel->setVisible(present);
        if (!present) continue;
        const auto& guild = previous.infos[std::size_t(p - 1)];
        setText(inside(*panel, "txt_name"), guild.guildName);
        setText(inside(*panel, "txt_fwq"), guild.serverName);
        showBanner(inside(*panel, "img_qizhi"), inside(*panel, "img_qizhi.img_biaozhi"), guild.bannerId);
        if (p == 1) drawChampionMembers(*panel, previous.members);
    }
    drawServerBest(*find("panel_result.panel_bf"), previous);
    showOwnPlace(previous.myRank);
}

// --- the guild ranking ---------------------------------------------------------------------------------------------

CrossFightList::CrossFightList() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossFightList");
    setLayerName(std::string(kCrossListPath));
}

void CrossFightList::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ =
        kit::RowList(*find("panel_paiming"), *find("bg_1"), [this](QKWidget& row, int index) { fillRow(row, index); });
    find("img_lineshang")->setVisible(false);
    if (auto* view = rows_.view())
        view->addZQListener(QKTABLEVIEW_SCROLL,
                            [this](QKTableView& v) { showScrollHints(&v, find("img_lineshang"), find("img_linedi")); });
}

void CrossFightList::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
}

void CrossFightList::onShow() {
    BaseLayer::onShow();
    freshUI();
}

void CrossFightList::freshUI() {
    const auto& ranking = battle().allCityInfo();
    rows_.setCount(ranking ? int(ranking->guildList.size()) : 0);
    showScrollHints(rows_.view(), find("img_lineshang"), find("img_linedi"));
    const int mine = ranking ? ranking->myRank : 0;
    find("txt_benbang.txt_num")->setVisible(mine > 0);
    find("txt_benbang.txt_wsb")->setVisible(mine <= 0);
    if (mine > 0) setText(find("txt_benbang.txt_num"), std::to_string(mine));
    // Places count from 1 in the list's order: place 3 reads entry 2. mine is above 0 only when
    // there is a ranking, so an absent one is not read.
    const int score = mine > 0 ? ranking->guildList[std::size_t(mine - 1)].score : 0;
    setText(find("txt_slz.txt_num"), std::to_string(score));
}

void CrossFightList::fillRow(QKWidget& row, int index) {
    const auto& ranking = battle().allCityInfo();
    // An index beyond the ranking, or a missing ranking, hides the row instead of leaving a former
    // guild's data on it.
    if (!ranking || index >= int(ranking->guildList.size())) {
        row.setVisible(false);
        return;
    }
    row.setVisible(true);
    const auto& guild = ranking->guildList[std::size_t(index)];
    setText(inside(row, "txt_name"), guild.guildName);
    setText(inside(row, "txt2"), std::to_string(guild.score));
    setText(inside(row, "txt_qufu"), guild.serverName);
    showPlace(inside(row, "img_shunxu"), inside(row, "txt_shunxu"), index + 1);
}

}  // namespace nf::guild_wars

/*
 * Draws the map of the city phase, with sign-ups in state 2 and fights in state 3, and the popup
 * in which a guild signs up for one city. Eight configured moments cut the phase into seven
 * windows; the map counts down to the end of the current one and works out the next when it runs
 * out. A tap on a city asks the manager for that city's data by state. The popup is filled through
 * setCityId, which reads the city data the manager holds and starts the cool-down that holds back
 * a new sign-up.
 */
#include "game/features/guild_wars/CrossFightMapLayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FightSignUp.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<CrossFightMapLayer> mapRegistration{std::string(kCrossMapPath)};
const ScreenRegistration<CrossFightGuildSignUp> cityRegistration{std::string(kCrossCityPath)};

constexpr double kMapTickMs = 1000;
constexpr std::string_view kAttacking = "effect/mission_attacking.xml", kAttackingName = "mission_attacking_anim";
constexpr float kAttackingScale = 0.5f;
/// The window labels' list and the windows whose sign-ups the map offers.
constexpr int kFirstApply = 1, kSecondApply = 5, kBreak = 4, kLastWindow = 7;
constexpr int kCardsPerRow = 2;
constexpr float kCardGap = 10;

/// The eight moments of the city phase, in week seconds, in order.
constexpr std::array<std::string_view, 8> kMoments{"CrossGuildBattleManager.ActivityState_2",
                                                   "CrossGuildBattleManager.ActivityState_Apply_End_1",
                                                   "CrossGuildBattleManager.ActivityState_Fight_Begin_1",
                                                   "CrossGuildBattleManager.ActivityState_Fight_End_1",
                                                   "CrossGuildBattleManager.ActivityState_Fight_Wait",
                                                   "CrossGuildBattleManager.ActivityState_Apply_End_2",
                                                   "CrossGuildBattleManager.ActivityState_Fight_Begin_2",
                                                   "CrossGuildBattleManager.ActivityState_Fight_End_2"};

std::int64_t momentAt(std::size_t i) { return static_cast<std::int64_t>(data::ConstantData().getValue(kMoments[i])); }

std::string slotName(std::string_view stem, int slot) { return std::string(stem) + std::to_string(slot); }

/// Shows a looping effect on a node, made the first time it is needed.
void showEffect(QKWidget& parent, bool shown) {
    // The effect is looked up by its name among the children, so repeated draws reuse one node and
    // need no field for it. Hiding one that was never made creates nothing.
    auto* existing = dynamic_cast<QKWidget*>(parent.getChildByName(std::string(kAttackingName)));
    if (!existing && !shown) return;
    if (!existing) {
        const Size size = parent.getSize();
        existing = kit::EffectPlayer::play(parent, kAttacking,
                                           {.at = {size.width / 2, size.height / 2},
                                            .z = 2,
                                            .loop = true,
                                            .scale = kAttackingScale,
                                            .name = std::string(kAttackingName)});
    }
    if (existing) existing->setVisible(shown);
}

}  // namespace

// kMapIdIndex gives the slot of each city, so the way back is a search. A slot that no city has
// yields city 1.
int getCityIdByIndex(int slot) {
    for (int k = 1; k <= kCities; ++k)
        if (kMapIdIndex[std::size_t(k - 1)] == slot) return k;
    return 1;
}

// Window w runs from moment w - 1 up to but not including moment w, with moments counted from 0. A
// time between moments 3 and 4 gives window 4, the break, and a time equal to moment 4 already
// gives 5. Before the first moment and from the last on there is no window. The search needs the
// moments in ascending order.
std::optional<int> cityWindowAt(std::int64_t now) {
    if (now < momentAt(0) || now >= momentAt(kMoments.size() - 1)) return std::nullopt;
    for (int w = 1; w <= kLastWindow; ++w)
        if (now < momentAt(std::size_t(w))) return w;
    return std::nullopt;
}

// Window w ends at moment w, the same bound cityWindowAt tests, so for a window it has returned
// the end lies after now. The clamp keeps other numbers within the table.
std::int64_t cityWindowEnd(int window) { return momentAt(std::size_t(std::clamp(window, 1, kLastWindow))); }

// --- the map -------------------------------------------------------------------------------------------------------

CrossFightMapLayer::CrossFightMapLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("CrossFightMapLayer");
    setLayerName(std::string(kCrossMapPath));
}

void CrossFightMapLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::CrossGuildBattle, {data::HeadResType::SYCEE});
    for (int slot = 1; slot <= kCities; ++slot) find(slotName("img_xz", slot) + "_high")->setVisible(false);
}

void CrossFightMapLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int slot = 1; slot <= kCities; ++slot) {
        auto* area = find(slotName("img_click_", slot));
        area->setTouchEnabled(true);
        onClick(*area, [this, slot] { onCityTap(slot); });
        area->addZQListener(QKWIDGET_TOUCHBEGAN, [this, slot] { highlight(slot, true); });
        // Both endings are needed: a touch that is cancelled instead of ended would leave the city
        // lit.
        for (const auto& ended : {QKWIDGET_TOUCHENDED, QKWIDGET_TOUCHCANCELLED})
            area->addZQListener(ended, [this, slot] { highlight(slot, false); });
    }
    onClick("btn_apply", [this] { onApplyClick(); });
    onClick("btn_buzhen", [] { battle().btnArmyClick(); });
    onClick("btn_kfsd", [] { the<mall::MallManager>().openMallLayerByType(data::EnumMallType::HonorMall, 1); });
    onClick("btn_slph", [] { battle().gainAllCityInfo(); });
    onClick("btn_reward", [] { battle().openRewardLayer(); });
    onClick("btn_guizhe", [] { battle().openRuleLayer(); });
    listen(CrossGuildBattleManager::GuildBattleCurrentStateNotice, [] {
        auto& b = battle();
        switch (b.getActivityState()) {
            case CrossGuildBattleManager::ActivityState_2:
                b.gainQualifyingInfoList();
                return b.gainApplySimpleInfo();
            case CrossGuildBattleManager::ActivityState_3:
                return b.gainCityBattleSimpleInfo();
            default:
                return b.openCurrLayer(true);
        }
    });
}

void CrossFightMapLayer::removeEvents() {
    timer_.reset();
    TopBarScreen::removeEvents();
}

void CrossFightMapLayer::highlight(int slot, bool on) {
    for (int s = 1; s <= kCities; ++s) find(slotName("img_xz", s) + "_high")->setVisible(on && s == slot);
}

// The same tap asks for sign-ups in state 2 and for fights in state 3; in any other state it does
// nothing.
void CrossFightMapLayer::onCityTap(int slot) {
    const int city = getCityIdByIndex(slot);
    switch (battle().getActivityState()) {
        case CrossGuildBattleManager::ActivityState_2:
            return battle().gainCityInfo(city);
        case CrossGuildBattleManager::ActivityState_3:
            return battle().gainCityBattleInfos(city);
        default:
            return;
    }
}

void CrossFightMapLayer::onApplyClick() {
    // The state may have changed since the button was drawn, so it is tested again before the
    // popup is made.
    if (battle().getActivityState() != CrossGuildBattleManager::ActivityState_2) return;
    if (!battle().isCanApply()) {
        toastMessage(data::text("faction_no_levelup"));
        return;
    }
    auto& alerts = the<AlertManager>();
    auto& signUp =
        alerts.addLayerByFile<CrossFightSignUp>(kCrossSignUpPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // Filled before show(), so the popup appears with its members in place.
    signUp.updateMemberInfo();
    alerts.show();
}

void CrossFightMapLayer::showCrossFightInfo() {
    switch (battle().getActivityState()) {
        case CrossGuildBattleManager::ActivityState_2:
            return showApplyInfoLayer();
        case CrossGuildBattleManager::ActivityState_3:
            return showFightInfoLayer();
        default:
            return battle().openCurrLayer(true);
    }
}

void CrossFightMapLayer::showApplyInfoLayer() {
    auto& b = battle();
    // The buttons are set visible first because the later steps only take them away: a player who
    // may not apply loses both, and freshCountTime hides btn_apply outside the sign-up windows. In
    // the reverse order they would come back.
    find("btn_apply")->setVisible(true);
    find("btn_buzhen")->setVisible(true);
    find("panel_baoming")->setVisible(true);
    find("panel_fight")->setVisible(false);
    const auto& simple = b.applySimpleInfo();
    for (int k = 1; k <= kCities; ++k) {
        const int slot = kMapIdIndex[std::size_t(k - 1)];
        const auto* row = data::CrossGuildBattleCityData().objectByID(k);
        auto* label = find(slotName("panel_sl", slot));
        setText(inside(*label, "txt_num"), row ? std::to_string(row->score) : std::string());
        const bool mine = simple.cityId == k;
        inside(*label, "img_ybm")->setVisible(mine);
        find(slotName("img_xz", slot))->setVisible(mine);
        auto* marker = find("panel_baoming." + slotName("img_baoming", slot));
        // Hidden first, so a city whose sign-ups have gone since the last draw loses its marker
        // through the continue below.
        marker->setVisible(false);
        const ApplyCity* city = b.getApplySimpleInfoByCityId(k);
        if (!city || city->count == 0) continue;
        marker->setVisible(true);
        setText(inside(*marker, "img_hongdi.txt_bm"), std::to_string(city->count));
        auto* guild = inside(*marker, "panel_qizhi2");
        setText(inside(*guild, "txt_bm"), city->guildName);
        showBanner(inside(*guild, "img_qizhi"), inside(*guild, "img_qizhi.img_biaozhi"), city->bannerId);
    }
    if (!b.isCanApply()) {
        find("btn_apply")->setVisible(false);
        find("btn_buzhen")->setVisible(false);
    }
    freshCountTime();
}

void CrossFightMapLayer::showFightInfoLayer() {
    auto& b = battle();
    find("btn_apply")->setVisible(false);
    find("panel_baoming")->setVisible(false);
    find("btn_buzhen")->setVisible(true);
    find("panel_fight")->setVisible(true);
    const std::int64_t now = b.getCurrSecond();
    const auto window = cityWindowAt(now);
    // Fights count as running until the last moment, except in the break. An empty window does not
    // equal kBreak, so the second test is what ends them after the phase.
    running_ = !(window == kBreak || now >= momentAt(kMoments.size() - 1));
    const auto& simple = b.cityBattleSimpleInfo();
    for (int k = 1; k <= kCities; ++k) {
        const int slot = kMapIdIndex[std::size_t(k - 1)];
        const auto* row = data::CrossGuildBattleCityData().objectByID(k);
        auto* label = find(slotName("panel_sl", slot));
        setText(inside(*label, "txt_num"), row ? std::to_string(row->score) : std::string());
        inside(*label, "img_ybm")->setVisible(false);
        find(slotName("img_xz", slot))->setVisible(simple.cityId == k);
        auto* marker = find("panel_fight." + slotName("img_baoming", slot));
        const CityFight* city = b.getCityBattleSimpleInfoByCityId(k);
        marker->setVisible(city != nullptr);
        if (!city) continue;
        for (int side = 1; side <= 2; ++side) {
            auto* panel = inside(*marker, slotName("panel_qizhi", side));
            const bool present = std::size_t(side) <= city->infos.size();
            // While no fights run, just the first guild stays on the map and its opponent hides.
            panel->setVisible(present && (side == 1 || running_));
            if (!present) continue;
            const auto& guild = city->infos[std::size_t(side - 1)];
            setText(inside(*panel, "txt_bm"), guild.guildName);
            showBanner(inside(*panel, "img_qizhi"), inside(*panel, "img_qizhi.img_biaozhi"), guild.bannerId);
        }
        auto* count = inside(*marker, "img_hongdi");
        // The count is the first guild's. With no guild there is no front() to read, so the label
        // hides and its text is left alone.
        count->setVisible(!city->infos.empty());
        if (!city->infos.empty())
            setText(inside(*count, "txt_bm"),
                    data::stringUtils::format(data::text("CrossFightBattle_Def_Success"), city->infos.front().winCount)
                        .value_or(""));
        showEffect(*inside(*marker, "img_vs"), running_);
    }
    if (!b.isCanApply()) find("btn_buzhen")->setVisible(false);
    freshCountTime();
}

// Negative times show as zero. 3725 seconds give 1 hour, 2 minutes and 5 seconds: 3725 / 3600 = 1,
// 3725 % 3600 / 60 = 125 / 60 = 2, and 3725 % 60 = 5.
std::string CrossFightMapLayer::getApplyIntervalTimeDes(std::int64_t seconds) {
    const std::int64_t r = std::max<std::int64_t>(0, seconds);
    return data::stringUtils::format(data::text("CrossFightBattle_TimeShow"), r / 3600, r % 3600 / 60, r % 60)
        .value_or("");
}

// Works out the window from the clock and sets the countdown to its end. It runs at each draw and
// again from the timer when a window ends, so the label moves on to the next window without a new
// draw.
void CrossFightMapLayer::freshCountTime() {
    const std::int64_t now = battle().getCurrSecond();
    remaining_ = 0;
    const auto window = cityWindowAt(now);
    // Outside the phase the closing text replaces the time, and the timer is removed because there
    // is no end left to count to.
    if (!window) {
        find("panel_time")->setVisible(false);
        find("txt_endShow")->setVisible(true);
        if (timer_) the<Director>().removeTimer(*timer_);
        timer_.reset();
        return;
    }
    find("txt_endShow")->setVisible(false);
    find("panel_time")->setVisible(true);
    remaining_ = cityWindowEnd(*window) - now;
    const auto& labels = data::textList("CrossFightBattle_MapLayer_Txt");
    // Windows count from 1 and labels from 0: window 4 takes labels[3]. A list that is too short
    // gives an empty label.
    setText(find("panel_time.txt_shili"),
            std::size_t(*window) <= labels.size() ? labels[std::size_t(*window - 1)] : "");
    // Sign-up is open in windows 1 and 5 alone. The button is never shown from here, which is left
    // to showApplyInfoLayer, so the fight view keeps it hidden.
    if (*window != kFirstApply && *window != kSecondApply) find("btn_apply")->setVisible(false);
    if (!timer_) {
        timer_ = addTimer(kMapTickMs, Timers::kForever, nullptr, [this](double) {
            remaining_ -= 1;
            // The ticks count on their own; at zero the clock is read again, which also clears any
            // drift gathered during the window.
            if (remaining_ <= 0) return freshCountTime();
            writeCountdown();
        });
        writeCountdown();
    } else if (remaining_ > 0) {
        // A running timer is kept and just gets the new remaining_. Writing here saves waiting for
        // its next tick.
        writeCountdown();
    }
}

void CrossFightMapLayer::writeCountdown() { setText(find("panel_time.txt_time"), getApplyIntervalTimeDes(remaining_)); }

// --- the city sign-up popup ----------------------------------------------------------------------------------------

CrossFightGuildSignUp::CrossFightGuildSignUp() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossFightGuildSignUp");
    setLayerName(std::string(kCrossCityPath));
}

void CrossFightGuildSignUp::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("panel_bpmingzi1"),
                         [this](QKWidget& card, int index) { fillRow(card, index); },
                         {.perRow = kCardsPerRow, .itemGap = kCardGap});
    find("img_lineshang")->setVisible(false);
    if (auto* view = rows_.view())
        view->addZQListener(QKTABLEVIEW_SCROLL,
                            [this](QKTableView& v) { showScrollHints(&v, find("img_lineshang"), find("img_linedi")); });
    find("txt_suoxu2")->setVisible(false);
}

void CrossFightGuildSignUp::registerEvents() {
    onClick("btn_return", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_juezhu", [this] { onSignUp(); });
}

void CrossFightGuildSignUp::removeEvents() {
    timer_.reset();
    // The opening animation plays again at the next showing.
    played_ = false;
    BaseLayer::removeEvents();
}

// The animation plays once until removeEvents clears the flag, so a repeated onShow in between
// does not start it again.
void CrossFightGuildSignUp::onShow() {
    BaseLayer::onShow();
    if (played_) return;
    played_ = true;
    kit::playLayoutAnimation(*this, "Action0");
}

// Score, description and picture come from the table by id, but the guilds and the last change
// come from the manager, so its cityInfo() has to hold the same city by then.
void CrossFightGuildSignUp::setCityId(int cityId) {
    cityId_ = cityId;
    const auto* row = data::CrossGuildBattleCityData().objectByID(cityId);
    if (!row) return;
    setText(find("txt_sl"), std::to_string(row->score));
    setText(find("txt_miaoshu"), row->describe);
    if (!row->icon.empty()) setPicture(find("img_di"), row->icon);
    const auto& guilds = battle().cityInfo().infos;
    rows_.setCount(int(guilds.size()));
    showScrollHints(rows_.view(), find("img_lineshang"), find("img_linedi"));
    // A former cool-down has to end here, since the code below may return early; otherwise
    // remaining_ would go on blocking onSignUp.
    stopTimer();
    find("txt_suoxu2")->setVisible(false);
    const auto& last = battle().cityInfo().lastUpdateTime;
    if (!last) return;
    // The constant is in minutes and lastUpdateTime in milliseconds. With 5 minutes the cool-down
    // is 300 seconds; a last change 120 seconds ago leaves 180, shown as 00:03:00. Both times are
    // floored to whole seconds before they are subtracted.
    const std::int64_t coolDown =
        60 * static_cast<std::int64_t>(data::ConstantData().getValue("CrossGuildBattleManager.applyInterval"));
    const std::int64_t elapsed = static_cast<std::int64_t>(std::floor(the<model::MainPlayer>().getNowtime())) -
                                 static_cast<std::int64_t>(std::floor(double(*last) / 1000));
    if (elapsed >= coolDown) return;
    remaining_ = coolDown - elapsed;
    auto* hint = find("txt_suoxu2");
    hint->setVisible(true);
    setText(hint, coolDownText(remaining_));
    timer_ = addTimer(kMapTickMs, Timers::kForever, nullptr, [this](double) {
        remaining_ -= 1;
        if (remaining_ <= 0) {
            find("txt_suoxu2")->setVisible(false);
            return stopTimer();
        }
        setText(find("txt_suoxu2"), coolDownText(remaining_));
    });
}

std::string CrossFightGuildSignUp::coolDownText(std::int64_t seconds) {
    const std::int64_t r = std::max<std::int64_t>(0, seconds);
    return data::stringUtils::format(data::text("CrossFightBattle_ApplyInterVal_Txt"),
                                     fmt::format("00:{:02d}:{:02d}", r / 60, r % 60))
        .value_or("");
}

// Clears remaining_ too, because onSignUp takes any value above 0 as a running cool-down.
void CrossFightGuildSignUp::stopTimer() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    remaining_ = 0;
}

void CrossFightGuildSignUp::fillRow(QKWidget& card, int index) {
    const auto& guilds = battle().cityInfo().infos;
    // An index past the last guild, such as the second card of a row when the number of guilds is
    // odd, hides its card.
    if (index >= int(guilds.size())) {
        card.setVisible(false);
        return;
    }
    card.setVisible(true);
    const auto& guild = guilds[std::size_t(index)];
    setText(inside(card, "txt_bm"), guild.guildName);
    setText(inside(card, "txt_fwq"), guild.serverName);
    showBanner(inside(card, "img_qizhi"), inside(card, "img_qizhi.img_biaozhi"), guild.bannerId);
}

void CrossFightGuildSignUp::onSignUp() {
    // During the cool-down no request goes out, and the toast shows the time left in the same
    // words as the hint. Without a last change on record there is no cool-down, so a first sign-up
    // is not held back.
    if (remaining_ > 0) {
        toastMessage(coolDownText(remaining_));
        return;
    }
    battle().updateCity(cityId_);
}

}  // namespace nf::guild_wars

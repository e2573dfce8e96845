/*
 * Draws one city's fight from the manager's last city battle reply and lets the guild's attack be
 * moved there. Drawing goes through setCityId: it fills the duel, the queue and the ranking, then
 * sets the countdown from the week clock. The manager calls it when the screen opens and again on
 * each refresh, so it must cope with a timer and an effect that are already there. The row
 * callbacks keep no data and read the manager's info as they fill, so that info has to be stored
 * before the counts are set.
 */
#include "game/features/guild_wars/CrossFightMessage.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "widgets/QKArmature.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<CrossFightMessage> crossFightMessageRegistration{std::string(kCrossMessagePath)};

// One tick stands for one second, because each tick takes 1 off remaining_; another period would
// make the countdown drift from the week clock.
constexpr double kMessageTickMs = 1000;
constexpr std::string_view kAttackEffect = "effect/mission_attacking.xml", kAttackEffectName = "mission_attacking_anim";
/// The holder and its attacker stand first in the queue; the waiting guilds after them.
constexpr std::size_t kDuelists = 2;

// Gives a moment of the battle's calendar in whole week seconds, so that it compares directly with
// getCurrSecond().
std::int64_t crossConstant(std::string_view key) {
    return static_cast<std::int64_t>(data::ConstantData().getValue(key));
}

std::string defences(int count) {
    return data::stringUtils::format(data::text("CrossFightBattle_Def_Success"), count).value_or("");
}

void showGuild(QKWidget& panel, const CityRank& guild) {
    setText(inside(panel, "txt_name"), guild.guildName);
    setText(inside(panel, "txt_fwq"), guild.serverName);
    showBanner(inside(panel, "img_qizhi"), inside(panel, "img_qizhi.img_biaozhi"), guild.bannerId);
}

}  // namespace

CrossFightMessage::CrossFightMessage() : TopBarScreen(std::string(kLayout)) {
    setClassName("CrossFightMessage");
    setLayerName(std::string(kCrossMessagePath));
}

void CrossFightMessage::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::KFWLDH, {data::HeadResType::SYCEE});
    find("btn_check1")->setVisible(false);
    find("txt_time")->setVisible(false);
    queue_ = kit::RowList(*find("panel_huadong"), *find("panel_huadong.panel_qizhi1"),
                          [this](QKWidget& cell, int index) { fillQueue(cell, index); },
                          {.direction = ScrollDirection::Horizontal});
    ranking_ = kit::RowList(*find("panel_jifen"), *find("panel_jifen.panel_qizhi1"),
                            [this](QKWidget& cell, int index) { fillRank(cell, index); },
                            {.direction = ScrollDirection::Horizontal});
}

void CrossFightMessage::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_juezhu", [this] { onApplyBtnClick(); });
    onClick("btn_slph", [this] { battle().gainGuildBattleWarInfos(cityId_); });
    onClick("btn_jiangli", [] { battle().openRewardLayer(); });
    onClick("btn_guizhe", [] { battle().openRuleLayer(); });
    // While the fights run, a state notice asks for fresh city info, and the reply comes back into
    // this open screen through setCityId.
    listen(CrossGuildBattleManager::GuildBattleCurrentStateNotice, [this] {
        if (battle().getActivityState() == CrossGuildBattleManager::ActivityState_3)
            return battle().gainCityBattleInfos(cityId_);
        // The fights are over: back to the screen below, which follows the new state itself.
        the<AlertManager>().closeAllToLayer(*this);
    });
}

void CrossFightMessage::removeEvents() {
    timer_.reset();
    TopBarScreen::removeEvents();
}

std::string CrossFightMessage::getApplyIntervalTimeDes(std::int64_t seconds) {
    return data::stringUtils::format(data::text("CrossFightBattle_FightEnd_Txt"), clockText(seconds)).value_or("");
}

void CrossFightMessage::setCityId(int cityId) {
    cityId_ = cityId;
    auto& b = battle();
    const auto& info = b.cityBattleInfos();
    if (const auto* row = data::CrossGuildBattleCityData().objectByID(cityId)) {
        setText(find("panel_jifen.txt_bmbp"),
                data::stringUtils::format(data::text("CrossFightBattle_MapRankDes"), row->name).value_or(""));
        if (!row->title.empty() && hasTopBar()) topBar().setTitleImg(row->title);
    }
    // The queue holds the two duelists as well: five queued guilds make three waiting cells, and
    // one or none makes zero instead of a negative count. The hint below counts the full queue, so
    // it shows from six guilds on, four of them waiting.
    const int queued = int(info.battleQueue.size());
    queue_.setCount(std::max(queued - int(kDuelists), 0));
    find("panel_duizhan.btn_left")->setVisible(queued >= kQueueHint);
    ranking_.setCount(int(info.rankInfos.size()));

    auto* vs = find("panel_duizhan.img_vs");
    // A refresh runs this again; the lookup by name keeps a second copy of the effect from being
    // stacked on the picture.
    if (!vs->getChildByName(std::string(kAttackEffectName))) {
        const Size size = vs->getSize();
        kit::EffectPlayer::play(
            *vs, kAttackEffect,
            {.at = {size.width / 2, size.height / 2}, .z = 2, .name = std::string(kAttackEffectName)});
    }
    // Null when the queue is too short or the guild is missing from the guild list; drawDuel then
    // hides that side.
    const auto guildAt = [&](std::size_t i) {
        return i < info.battleQueue.size() ? b.getGuildInfoInCityBattleInfoById(info.battleQueue[i]) : nullptr;
    };
    drawDuel(1, guildAt(0));
    drawDuel(2, guildAt(1));

    // The fight window: the first until the second sign-up opens, the second after it.
    const std::int64_t now = b.getCurrSecond();
    // With the window ends at 100 and 300 and the second sign-up opening at 200, second 90 leaves
    // 10, second 150 gives -50 and so ends the window, and second 250 leaves 50.
    remaining_ = (now < crossConstant("CrossGuildBattleManager.ActivityState_Fight_Wait")
                      ? crossConstant("CrossGuildBattleManager.ActivityState_Fight_End_1")
                      : crossConstant("CrossGuildBattleManager.ActivityState_Fight_End_2")) -
                 now;
    // Has to follow drawDuel, which may just have shown the attacker's panel that windowOver
    // hides.
    if (remaining_ < 0) return windowOver();
    if (remaining_ == 0) return;
    find("txt_time2")->setVisible(true);
    find("panel_huadong")->setVisible(true);
    if (auto* effect = dynamic_cast<QKWidget*>(vs->getChildByName(std::string(kAttackEffectName))))
        effect->setVisible(true);
    // A running timer goes on with the remaining_ just recomputed, so a refresh corrects the
    // countdown without starting a second timer.
    if (timer_) return;
    setText(find("txt_time2"), getApplyIntervalTimeDes(remaining_));
    timer_ = addTimer(kMessageTickMs, Timers::kForever, nullptr, [this](double) {
        remaining_ -= 1;
        if (remaining_ <= 0) return windowOver();
        setText(find("txt_time2"), getApplyIntervalTimeDes(remaining_));
    });
}

// Reached from the timer's own callback and from setCityId when the screen is drawn outside a
// fight window, so there may be no timer to remove.
void CrossFightMessage::windowOver() {
    find("txt_time2")->setVisible(false);
    find("panel_huadong")->setVisible(false);
    find("panel_duizhan.panel_qizhi2")->setVisible(false);
    auto* vs = find("panel_duizhan.img_vs");
    if (auto* effect = dynamic_cast<QKWidget*>(vs->getChildByName(std::string(kAttackEffectName))))
        effect->setVisible(false);
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void CrossFightMessage::drawDuel(int side, const CityRank* guild) {
    auto* panel = find("panel_duizhan.panel_qizhi" + std::to_string(side));
    panel->setVisible(guild != nullptr);
    if (!guild) return;
    showGuild(*panel, *guild);
    setText(inside(*panel, "txt_fightRecord"), defences(guild->winCount));
}

void CrossFightMessage::fillQueue(QKWidget& cell, int index) {
    const auto& queue = battle().cityBattleInfos().battleQueue;
    // Cell 0 shows queue[2], the first guild behind the duelists.
    const std::size_t at = std::size_t(index) + kDuelists;
    const CityRank* guild = at < queue.size() ? battle().getGuildInfoInCityBattleInfoById(queue[at]) : nullptr;
    cell.setVisible(guild != nullptr);
    if (guild) showGuild(cell, *guild);
}

void CrossFightMessage::fillRank(QKWidget& cell, int index) {
    const auto& ranks = battle().cityBattleInfos().rankInfos;
    if (index >= int(ranks.size())) {
        cell.setVisible(false);
        return;
    }
    cell.setVisible(true);
    const CityRank& guild = ranks[std::size_t(index)];
    showGuild(cell, guild);
    setText(inside(cell, "txt_num"), std::to_string(guild.score));
    setText(inside(cell, "txt_fs"), defences(guild.winCount));
    setText(inside(cell, "txt_jg"),
            data::stringUtils::format(data::text("CrossFightBattle_Atk_Success"), guild.lostCount).value_or(""));
    showPlace(inside(cell, "img_shunxu"), inside(cell, "txt_shunxu"), index + 1);
}

void CrossFightMessage::onApplyBtnClick() {
    auto& b = battle();
    if (!b.isCanApplyInState3()) {
        toastMessage(data::text("faction_no_levelup"));
        return;
    }
    // The manager stores a reply without an update count as 1, so the move is then refused as
    // already used.
    if (b.cityBattleInfos().updateCount > 0) {
        toastMessage(data::text("CrossFightBattle_EnoughApplyTime"));
        return;
    }
    const auto* row = data::CrossGuildBattleCityData().objectByID(cityId_);
    // Copied out so that the confirmation holds only the number and not this screen, which may be
    // closed by then. updateCity runs its own checks again once the player confirms.
    const int city = cityId_;
    the<connection::CommonManager>().showOperateSureLayer(
        [city](const std::any&) { the<CrossGuildBattleManager>().updateCity(city); }, nullptr,
        {.msg = data::stringUtils::format(data::text("CrossFightBattle_ChangeTxt"), row ? row->name : "")});
}

}  // namespace nf::guild_wars

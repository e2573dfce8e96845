// The champions tournament's brackets: the round's matches with their cards, bets before the games, each game told
// at the end of its fight period, the round's outcome until the next round's bracket, the bet box, the records and
// the replays.
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/ChampionsScreens.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {
namespace {

// Both screens are registered under their kPath, the same string that their constructors set as
// the layer name.
ScreenRegistration<KuaFuFirstRoundLayer> kuaFuFirstRoundLayerRegistration{std::string(KuaFuFirstRoundLayer::kPath)};
ScreenRegistration<KuaFuSecondRoundLayer> kuaFuSecondRoundLayerRegistration{std::string(KuaFuSecondRoundLayer::kPath)};

// The role row whose icon stands in when a player's own icon id has no row.
constexpr int kFallbackHead = 77;
/// Matches by round; the second screen's panels by round.
constexpr int kMatches[] = {0, 8, 4, 2, 1};
constexpr const char* kRoundPanels[] = {"", "Panel_16to8", "Panel_8to4", "Panel_4to2", "Panel_2to1"};
constexpr std::string_view kDotOn = "ui_new/Zhenbashai/img_yuandian2.png",
                           kDotOff = "ui_new/Zhenbashai/img_yuandian1.png";

// Game g is bit g - 1, so a mask of 5 (binary 101) means games 1 and 3 were won and game 2 lost.
// An absent mask reads as no wins. Games count from 1; 0 would shift by a negative amount.
bool bit(const std::optional<int>& mask, int game) { return (mask.value_or(0) >> (game - 1) & 1) != 0; }

void setShown(QKWidget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

std::string timeText(std::int64_t seconds) { return guild::FactionManager::getTimeString(double(seconds)); }

}  // namespace

KuaFuFirstRoundLayer::KuaFuFirstRoundLayer() : KuaFuRoundLayer(kLayout, true) {
    setClassName("KuaFuFirstRoundLayer");
    setLayerName(std::string(kPath));
}

KuaFuSecondRoundLayer::KuaFuSecondRoundLayer() : KuaFuRoundLayer(kLayout, false) {
    setClassName("KuaFuSecondRoundLayer");
    setLayerName(std::string(kPath));
}

// One class serves both screens: firstRound_ fixes round 1 and its single panel, while the other
// screen moves through rounds 2 to 4 with a panel for each.
KuaFuRoundLayer::KuaFuRoundLayer(std::string_view layout, bool firstRound)
    : TopBarScreen(std::string(layout)), firstRound_(firstRound) {}

void KuaFuRoundLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::KFWLDH, {data::HeadResType::SYCEE});
    kit::EffectPlayer::play(*find("bg"), "zhengbasai_jifen_bg", {.at = {568, 320}, .z = 100});
    if (!firstRound_) find("btn_buzhen")->setVisible(true);
    // The second screen starts at round 2 so that bindRound has a valid panel; setData then binds
    // the round really asked for.
    currRound_ = firstRound_ ? 1 : 2;
    bindRound();
}

// Points panel_, clockBox_ and matches_ at the current round's widgets. It must run after each
// change of currRound_ and before any drawing, since slot() and the clock read these three.
void KuaFuRoundLayer::bindRound() {
    matches_ = kMatches[currRound_];
    if (!firstRound_) {
        for (int r = 2; r <= 4; ++r) find(kRoundPanels[r])->setVisible(r == currRound_);
        for (int r = 2; r <= 4; ++r)
            if (auto* dot = find<QKImage>("Panel_shaichen.y" + std::to_string(r - 1)))
                dot->setTexture(std::string(r == currRound_ ? kDotOn : kDotOff));
        find("Panel_Content.img_title")->setVisible(currRound_ == 2);
        find("Panel_Content.img_title2")->setVisible(currRound_ > 2);
    }
    panel_ = find(kRoundPanels[currRound_]);
    clockBox_ = firstRound_ ? find("bg_yazhushijian") : kit::part(*panel_, "bg_yazhushijian");
    for (int i = 1; i <= matches_; ++i) {
        auto* anim = kit::part(*panel_, "panelAnim" + std::to_string(i));
        // bindRound may run again for the same panel, so a slot that already has its weekFight
        // child is passed over; without this, effects would pile up on it.
        if (!anim || anim->getChildByName("weekFight")) continue;
        if (auto* effect =
                kit::EffectPlayer::play(*anim, "effect/weekFight.xml", {.z = 100, .scale = 0.5f, .name = "weekFight"}))
            effect->setVisible(false);
        for (const char* card : {"role1_bg", "role2_bg"})
            if (auto* side = kit::part(*slot(i), card)) setShown(kit::part(*side, "panel_buff"), false);
    }
}

// Slots count from 1, like the widget names. Null means the panel has no such slot, and callers
// pass over it.
QKWidget* KuaFuRoundLayer::slot(int i) const {
    return panel_ ? kit::part(*panel_, "panel_" + std::to_string(i)) : nullptr;
}

void KuaFuRoundLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    onClick("btn_help", [] { tournament().openRuleLayer(); });
    onClick("btn_jiangli", [] { tournament().openRewardLayer(); });
    onClick("btn_zhanbao", [this] { tournament().openReportLayer(currRound_, reportRound_); });
    onClick("btn_buzhen", [] { tournament().btnAtkClick(); });
    onClick("btn_mubiao1", [] {
        the<lineup::ZhengbaManager>().pendingBoxKind() = MultiServerFightManager::kBetBox;
        tournament().openBox(MultiServerFightManager::kBetBox);
    });
    // A bet update redraws through the clock, not through showFightDetailsInfo alone: drawSlot
    // shows result marks and bet buttons regardless of the time, and the clock then hides those
    // that the present phase must not show.
    listen(MultiServerFightManager::CrossBetUpdate, [this] { showCutDownTimer(); });
    // From the answer only the rate is used; the match and player come from betIndex_ and
    // betPlayer_, as btnRateClick stored them. After two quick taps both therefore hold the later
    // choice.
    listen(MultiServerFightManager::BETRATE, [this](const s2c::REPONSE_CROSS_BET_RADIO_INFO& answer) {
        auto& alerts = the<AlertManager>();
        auto& popup = alerts.addLayerByFile<KuaFuBetsLayer>(KuaFuBetsLayer::kPath, LayerMode::BlockAndGrayClose);
        popup.setData(betPlayer_, currRound_, betIndex_, answer.betRadio);
        alerts.show();
    });
    listen(MultiServerFightManager::REPONSEBetWinCount, [this] { freshBoxInfo(); });
}

void KuaFuRoundLayer::removeEvents() {
    // The countdown's callbacks capture this screen, so it is stopped before the events go.
    countDownTimer_.stop();
    TopBarScreen::removeEvents();
    registered_ = false;
}

void KuaFuRoundLayer::onShow() {
    TopBarScreen::onShow();
    // The second screen refreshes its box in showFightDetailsInfo instead.
    if (firstRound_) freshBoxInfo();
}

void KuaFuRoundLayer::setData(int round) {
    if (!firstRound_) {
        // Round 1 becomes 2 and round 5 becomes 4, which keeps the panel lookup among the second
        // screen's three. The first screen ignores the argument and stays at round 1.
        currRound_ = std::clamp(round, 2, 4);
        bindRound();
    }
    // Reset before the clock runs: showCutDownTimer writes reportRound_ once the games have begun,
    // and before them the reports open with 0.
    reportRound_ = 0;
    showCutDownTimer();
}

// Works in two passes: first everything a previous record could have left is put back to neutral,
// then the record w is laid over it. Needs lastReplay_ to be sized already, which
// showFightDetailsInfo does just before its loop.
void KuaFuRoundLayer::drawSlot(int i, const ChampionsWarInfo* w) {
    QKWidget* match = slot(i);
    if (!match) return;
    QKWidget* cards[2] = {kit::part(*match, "role1_bg"), kit::part(*match, "role2_bg")};
    for (int side = 0; side < 2; ++side) {
        QKWidget* card = cards[side];
        if (!card) continue;
        if (auto* head = kit::part(*card, "icon_head")) {
            head->setVisible(false);
            head->setTouchEnabled(true);
            onClick(*head, [this, i, side] { openCheck(i, side == 0); });
        }
        for (const char* mark : {"icon_sheng", "icon_fu", "icon_yiya", "txt_name"})
            setShown(kit::part(*card, mark), false);
        setShown(kit::part(*card, "btn_yazhu"), true);
        for (int g = 1; g <= 3; ++g) setShown(kit::part(*card, "panel_dian" + std::to_string(g)), false);
    }
    setShown(kit::part(*match, "btn_zhanbao1"), false);
    if (auto* anim = kit::part(*panel_, "panelAnim" + std::to_string(i)))
        setShown(anim->getChildByName("weekFight"), false);
    if (!w) {
        for (auto* card : cards)
            if (card) setShown(kit::part(*card, "btn_yazhu"), false);
        return;
    }
    // An id of 0 counts as no opponent, just like an absent one.
    const bool hasDef = w->defPlayerId.has_value() && *w->defPlayerId != 0;
    const auto drawCard = [this, w](QKWidget* card, std::optional<std::int64_t> id,
                                    const std::optional<std::string>& name, std::optional<int> icon,
                                    std::optional<int> frame) {
        if (!card || !id) return;
        auto* head = kit::part<QKImage>(*card, "icon_head");
        if (head) {
            head->setVisible(true);
            const data::RoleRow* role = data::RoleData().objectByID(icon.value_or(0));
            if (!role) role = data::RoleData().objectByID(kFallbackHead);
            if (role) head->setTexture(role->getIconPath());
            kit::addFrameImg(*head, frame);
        }
        auto* label = kit::part(*card, "txt_name");
        setShown(label, true);
        kit::setLabelText(label, name.value_or(""));
        // The index and player id are captured by value, because w points into records_, which the
        // next redraw replaces.
        if (auto* bet = kit::part(*card, "btn_yazhu"))
            onClick(*bet, [this, index = w->index.value_or(0), player = *id] { btnRateClick(index, player); });
    };
    if (w->atkPlayerId) drawCard(cards[0], w->atkPlayerId, w->atkPlayerName, w->atkIcon, w->atkHeadPicFrame);
    if (hasDef) drawCard(cards[1], w->defPlayerId, w->defPlayerName, w->defIcon, w->defHeadPicFrame);
    // Without an opponent there is nothing to bet on, so both sides lose the button.
    if (!hasDef)
        for (auto* card : cards)
            if (card) setShown(kit::part(*card, "btn_yazhu"), false);
    const std::int64_t betOn = w->betPlayerId.value_or(0);
    // One bet per match: once it is placed neither side can be chosen, and the mark goes to the
    // side whose id equals the bet's.
    if (betOn != 0) {
        for (auto* card : cards)
            if (card) setShown(kit::part(*card, "btn_yazhu"), false);
        if (cards[0] && betOn == w->atkPlayerId.value_or(0)) setShown(kit::part(*cards[0], "icon_yiya"), true);
        if (cards[1] && hasDef && betOn == *w->defPlayerId) setShown(kit::part(*cards[1], "icon_yiya"), true);
    }
    const std::int64_t winner = w->winPlayerId.value_or(0);
    if (winner != 0) {
        const bool atkWon = winner == w->atkPlayerId.value_or(0);
        if (cards[0]) setShown(kit::part(*cards[0], atkWon ? "icon_sheng" : "icon_fu"), true);
        if (cards[1] && hasDef) setShown(kit::part(*cards[1], atkWon ? "icon_fu" : "icon_sheng"), true);
    }
    setShown(kit::part(*match, "btn_zhanbao1"), true);
    const auto& replays = w->replayId.value_or(std::vector<std::int64_t>{});
    // The report button plays the newest replay. 0 stands for none, and the tap then does nothing.
    const std::int64_t last = replays.empty() ? 0 : replays.back();
    lastReplay_[std::size_t(i)] = last;
    if (auto* report = kit::part(*match, "btn_zhanbao1"))
        onClick(*report, [last] {
            if (last != 0) tournament().onBtnReportClick(last);
        });
    // All three marks are drawn, even for games still to come. Those have a clear bit on both
    // sides and would look lost twice, so showCutDownTimer hides them while the games run.
    for (int g = 1; g <= 3; ++g) {
        for (int side = 0; side < 2; ++side) {
            if (!cards[side] || (side == 1 && !hasDef)) continue;
            auto* mark = kit::part(*cards[side], "panel_dian" + std::to_string(g));
            if (!mark) continue;
            const bool won = bit(side == 0 ? w->atkWinRound : w->defWinRound, g);
            mark->setVisible(true);
            setShown(kit::part(*mark, "img_sheng"), won);
            setShown(kit::part(*mark, "img_fu"), !won);
        }
    }
}

void KuaFuRoundLayer::showFightDetailsInfo() {
    records_ = tournament().getFightDataByRound(currRound_);
    // Slot numbers index this list directly, so it has one entry more than there are matches: 8
    // matches take 9 entries, with entry 0 unused.
    lastReplay_.assign(std::size_t(matches_) + 1, 0);
    // Records meet slots by position, not by their index field; slots beyond the list are drawn
    // empty.
    for (int i = 1; i <= matches_; ++i)
        drawSlot(i, std::size_t(i) <= records_.size() ? &records_[std::size_t(i - 1)] : nullptr);
    if (!firstRound_) freshBoxInfo();
}

// Redraws the whole bracket, then applies one of three phases: before the games, during them, or
// after the last. The countdown of the first two calls this method again when it runs out, which
// is how the screen moves on by itself.
void KuaFuRoundLayer::showCutDownTimer() {
    countDownTimer_.stop();
    showFightDetailsInfo();
    const std::int64_t now = tournament().getCurrSecond();
    // Round 1 reads the times of stage 5, round 4 those of stage 8.
    const auto times = tournament().getFightTimeByState(currRound_ + 4).value_or(StageTimes{});
    auto* caption = kit::part(*clockBox_, "txt_time");
    auto* label = kit::part<QKLabel>(*clockBox_, "txt_num");
    clockBox_->setVisible(true);
    countDownTimer_ = kit::Countdown(*this, label, timeText);
    const auto eachCard = [this](const std::function<void(QKWidget & match, QKWidget & card)>& fn) {
        for (int i = 1; i <= matches_; ++i)
            if (QKWidget* match = slot(i))
                for (const char* name : {"role1_bg", "role2_bg"})
                    if (auto* card = kit::part(*match, name)) fn(*match, *card);
    };
    // Bets are open here: results, game marks and replays are hidden, while the bet buttons stay
    // as drawSlot left them.
    if (now < times.fightTime) {
        eachCard([](QKWidget& match, QKWidget& card) {
            for (const char* mark : {"icon_sheng", "icon_fu"}) setShown(kit::part(card, mark), false);
            for (int g = 1; g <= 3; ++g) setShown(kit::part(card, "panel_dian" + std::to_string(g)), false);
            setShown(kit::part(match, "btn_zhanbao1"), false);
        });
        kit::setLabelText(caption, data::text("multiFight_yzsyTime"));
        return countDownTimer_.start(times.fightTime - now, [this] { showCutDownTimer(); });
    }
    if (now < times.endTime) {
        const RoundStatus at = tournament().getRoundAndStatus(times.fightTime, now);
        for (int i = 1; i <= matches_; ++i) {
            QKWidget* match = slot(i);
            if (!match) continue;
            setShown(kit::part(*match, "btn_zhanbao1"), false);
            auto* anim = kit::part(*panel_, "panelAnim" + std::to_string(i));
            auto* effect = anim ? anim->getChildByName("weekFight") : nullptr;
            setShown(effect, false);
            const bool held = std::size_t(i) <= records_.size();
            // The fighting effect runs only in slots that hold a record.
            if (at.status == 1 && effect && held) {
                effect->setVisible(true);
                if (auto* armature = dynamic_cast<QKArmature*>(effect)) armature->playByIndex(0);
            }
            // While game 2 is being fought marks 2 and 3 are hidden, so only game 1 is told; in
            // the break after game 2 only mark 3 is hidden.
            const int firstHidden = at.status == 1 ? at.game : at.game + 1;
            for (const char* name : {"role1_bg", "role2_bg"}) {
                auto* card = kit::part(*match, name);
                if (!card) continue;
                for (const char* mark : {"btn_yazhu", "icon_sheng", "icon_fu"}) setShown(kit::part(*card, mark), false);
                for (int g = firstHidden; g <= 3; ++g)
                    setShown(kit::part(*card, "panel_dian" + std::to_string(g)), false);
            }
            if (at.status == 2 && lastReplay_[std::size_t(i)] != 0) setShown(kit::part(*match, "btn_zhanbao1"), true);
        }
        // During game 2 this is 2; in the break after it, 3. The report button passes it on when
        // tapped.
        reportRound_ = at.status == 1 ? at.game : at.game + 1;
        if (at.status == 1) {
            kit::setLabelText(caption, data::textListAt("multiFight_fightTime32", at.game));
            // The fight period's end tells the game: the records are asked again, and this bracket reopens.
            return countDownTimer_.start(at.fightEnd - now, [this] {
                tournament().requestCrossChampionInfosWar(currRound_);
                showCutDownTimer();
            });
        }
        // After game 3 no further game can be announced, so the clock is hidden, yet the countdown
        // still runs to bring on the final phase.
        if (at.game < 3)
            kit::setLabelText(caption, data::textListAt("multiFight_CutDownTime32", at.game + 1));
        else
            clockBox_->setVisible(false);
        return countDownTimer_.start(at.gameEnd - now, [this] { showCutDownTimer(); });
    }
    reportRound_ = 4;
    eachCard([](QKWidget&, QKWidget& card) { setShown(kit::part(card, "btn_yazhu"), false); });
    kit::setLabelText(caption, data::text("multiFight_viewTime"));
    // If the next round's time has already passed the wait is 0, not negative.
    countDownTimer_.start(std::max<std::int64_t>(0, times.nextFightTime - now),
                          [this] { tournament().switchFightLayer(currRound_); });
}

void KuaFuRoundLayer::btnRateClick(int index, std::int64_t playerId) {
    // Stored before the request goes out, since the BETRATE listener fills the popup from these
    // two fields.
    betIndex_ = index;
    betPlayer_ = playerId;
    tournament().BetRateInfo(currRound_, index, playerId);
}

void KuaFuRoundLayer::freshBoxInfo() {
    auto* box = find("btn_mubiao1");
    auto* target = kit::part(*box, "txt_mubiao");
    auto* image = kit::part(*box, "img_baoxiang");
    // The glow is hidden first and shown again only at the end, so both early returns leave the
    // box dark.
    if (glow_) glow_->setVisible(false);
    const auto* row = data::ChampionsBoxData().objectByID(
        data::ChampionsBoxTable::boxKey(MultiServerFightManager::kBetBox, tournament().boxes.value_or(0)));
    if (target) target->setScale(0.8f);
    if (!row) return kit::setLabelText(target, data::text("zhengba_ZhengbaLayer_no_prize"));
    kit::setLabelText(target,
                      data::stringUtils::format(data::text("ZhengbaManager_YazhuWin"), row->value).value_or(""));
    // With a target of 5, 4 won bets leave the box dark and 5 light it.
    if (tournament().betWinCount.value_or(0) < row->value || !image) return;
    // The glow is drawn behind the box's picture, so it rings the box without washing it out.
    if (!glow_)
        glow_ = kit::EffectPlayer::play(*image, "effect/smallBox.xml",
                                        {.at = {23, 13}, .behindPicture = true, .name = "box_glow"});
    if (glow_) glow_->setVisible(true);
}

void KuaFuRoundLayer::openCheck(int i, bool attacker) {
    // The matches are read anew at the tap, so the popup shows the present record. A slot without
    // a record, or a side without a player, opens nothing.
    const auto matches = tournament().getFightDataByRound(currRound_);
    if (std::size_t(i) > matches.size()) return;
    const auto& w = matches[std::size_t(i - 1)];
    if (!(attacker ? w.atkPlayerId : w.defPlayerId)) return;
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<KuaFuCheckLayer>(KuaFuCheckLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::None)
        .setPlayer(attacker ? w.atkPlayerName.value_or("") : w.defPlayerName.value_or(""),
                   attacker ? w.atkServerName.value_or("") : w.defServerName.value_or(""),
                   attacker ? w.atkPower.value_or(0) : w.defPower.value_or(0),
                   attacker ? w.atkIcon.value_or(0) : w.defIcon.value_or(0),
                   attacker ? w.atkHeadPicFrame : w.defHeadPicFrame);
    alerts.show();
}

}  // namespace nf::tournaments

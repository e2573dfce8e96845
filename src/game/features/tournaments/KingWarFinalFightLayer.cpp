// The team contest's final, through betting, the three matches and the result: the two teams of the first match with
// their leaders, inspirations and the dots of the matches decided so far, the bet on one side, the final ranking, and
// the countdown that the state calls for.
#include <algorithm>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tournaments/KingWarFightScreens.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {

namespace {
// Runs the pane from the contest manager's data: a message or state change leads to a redraw, and
// the redraw copies the manager's match entries once and paints every part from that copy. A
// change of activity state only sends a request, while the final, bet and result messages trigger
// the drawing. The countdown is rebuilt with each redraw and also restarts itself when it runs
// out, so it follows the contest's state without a message. Side 0 stands for the attackers and
// side 1 for the defenders throughout.
ScreenRegistration<KingWarFinalFightLayer> kingWarFinalFightLayerRegistration{
    std::string(KingWarFinalFightLayer::kPath)};

constexpr Vec2 kVersusEffectAt{80, 150};
// Caps both the dots drawn per side and the entries read from the match list, so a longer list
// can't address a dot panel beyond the third.
constexpr int kFinalMatches = 3;
constexpr float kTimeGap = 6;

// The trailing dot lets callers append a child's name directly: sideName(1) + "txt_name" gives
// "panel_1.role2_bg.txt_name". Anything but 0 means the defenders' side.
std::string sideName(int side) { return side == 0 ? "panel_1.role1_bg." : "panel_1.role2_bg."; }
}  // namespace

KingWarFinalFightLayer::KingWarFinalFightLayer() : KingWarPane(std::string(kLayout)) {
    setClassName("KingWarFinalFightLayer");
    setLayerName(std::string(kPath));
}

void KingWarFinalFightLayer::initUI(const WidgetPtr& ui) {
    KingWarPane::initUI(ui);
    addTopBar(data::ModuleType::KFKingWar, {data::HeadResType::SYCEE});
    find("btn_zhanbao")->setVisible(false);
    // The effect is created once, under a name, and starts hidden; showCutDownTimer() later finds
    // it by that name and shows it during the matches only.
    if (auto* effect = kit::EffectPlayer::play(*find("img_vsbig"), "effect/weekFight.xml",
                                               {.at = kVersusEffectAt, .z = 100, .scale = 0.8f, .name = "vs_effect"}))
        effect->setVisible(false);
    auto* panel = find("Panel_Paihang");
    // The layout's own x is taken as the resting place before anything has moved the panel; the
    // slid-out place lies kSlide to its left, so a panel at x 500 would slide to 290.
    rankNodeInitX_ = panel->getPosition().x;
    rankNodeMoveX_ = rankNodeInitX_ - kSlide;
    ranks_ =
        kit::RowList(*find("Panel_Paihang.panel_gun"), *find("Panel_Paihang.panel_rank"), [this](QKWidget& row, int i) {
            kit::setLabelText(kit::part(row, "txt_xuhao"), std::to_string(i + 1));
            kit::part(row, "txt_num")->setVisible(false);
            // The ranking is read from the manager on each fill, so showRankInfo() needs only to
            // refresh the rows. The row count stays fixed at kRankRows: with 5 teams ranked, rows
            // 6 to 8 keep their place number but hide name, score and server.
            const auto& rank = contest().getFinalFightRankInfo();
            const bool filled = std::size_t(i) < rank.size();
            for (const char* name : {"txt_name", "txt_jifen", "txt_server"}) kit::part(row, name)->setVisible(filled);
            if (!filled) return;
            const auto& team = rank[std::size_t(i)];
            kit::setLabelText(kit::part(row, "txt_name"), team.name);
            kit::setLabelText(kit::part(row, "txt_jifen"),
                              data::text("multiFight_score") + std::to_string(team.integral));
            kit::setLabelText(kit::part(row, "txt_server"), team.serverName);
        });
    ranks_.setCount(kRankRows);
}

void KingWarFinalFightLayer::registerEvents() {
    // A second call before removeEvents() would add every listener again and send the request
    // twice.
    if (registered_) return;
    registered_ = true;
    KingWarPane::registerEvents();
    contest().requestFinalFightInfo();
    listen(KingOfWarManager::UpdateActivityState, [] { contest().requestFinalFightInfo(); });
    listen(KingOfWarManager::UpdateFinalFightMsg, [this] { redraw(); });
    listen(KingOfWarManager::UpdateBetMsg, [this] { redraw(); });
    listen(KingOfWarManager::UpdateResultMsg, [this] { redraw(); });
    listen(KingOfWarManager::UpdateInvitationMsg, [this] { onShow(); });
    listen(KingOfWarManager::UpdateNewChatMsg, [this] { onShow(); });
    listen(KingOfWarManager::BETRATE, [this](int ratio) { KingWarBetsLayer::open(playType_, ratio); });

    onClick("btn_buzhen", [] { contest().openAtkArmyLayer(); });
    onClick("btn_xiang", [] { contest().openFinalFightDetailLayer(); });
    for (int side = 0; side <= 1; ++side) {
        onClick(sideName(side) + "btn_yazhu", [this, side] {
            // The side has to be stored before the rate is asked for, because the BETRATE event
            // brings only the ratio and its listener takes the side from playType_.
            playType_ = side;
            contest().BetRateInfo(side);
        });
        onClick(sideName(side) + "panel_gw.btn_inspire2", [] { KingWarInspireLayer::open(); });
    }
    onClick(sideName(0) + "icon_head", [] { contest().openOtherTeamLayer("atk"); });
    onClick(sideName(1) + "icon_head", [] { contest().openOtherTeamLayer("def"); });
    onClick("btn_guizhe", [] { contest().openRuleLayer(); });
    onClick("btn_jiangli", [] { contest().openRewardLayer(); });
    onClick("btn_myteam", [] { contest().openMyTeamLayer(); });
    onClick("btn_teamchat", [this] {
        // The red state is cleared first so that onShow() already paints the button without its
        // dot before the chat opens.
        contest().setTeamChatRedState(false);
        onShow();
        contest().openChatLayer();
    });
    onClick("Panel_Paihang.btn_jifen", [this] { slideRanking(); });
}

void KingWarFinalFightLayer::removeEvents() {
    KingWarPane::removeEvents();
    // The countdown's callback uses this pane and one of its labels, so it must not outlive the
    // events. Clearing registered_ afterwards lets the pane register again when it comes back.
    if (countDownTimer_) the<Director>().removeTimer(*countDownTimer_);
    countDownTimer_.reset();
    registered_ = false;
}

void KingWarFinalFightLayer::onShow() {
    KingWarPane::onShow();
    the<connection::CommonManager>().setRedPoint(find("btn_teamchat"), contest().getTeamChatRedState(), "btnChat");
}

void KingWarFinalFightLayer::setData() {
    btnScoreFlag_ = false;
    auto* panel = find("Panel_Paihang");
    // A slide still under way must be stopped first: its closing step would flip btnScoreFlag_
    // after the reset, and the flag would no longer match where the panel stands.
    panel->stopAllActions();
    panel->setPosition({rankNodeInitX_, panel->getPosition().y});
    redraw();
}

void KingWarFinalFightLayer::redraw() {
    // Has to come before the four drawing steps, which all read playerInfo_ or the manager and so
    // show the same state of the matches.
    playerInfo_ = contest().getFinalFightPlayerInfo();
    showMyInfo();
    showRankInfo();
    showFightInfo();
    showCutDownTimer();
}

void KingWarFinalFightLayer::showMyInfo() {
    auto& manager = contest();
    const int state = manager.getActivityState();
    kit::setLabelText(find("Panel_Paihang.txt_paiming.txt_num"), std::to_string(manager.getFinalFightMyRank()));
    kit::setLabelText(find("Panel_Paihang.txt_jifen.txt_num"), std::to_string(manager.getFinalFightMyScore()));
    // Points into playerInfo_, so it holds only until the next redraw() assigns that member; null
    // while there is no entry, and then neither side counts as the player's own.
    const ContestFinalEntry* first = playerInfo_ && !playerInfo_->empty() ? &playerInfo_->front() : nullptr;
    const bool betting = state == KingOfWarManager::ActivityState_Betting;
    find("btn_xiang")->setVisible(!betting);
    find("txt_xiang")->setVisible(!betting);
    for (int side = 0; side <= 1; ++side) {
        // The inspiration panel appears only during betting, and only on the side that the first
        // match's entry marks as the player's team.
        const bool mine = first && (side == 0 ? first->atkIsMe : first->defIsMe);
        find(sideName(side) + "panel_gw")->setVisible(betting && mine);
    }
    find("btn_buzhen")->setVisible(manager.checkIsInFinalFight());
    find("txt_buzhen")->setVisible(manager.checkIsInFinalFight());
}

void KingWarFinalFightLayer::showRankInfo() { ranks_.refresh(); }

void KingWarFinalFightLayer::showFightInfo() {
    auto& manager = contest();
    const int state = manager.getActivityState();
    const bool first = manager.checkIsFirst();
    for (int side = 0; side <= 1; ++side) {
        const std::string at = sideName(side);
        // Everything optional is hidden first and the code below only switches parts on, so
        // nothing from an earlier state stays visible, even when the method returns early for lack
        // of entries.
        for (const char* name :
             {"icon_head", "txt_name", "txt_ygw", "txt_yll", "icon_sheng", "icon_fu", "icon_yiya", "btn_yazhu"})
            find(at + name)->setVisible(false);
        find(at + "img_leizhu")->setVisible(!first);
        for (int m = 1; m <= kFinalMatches; ++m) {
            find(at + "panel_dian" + std::to_string(m) + ".img_sheng")->setVisible(false);
            find(at + "panel_dian" + std::to_string(m) + ".img_fu")->setVisible(false);
        }
    }
    // Reset before the early return, so currRound() gives 0 when there are no entries.
    currRound_ = 0;
    if (!playerInfo_ || playerInfo_->empty()) return;
    const auto& entry = playerInfo_->front();
    const auto drawSide = [this](int side, std::optional<int> icon, const std::string& name, int inspire) {
        const std::string at = sideName(side);
        auto* head = find<QKImage>(at + "icon_head");
        // A team without an icon is looked up as hero 0.
        head->setTexture(contestHeadIcon(icon.value_or(0)));
        head->setVisible(true);
        head->setTouchEnabled(true);
        kit::setLabelText(find(at + "txt_name"), name);
        find(at + "txt_name")->setVisible(true);
        kit::setLabelText(find(at + "txt_ygw"), contestText("KingWarInspireTips", inspire));
        find(at + "txt_ygw")->setVisible(true);
    };
    drawSide(0, entry.atkUseIcon, entry.atkTeamName, entry.atkInspireNum);
    drawSide(1, entry.defUseIcon, entry.defTeamName, entry.defInspireNum);
    auto* titles = find(sideName(0) + "txt_yll");
    kit::setLabelText(titles, contestText("KingWarLianLei", entry.LeizhuCount));
    // The streak label exists for the attackers' side only in this drawing; the defenders' one
    // stays hidden, and a count of 0 hides this one as well.
    titles->setVisible(entry.LeizhuCount > 0);

    int atkWins = 0, defWins = 0;
    for (std::size_t i = 0; i < playerInfo_->size() && i < std::size_t(kFinalMatches); ++i) {
        const auto& result = (*playerInfo_)[i].fightResult;
        // An undecided match leaves its dot blank without ending the loop, and later dots keep
        // their own number. Result 0 is an attackers' win, any other value a defenders' win:
        // results 0, 1, 0 give atkWins 2, defWins 1 and currRound_ 3.
        if (!result) continue;
        const std::string dot = "panel_dian" + std::to_string(i + 1);
        const bool atkWon = *result == 0;
        find(sideName(0) + dot + (atkWon ? ".img_sheng" : ".img_fu"))->setVisible(true);
        find(sideName(1) + dot + (atkWon ? ".img_fu" : ".img_sheng"))->setVisible(true);
        ++(atkWon ? atkWins : defWins);
        ++currRound_;
    }
    // The overall winner is shown only once all three matches are decided; three is odd, so the
    // two counts can't be equal. When the attackers lose, their streak label goes too.
    if (currRound_ == kFinalMatches) {
        const bool atkWon = atkWins > defWins;
        if (!atkWon) titles->setVisible(false);
        find(sideName(0) + (atkWon ? "icon_sheng" : "icon_fu"))->setVisible(true);
        find(sideName(1) + (atkWon ? "icon_fu" : "icon_sheng"))->setVisible(true);
    }
    const bool betting = state == KingOfWarManager::ActivityState_Betting;
    if (betting) {
        find(sideName(0) + "txt_ygw")->setVisible(false);
        find(sideName(1) + "txt_ygw")->setVisible(false);
    }
    // A placed bet is marked in every state, on side 1 for the value 1 and on side 0 otherwise.
    // The two bet buttons appear only during betting and only while no bet is placed, so mark and
    // buttons never show together.
    if (entry.betWho) {
        find(sideName(*entry.betWho == 1 ? 1 : 0) + "icon_yiya")->setVisible(true);
    } else if (betting) {
        find(sideName(0) + "btn_yazhu")->setVisible(true);
        find(sideName(1) + "btn_yazhu")->setVisible(true);
    }
}

void KingWarFinalFightLayer::showCutDownTimer() {
    auto& manager = contest();
    // Each redraw comes through here, so the running timer must go first; otherwise several timers
    // would each lower countDownLeft_ and the clock would run too fast.
    if (countDownTimer_) the<Director>().removeTimer(*countDownTimer_);
    countDownTimer_.reset();
    auto* panel = find("img_paiming");
    auto* betPanel = find("bg_yazhushijian");
    auto* label = find<QKLabel>("img_paiming.txt_time1");
    auto* time = find<QKLabel>("img_paiming.txt_num1");
    auto* versus = find("img_vsbig")->getChildByName("vs_effect");
    std::string caption = data::text("KingWarBetTimeStr");
    long long left = manager.getBetCutDownTime();
    betPanel->setVisible(false);
    panel->setVisible(true);
    if (versus) versus->setVisible(false);
    const int state = manager.getActivityState();
    if (state == KingOfWarManager::ActivityState_Final) {
        if (versus) versus->setVisible(true);
        std::optional<int> match;
        // Looks for the first match whose result is in and whose own countdown is still running.
        // Match 3 is not tried, so after it no countdown is shown. The manager must return the
        // same number that was asked for, or its data is passed over.
        for (int m = 1; m <= 2 && !match; ++m) {
            const auto [data, number] = manager.getFinalFightDataByIndex(m);
            if (!data || number != m) continue;
            const bool decided = playerInfo_ && std::size_t(m) <= playerInfo_->size() &&
                                 (*playerInfo_)[std::size_t(m - 1)].fightResult.has_value();
            const auto [rest, _] = manager.getFinalFightRoundCutDownTime(m);
            if (decided && rest > 0) {
                match = m;
                left = rest;
            }
        }
        // With no such match the panel is hidden and no timer is started; the next redraw looks
        // again.
        if (!match) return panel->setVisible(false);
        caption = data::textListAt("multiFight_CutDownTime32", *match + 1);
    } else if (state == KingOfWarManager::ActivityState_Result) {
        caption = data::text("KingWarFightViewTime");
        left = manager.getFinalViewEndCutDownTime();
    } else if (state == KingOfWarManager::ActivityState_Betting) {
        panel->setVisible(false);
        betPanel->setVisible(true);
        label = find<QKLabel>("bg_yazhushijian.txt_time");
        time = find<QKLabel>("bg_yazhushijian.txt_num");
    }
    label->setText(caption);
    // The time sits right behind the caption, so its place can be worked out only after setText()
    // has given the label its width: caption at x 100, width 80, gap 6 puts it at 186. The betting
    // panel keeps its layout positions.
    if (state != KingOfWarManager::ActivityState_Betting)
        time->setPosition({label->getPosition().x + label->getSize().width + kTimeGap, time->getPosition().y});
    countDownLeft_ = left;
    time->setText(KingOfWarManager::showTime(left));
    if (left <= 0) return;
    countDownTimer_ = addTimer(1000, Timers::kForever, nullptr, [this, time](double) {
        // Zero stays on screen for one tick: from 2 the label goes to 1, then 0, and the following
        // tick asks the manager anew. That call removes this very timer, so the callback returns
        // with it and does nothing more.
        if (countDownLeft_ <= 0) return showCutDownTimer();
        --countDownLeft_;
        time->setText(KingOfWarManager::showTime(countDownLeft_));
    });
}

void KingWarFinalFightLayer::slideRanking() {
    auto* panel = find("Panel_Paihang");
    // btnScoreFlag_ flips only when the move has finished, so a press during the slide stops it
    // and heads for the same target again instead of turning back.
    const float x = btnScoreFlag_ ? rankNodeInitX_ : rankNodeMoveX_;
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{x, panel->getPosition().y})),
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this] { btnScoreFlag_ = !btnScoreFlag_; }))));
}

}  // namespace nf::tournaments

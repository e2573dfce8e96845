// The team contest's score stage: how the own team stands, the eight best teams, the two boxes, the recent matches
// with their duels, and the time left; the ranking is asked again 30 to 49 s after each answer while the pane is up.
#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingWarFightScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {

namespace {
ScreenRegistration<KingWarScoreFightLayer> kingWarScoreFightLayerRegistration{
    std::string(KingWarScoreFightLayer::kPath)};

// Used when the constant table gives no positive fee for creating a team.
constexpr int kDefaultTeamFee = 400;
constexpr int kGlowTag = 100;
constexpr float kLabelScale = 0.9f;

}  // namespace

// An id without a role row gives the placeholder picture, so callers can use the result without a
// check.
std::string contestHeadIcon(int heroId) {
    const auto* row = data::RoleData().objectByID(heroId);
    return row ? row->getIconPath() : std::string("icon/notfound.png");
}

// The cast gives null both for a null widget and for one that is not a QKImage; either way nothing
// happens.
void setContestImage(QKWidget* widget, const std::string& picture) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(picture);
}

// If formatting gives no value, the unformatted text is shown, so the label is not left blank.
std::string contestText(std::string_view key, long long a) {
    return data::stringUtils::format(data::text(key), a).value_or(data::text(key));
}

std::string contestText(std::string_view key, long long a, long long b) {
    return data::stringUtils::format(data::text(key), a, b).value_or(data::text(key));
}

KingWarScoreFightLayer::KingWarScoreFightLayer() : KingWarPane(std::string(kLayout)) {
    setClassName("KingWarScoreFightLayer");
    setLayerName(std::string(kPath));
    // Taken at construction, so a player who already has a team when the pane is built does not
    // get the team layer opened by the first onShow.
    lastTeamState_ = contest().checkIsInTeam();
}

void KingWarScoreFightLayer::initUI(const WidgetPtr& ui) {
    KingWarPane::initUI(ui);
    addTopBar(data::ModuleType::KFKingWar, {data::HeadResType::SYCEE});
    find("img_tuoguan")->setVisible(false);
    find("img_jijiangkaishi")->setVisible(false);
    find("img_line1")->setVisible(false);
    find("img_line2")->setVisible(false);
    find("btn_mubiao1")->setTouchEnabled(true);
    find("btn_mubiao2")->setTouchEnabled(true);
    auto* fight = find("teamInfoNode.img_dzz");
    // The effect is made once and starts hidden. showCutDownTimer later finds it by its name and
    // decides whether it is seen, so the name here and the one there must match.
    if (auto effect =
            kit::EffectPlayer::play(*find("teamInfoNode"), "effect/weekFight.xml",
                                    {.at = fight->getPosition(), .z = -1, .scale = 0.5f, .name = "fight_effect"}))
        effect->setVisible(false);
    // The ranking has a fixed number of rows. A place without a team keeps its medal or number but
    // loses its texts and its click. Row 0 is place 1 and gets the picture no1.png; row 3 is place
    // 4 and gets the text "4" instead.
    ranks_ = kit::RowList(
        *find("ScrollView_CrossArenaJiFen_1"), *find("ScrollView_CrossArenaJiFen_1.no3"), [this](QKWidget& row, int i) {
            const int place = i + 1;
            auto* medal = kit::part(row, "img_no");
            medal->setVisible(place <= 3);
            if (place <= 3) setContestImage(medal, "ui_new/leaderboard/no" + std::to_string(place) + ".png");
            kit::setLabelText(kit::part(row, "no4"), place > 3 ? std::to_string(place) : "");
            const auto& info = rankDataInfo_.info;
            const bool filled = std::size_t(i) < info.size();
            for (const char* name : {"txt_no3", "txt_jifen", "txt_fuwu"}) kit::part(row, name)->setVisible(filled);
            auto* bg = kit::part(row, "bg");
            bg->setTouchEnabled(filled);
            // The same row is filled again at each refresh. One that held a team earlier must drop
            // its old handler, or a tap would still ask for that team.
            if (!filled) return bg->removeZQListener(QKWIDGET_CLICK);
            const auto& team = info[std::size_t(i)];
            kit::setLabelText(kit::part(row, "txt_no3"), team.name);
            kit::setLabelText(kit::part(row, "txt_jifen"),
                              data::text("multiFight_score") + std::to_string(team.integral));
            kit::setLabelText(kit::part(row, "txt_fuwu"), team.serverName);
            // Id and server are copied into the handler, because rankDataInfo_ is replaced with
            // each refresh and a reference into it would dangle.
            onClick(*bg, [id = team.id, server = team.serverId] { contest().requestOtherContestTeam(id, server); });
        });
    ranks_.setCount(kRankRows);
    // Row 0 of the match list is an empty spacer with its own height, so the list holds one row
    // more than there are matches and match k stands in row k + 1.
    list_ = kit::RowList(*find("Panel_luxiang"), *find("Panel_luxiang.panel_luxiang1"),
                         [this](QKWidget& cell, int i) { fillMatch(cell, i); },
                         {.rowHeight = [](int row) { return row == 0 ? kSpacerHeight : kMatchHeight; }});
    // Just the spacer, until the first ranking arrives and setData sets the real count.
    list_.setCount(1);
}

// Asks for the ranking at once. No timer is started here: the first refreshRanking starts the
// polling, and each later answer keeps it going.
void KingWarScoreFightLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    KingWarPane::registerEvents();
    contest().requestScoreRankInfo();
    // The poll's delay only spreads the players' requests: it is drawn from the looks' generator.
    the<LooksRandom>().reseed(static_cast<std::uint64_t>(the<model::MainPlayer>().getNowtime()));
    listen(KingOfWarManager::UpdateScoreRankMsg, [this] { refreshRanking(); });
    listen(KingOfWarManager::UpdateTeamInfoMsg, [this] { refreshRanking(); });
    listen(KingOfWarManager::UpdateInvitationMsg, [this] { onShow(); });
    listen(KingOfWarManager::UpdateNewChatMsg, [this] { onShow(); });
    listen(KingOfWarManager::OtherContestTeamMsg, [](const ContestTeam& team) { KingWarOtherTeamLayer::open(team); });
    listen(KingOfWarManager::REPONSE_WIN_COUNT, [this] { freshBoxInfo(); });
    listen(lineup::ZhengbaManager::OPENBOXKINGSUCESS, [] { contest().sendrequestBetRate(); });

    onClick("btn_guizhe", [] { contest().openRuleLayer(); });
    onClick("btn_zhanbao", [] { KingWarBattlefieldLayer::open(); });
    onClick("btn_reward", [] { contest().openRewardLayer(); });
    onClick("btn_myteam", [] { contest().openMyTeamLayer(); });
    onClick("btn_teamchat", [this] {
        // The red state is cleared before onShow, which reads it back for the button's mark; in
        // the other order the mark would stay until the next redraw.
        contest().setTeamChatRedState(false);
        onShow();
        contest().openChatLayer();
    });
    onClick("teamInfoNode.teamNode.bg_jingong.btn_jinggong", [] { contest().openAtkArmyLayer(); });
    onClick("teamInfoNode.teamNode.bg_fangshou.btn_fangshou", [] { contest().openDefArmyLayer(); });
    onClick("panel_suiji.btn_sjpp", [] {
        SureOptions options;
        options.title = data::text("common_tips");
        options.msg = data::text("KingWarRandomTips");
        options.showtype = LayerMode::BlockAndGray;
        // The request is sent from the confirmation's callback, so opening the dialog alone
        // changes nothing. This path sends type 0 with an empty name, while KingWarCreateTeamLayer
        // sends type 1 with the chosen name.
        the<connection::CommonManager>().showOperateSureLayer([](const std::any&) { contest().requestJoinTeam(0, ""); },
                                                              nullptr, options);
    });
    onClick("panel_suiji.btn_cj", [] { KingWarCreateTeamLayer::open(); });
    onClick("teamInfoNode.btn_baoming", [] { contest().requestSignUp(); });
    onClick("btn_mubiao1", [] { contest().openBox(KingOfWarManager::kWinBox); });
    onClick("btn_mubiao2", [] { contest().openBox(KingOfWarManager::kStreakBox); });
}

// Stops both clocks of the pane, the visible countdown and the pending poll, so a hidden pane
// neither ticks nor asks the server. Clearing randTimer_ matters as well: schedulePoll returns
// early while it is set, and polling would not resume after the next registerEvents.
void KingWarScoreFightLayer::removeEvents() {
    KingWarPane::removeEvents();
    countDown_.stop();
    if (randTimer_) the<Director>().removeTimer(*randTimer_);
    randTimer_.reset();
    registered_ = false;
}

void KingWarScoreFightLayer::onShow() {
    KingWarPane::onShow();
    the<connection::CommonManager>().setRedPoint(find("btn_teamchat"), contest().getTeamChatRedState(), "btnChat");
    const bool inTeam = contest().checkIsInTeam();
    // A team gained while the pane was up shows itself once.
    if (!lastTeamState_ && inTeam) contest().openMyTeamLayer();
    // Stored on each call, so losing a team is noted too, and a team joined after that opens its
    // layer again.
    lastTeamState_ = inTeam;
    freshBoxInfo();
}

// showMyInfo must run before showCutDownTimer, because it sets needFightEffect_, which the timer
// reads to show or hide the fight effect. The extra row in the count is the spacer at the top.
void KingWarScoreFightLayer::setData() {
    showMyInfo();
    showRankInfo();
    showCutDownTimer();
    list_.setCount(int(tableData_.size()) + 1);
}

// Turns a draw from 0 to 1 into a whole number of seconds from 30 to 49, in milliseconds. A draw
// of 0.375 gives 37.5, rounded up to 38; 38 % 20 is 18, so the delay is 48000. A draw of 1 gives
// 100 % 20 = 0 and the shortest delay.
double KingWarScoreFightLayer::pollDelayMs(double draw) {
    const int spread = static_cast<int>(std::ceil(draw * 100)) % 20;
    return (30 + spread) * 1000.0;
}

// Puts the own team's matches first, whether it attacked or defended, and sorts each group from
// newest to oldest. Own matches at times 5 and 9 and others at 7 and 8 come out as 9, 5, 8, 7.
// Without an own team the time alone decides. Matches with equal times keep the order they came
// in.
std::vector<ContestFight> KingWarScoreFightLayer::sortedMatches(std::vector<ContestFight> replays,
                                                                std::optional<std::int64_t> ownTeam) {
    const auto own = [&ownTeam](const ContestFight& f) {
        return ownTeam && ((f.atkTeam && f.atkTeam->id == *ownTeam) || (f.defTeam && f.defTeam->id == *ownTeam));
    };
    std::ranges::stable_sort(replays, [&](const ContestFight& a, const ContestFight& b) {
        if (own(a) != own(b)) return own(a);
        return a.createTime > b.createTime;
    });
    return replays;
}

void KingWarScoreFightLayer::schedulePoll() {
    // One poll is pending at most. Team messages also lead here through refreshRanking, and
    // without this check each of them would add another timer.
    if (randTimer_) return;
    randTimer_ = addTimer(pollDelayMs(the<LooksRandom>().next()), 1, [this](double) {
        // The handle is dropped before the request, so that the answer can schedule the next poll.
        // If it stayed set, schedulePoll would return early and the polling would end after one
        // round.
        randTimer_.reset();
        contest().requestScoreRankInfo();
    });
}

void KingWarScoreFightLayer::refreshRanking() {
    schedulePoll();
    const auto& record = contest().getScoreRankInfo();
    // Without a record an empty one is used, which clears the rows and sets the figures to zero
    // instead of leaving old ones on screen.
    rankDataInfo_ = record ? *record : ContestScoreRecord{};
    // The own team is picked out just for a player in the race; for others the matches are sorted
    // by time alone.
    const auto ownTeam = contest().checkIsInRace() ? contest().getMyTeamId() : std::nullopt;
    tableData_ = sortedMatches(rankDataInfo_.replays, ownTeam);
    setData();
    onShow();
}

void KingWarScoreFightLayer::showMyInfo() {
    auto& manager = contest();
    const auto& r = rankDataInfo_;
    // Set back on each call, because the branch for a team of type 0 below swaps in another
    // picture.
    setContestImage(find("teamInfoNode.img_dzz"), "ui_new/wulin/img_dzz.png");
    needFightEffect_ = true;
    const std::string atk = "teamInfoNode.teamNode.bg_jingong.", def = "teamInfoNode.teamNode.bg_fangshou.";
    kit::setLabelText(find(atk + "txt_zhanji"), contestText("multiFight_atk_details", r.atkWin, r.atkLost));
    kit::setLabelText(find(atk + "txt_liansheng"), contestText("multiFight_atk_liansheng", r.atkWinStreak));
    kit::setLabelText(find(def + "txt_zhanji"), contestText("multiFight_atk_details", r.defWin, r.defLost));
    kit::setLabelText(find(def + "txt_liansheng"), contestText("multiFight_atk_liansheng", r.defWinStreak));

    auto* teamNode = find("teamInfoNode.teamNode");
    auto* random = find("panel_suiji");
    auto* champion = find("teamInfoNode.img_leizhu");
    auto* signUp = find("teamInfoNode.btn_baoming");
    const auto& record = manager.getTeamInfo();
    // The cases are tested in order and the first that holds decides: last champion, in the race,
    // in a team, no team. Each branch sets the visibility of all four nodes, since an earlier call
    // may have left any other branch's view on screen. A new branch has to do the same.
    if (manager.checkIsLastChampion(r.leizhu)) {
        needFightEffect_ = false;
        teamNode->setVisible(false);
        random->setVisible(false);
        signUp->setVisible(false);
        champion->setVisible(true);
        const auto [name, leaderIcon] = manager.getMyTeamLeaderInfo();
        kit::setLabelText(find("teamInfoNode.img_leizhu.role1_bg.txt_name"), name);
        setContestImage(find("teamInfoNode.img_leizhu.role1_bg.icon_head"), contestHeadIcon(leaderIcon));
    } else if (manager.checkIsInRace()) {
        teamNode->setVisible(true);
        random->setVisible(false);
        champion->setVisible(false);
        signUp->setVisible(false);
    } else if (manager.checkIsInTeam()) {
        needFightEffect_ = false;
        // A team of type 0 gets another picture and no sign-up button; a team of any other type
        // can sign up. The fight effect stays off for both, as neither is in the race yet.
        const bool matched = record->team->type == 0;
        signUp->setVisible(!matched);
        if (matched) setContestImage(find("teamInfoNode.img_dzz"), "ui_new/crossarena/img_dw.png");
        teamNode->setVisible(true);
        random->setVisible(false);
        champion->setVisible(false);
    } else {
        signUp->setVisible(false);
        teamNode->setVisible(false);
        random->setVisible(true);
        const int fee = static_cast<int>(data::ConstantData().getValue("ContestCreatATeamNeed"));
        kit::setLabelText(find("panel_suiji.txt_num"), std::to_string(fee > 0 ? fee : kDefaultTeamFee));
        champion->setVisible(false);
    }
    // A ranking of zero or less means no place and is shown as "-".
    kit::setLabelText(find("Panel_mypaiming.txt_paiming"),
                      data::text("KingWarMyRank") + "：" + (r.ranking > 0 ? std::to_string(r.ranking) : "-"));
    kit::setLabelText(find("Panel_mypaiming.txt_jifen"), data::text("multiFight_score") + std::to_string(r.integral));
}

void KingWarScoreFightLayer::showRankInfo() { ranks_.refresh(); }

// Also runs as the countdown's own end callback. It then asks for the remaining time afresh, so it
// either switches to the picture for the end or starts another countdown if time is left.
void KingWarScoreFightLayer::showCutDownTimer() {
    // Each refresh comes through here, so the running countdown is stopped before a new one is
    // made for the same label.
    countDown_.stop();
    auto* fight = find("teamInfoNode.img_dzz");
    auto* over = find("teamInfoNode.img_bishaijieshu");
    auto* time = find<QKLabel>("teamInfoNode.txt_shijianshengyu");
    auto* effect = find("teamInfoNode")->getChildByName("fight_effect");
    const long long remaining = contest().getScoreRankCutDownTime();
    const bool running = remaining > 0;
    fight->setVisible(running);
    // Two conditions: time must be left, and showMyInfo must not have turned the effect off for a
    // champion or a team outside the race.
    if (effect) effect->setVisible(running && needFightEffect_);
    time->setVisible(running);
    over->setVisible(!running);
    if (!running) return;
    countDown_ = kit::Countdown(
        *this, time, [](long long s) { return data::text("KingWarScoreTime") + KingOfWarManager::showTime(s); },
        kit::Countdown::Ending::TickAfterZero);
    countDown_.start(remaining, [this] { showCutDownTimer(); });
}

void KingWarScoreFightLayer::freshBoxInfo() {
    auto& manager = contest();
    // Until the box values have arrived, the buttons keep the look they have.
    if (!manager.boxes) return;
    for (int i = 1; i <= 2; ++i) {
        // Button 1 stands for kind 5 and is measured by wins, button 2 for kind 6 and is measured
        // by the winning streak. Together with the box's current value the kind forms the key of
        // the table row.
        const int kind = i + 4;
        auto* button = find("btn_mubiao" + std::to_string(i));
        auto* label = kit::part(*button, "txt_mubiao");
        auto* box = kit::part(*button, "img_baoxiang");
        const auto* row =
            data::ChampionsBoxData().objectByID(data::ChampionsBoxTable::boxKey(kind, (*manager.boxes)[i - 1]));
        label->setScale(kLabelScale);
        bool glow = false;
        if (!row) {
            kit::setLabelText(label, data::text("zhengba_ZhengbaLayer_no_prize"));
        } else {
            kit::setLabelText(
                label,
                contestText(i == 1 ? "KIngOfWarManager_shengli_ing" : "KIngOfWarManager_liansheng_ing", row->value));
            // Reaching the target is enough: with a value of 5, five wins make the box glow and
            // four do not. Without a row there is no prize left to show and glow stays false.
            glow = (i == 1 ? manager.winCount : manager.winStreak) >= row->value;
        }
        auto* effect = box->getChildByTag(kGlowTag);
        // The glow is drawn behind the box's picture, so it rings the box without washing it out.
        if (!effect && glow)
            if (auto* made = kit::EffectPlayer::play(*box, "effect/smallBox.xml",
                                                     {.at = {box->getSize().width / 2, box->getSize().height / 2},
                                                      .behindPicture = true,
                                                      .name = "box_glow"})) {
                // The tag is how the next call finds this effect. Without it each refresh of a
                // glowing box would add one more on top.
                made->setTag(kGlowTag);
                effect = made;
            }
        if (effect) effect->setVisible(glow);
    }
}

// Index 0 is the spacer, so row 1 shows tableData_[0]. An index past the last match is treated as
// a spacer too, which guards the access below if the table has shrunk. Visibility is set in both
// directions because a cell can be filled again for another row.
void KingWarScoreFightLayer::fillMatch(QKWidget& cell, int index) {
    const bool spacer = index == 0 || std::size_t(index) > tableData_.size();
    for (auto* child : {kit::part(cell, "bg"), kit::part(cell, "panel_atk"), kit::part(cell, "panel_def"),
                        kit::part(cell, "btn_luxiang"), kit::part(cell, "txt_time")})
        child->setVisible(!spacer);
    if (auto* vs = kit::part(cell, "img_vs")) vs->setVisible(!spacer);
    if (spacer) return;
    const auto row = KingOfWarManager::transformProgramData(tableData_[std::size_t(index - 1)]);
    const auto side = [&](std::string_view name, const std::string& team, int icon, int frame, bool won) {
        auto* panel = kit::part(cell, name);
        kit::setLabelText(kit::part(*panel, "txt_name"), team);
        auto* head = kit::part(*panel, "icon_head");
        setContestImage(head, contestHeadIcon(icon));
        kit::addFrameImg(*head, frame);
        // The marks stand on the head's corner, in front of the frame that the head's sibling draws.
        for (const auto& [mark, shown] : {std::pair{"panel_shengli", won}, std::pair{"panel_shibai", !won}}) {
            auto* widget = kit::part(*panel, mark);
            widget->setLocalZOrder(head->getLocalZOrder() + 2);
            widget->setVisible(shown);
        }
    };
    side("panel_atk", row.atkName, row.atkUseIcon, row.atkFrameId, row.atkWin);
    // The defender's result is the opposite of the attacker's, so one side shows the win mark and
    // the other the loss mark.
    side("panel_def", row.defNam, row.defUseIcon, row.defFrameId, !row.atkWin);
    // Captures the time by value, since row is local to this call and the handler runs later.
    onClick(*kit::part(cell, "btn_luxiang"),
            [createTime = row.createTime] { contest().openScoreFightDetailLayer(createTime); });
    const double now = the<model::MainPlayer>().getNowtime();
    // createTime is in milliseconds and the clock in seconds: 90500 becomes 90, and at time 100
    // the match is 10 seconds old. If the match lies ahead of the local clock, the age is held at
    // 0.
    const double elapsed = std::max(0.0, now - std::floor(double(row.createTime) / 1000));
    kit::setLabelText(kit::part(cell, "txt_time"), friends::FriendManager::formatTimeToStringWithOut(elapsed));
}

}  // namespace nf::tournaments

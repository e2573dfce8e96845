/*
 * Draws the sixteen-guild bracket with its match buttons and moves it from round to round on a
 * one-second timer of its own. initData copies the matches and the current round from the manager,
 * seats the guilds and then shows one of three forms: sign-up with guilds only, a finished
 * bracket, or a running one with a countdown. refreshUI repaints panels, buttons and result lines
 * from currRound_, which updateCDTime advances. Match k of the first round puts its attacker in
 * seat k and its defender in seat 17 - k. A click on a match hands both guild headers to the
 * manager and asks for the records.
 */
#include "game/features/guild_wars/FactionFightMessage.h"

#include <fmt/format.h>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/summit/PeakManager.h"

namespace nf::guild_wars {
namespace {

// Constructed at start-up, which registers the class under the path the manager opens it by.
const ScreenRegistration<FactionFightMessage> factionFightMessageRegistration{std::string(kMessagePath)};

// Maps round and position to a button of the layout, whose numbers don't follow the match order:
// round 2, position 3 is btn_check12. Shorter rows are padded with empty names, so lookups must
// stay within kMatchesOfRound.
constexpr std::array<std::array<std::string_view, 8>, 4> kButtons{{
    {"btn_check1", "btn_check7", "btn_check9", "btn_check3", "btn_check4", "btn_check10", "btn_check8", "btn_check2"},
    {"btn_check5", "btn_check11", "btn_check12", "btn_check6"},
    {"btn_check13", "btn_check14"},
    {"btn_check15"},
}};
constexpr std::array<int, 4> kMatchesOfRound{8, 4, 2, 1};
constexpr const char* kRunningEffect = "effect/weekFight.xml";
constexpr float kEffectScale = 0.5f;
constexpr engine::Vec2 kEffectAt{0, 50};
constexpr int kAllOver = 5;

}  // namespace

FactionFightMessage::FactionFightMessage() : TopBarScreen(std::string(kLayout)) {
    setClassName("FactionFightMessage");
    setLayerName(std::string(kMessagePath));
}

// Both numbers count from 1; anything outside the bracket gives an empty name.
std::string_view FactionFightMessage::buttonName(int round, int position) {
    if (round < 1 || round > 4 || position < 1 || position > kMatchesOfRound[std::size_t(round - 1)]) return {};
    return kButtons[std::size_t(round - 1)][std::size_t(position - 1)];
}

void FactionFightMessage::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    const auto state = war().getActivityState();
    const bool matches = state == FactionFightManager::ActivityState_2 || state == FactionFightManager::ActivityState_3;
    addTopBar(matches ? data::ModuleType::FactionFightMessage : data::ModuleType::FactionMessage,
              {data::HeadResType::COIN});
    // The dark overlays and the result lines are only ever switched on by the later repaints, so
    // they have to start hidden here.
    for (int k = 1; k <= kSeats; ++k) {
        auto* panel = find("panel_bangpai" + std::to_string(k));
        inside(*panel, "img_shengli")->setVisible(false);
        inside(*panel, "panel_buff")->setVisible(false);
        inside(*panel, "img_hei")->setVisible(false);
        inside(*panel, "img_hei2")->setVisible(false);
        find("result_" + std::to_string(k))->setVisible(false);
    }
}

void FactionFightMessage::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_guizhe", [] { war().showRuleLayer(); });
    onClick("btn_jiangli", [] { war().showAwardLayer(); });
    for (int round = 1; round <= 4; ++round)
        for (int position = 1; position <= kMatchesOfRound[std::size_t(round - 1)]; ++position)
            onClick(buttonName(round, position), [this, round, position] { onBtnCheck(round, position); });
    for (int k = 1; k <= kSeats; ++k)
        onClick("panel_bangpai" + std::to_string(k) + ".btn_buff", [this, k] {
            // Read at the click, because the seats are filled by initData and may change after the
            // events are registered.
            const int addition = seat(k).peakAddition;
            the<summit::PeakManager>().openBuffLayer0(addition > 0 ? addition : 0);
        });
    // Repeated state messages also fire this event, so each of them closes this screen and opens
    // the stage's screen anew.
    listen(FactionFightManager::activityStateChange, [this] { war().switchToFightOrMainLayer(*this); });
}

void FactionFightMessage::removeEvents() {
    // The timer's callback uses this screen, so it has to stop together with the events.
    removeTimer();
    TopBarScreen::removeEvents();
}

void FactionFightMessage::initData() {
    if (const auto& infos = war().getWarInfos()) warInfos_ = *infos;
    const auto& first = warInfos_[0];
    // Clears the seats from both ends, so a seat that no match fills is left without a guild id
    // and refreshUI hides it.
    for (int i = 1; i <= kMatches; ++i) {
        seats_[std::size_t(i - 1)] = {};
        seats_[std::size_t(kSeats - i)] = {};
    }
    for (int i = 1; i <= kMatches; ++i) {
        if (std::size_t(i) > first.size()) continue;
        const WarInfo& w = first[std::size_t(i - 1)];
        // The seat comes from the match's own index, not its place in the list: index 3 fills
        // seats 3 and 14.
        const int k = w.index;
        if (k < 1 || k > kMatches) continue;  // a match the bracket has no seats for
        seats_[std::size_t(k - 1)] = {w.atkGuildId, w.atkBannerId.empty() ? "1_1_1_1" : w.atkBannerId, w.atkGuildName,
                                      w.atkPeakAddition};
        // A missing defender id becomes 0, which is drawn as an empty seat. The attacker's id
        // stays optional, and a missing one hides the panel.
        seats_[std::size_t(kSeats - k)] = {w.defGuildId.value_or(0), w.defBannerId.empty() ? "1_1_1_1" : w.defBannerId,
                                           w.defGuildName.empty() ? data::text("guildwar_no_guild") : w.defGuildName,
                                           w.defPeakAddition};
    }
    countRound_ = 0;
    // Finds the last round that has matches. refreshUI uses it so that no guild is marked as
    // beaten in a round without records.
    for (int r = 4; r >= 1; --r)
        if (!warInfos_[std::size_t(r - 1)].empty()) {
            countRound_ = r;
            break;
        }
    const FightRound round = war().getFightRound();
    currRound_ = round.completed;
    nextTime_ = round.nextIn;
    over_ = round.over;
    auto* countdown = find("txt_daoji");
    // Has to come before the over_ test: outside the match stage getFightRound reports the war as
    // over, and the sign-up bracket would be drawn as finished.
    if (war().getActivityState() == FactionFightManager::ActivityState_2) {
        for (int k = 1; k <= kSeats; ++k) {
            auto* panel = find("panel_bangpai" + std::to_string(k));
            if (seat(k).guildId.value_or(0) != 0)
                showQiZhi(*panel, seat(k));
            else
                showEmpty(*panel);
        }
        for (int r = 1; r <= 4; ++r)
            for (int p = 1; p <= kMatchesOfRound[std::size_t(r - 1)]; ++p) find(buttonName(r, p))->setVisible(false);
        countdown->setVisible(false);
        return;
    }
    if (over_) {
        refreshUI();
        countdown->setVisible(false);
        return;
    }
    // A second initData would otherwise leave two timers running and count down twice as fast.
    removeTimer();
    timer_ = addTimer(1000, Timers::kForever, nullptr, [this](double) { updateCDTime(); });
    refreshUI();
    showCountdown();
}

void FactionFightMessage::refreshUI() {
    // Once three rounds are completed the final is running or done, and no further round is left
    // to count down to.
    if (currRound_ > 2) find("txt_daoji")->setVisible(false);
    for (int r = 1; r <= 4; ++r) {
        // With currRound_ = 1, round 1 is finished, round 2 is running with its effect, and the
        // buttons of rounds 3 and 4 stay hidden.
        const bool running = r == currRound_ + 1, finished = r <= currRound_;
        for (int p = 1; p <= kMatchesOfRound[std::size_t(r - 1)]; ++p) {
            auto* button = find(buttonName(r, p));
            button->setVisible(running || finished);
            // Stopped on each repaint, so a finished round loses its effect and a running one
            // doesn't get a second.
            kit::EffectPlayer::stop(*button, kRunningEffect);
            if (running)
                kit::EffectPlayer::play(*button, kRunningEffect,
                                        {.at = kEffectAt, .loop = true, .scale = kEffectScale});
        }
    }
    for (int k = 1; k <= kSeats; ++k) {
        auto* panel = find("panel_bangpai" + std::to_string(k));
        const BracketSeat& s = seat(k);
        // Seats 9 to 16 mirror the first eight: seat 16 belongs to match 1 and seat 9 to match 8.
        const int match = k <= kMatches ? k : kSeats + 1 - k;
        // No id means that the match is absent, so its panel, versus mark and button all go. An id
        // of 0 below is a match with an open seat, which keeps the panel and shows it empty.
        if (!s.guildId) {
            panel->setVisible(false);
            find("Panel_team" + std::to_string(match) + ".img_vs")->setVisible(false);
            find(buttonName(1, match))->setVisible(false);
            continue;
        }
        panel->setVisible(true);
        if (*s.guildId == 0) {
            showEmpty(*panel);
            continue;
        }
        showQiZhi(*panel, s);
        inside(*panel, "img_shengli")->setVisible(false);
        if (currRound_ == 0) continue;
        // currRound_ can reach 5, but there are only four rounds of records.
        for (int r = 1; r <= std::min(currRound_, 4); ++r) {
            const auto& records = warInfos_[std::size_t(r - 1)];
            // The guild id is set and not 0 at this point, so a match without a winner can't count
            // as a win.
            const bool won = std::ranges::any_of(records, [&s](const WarInfo& w) { return w.winGuildId == s.guildId; });
            if (won)
                inside(*panel, "img_shengli")->setVisible(true);
            else if (r <= countRound_) {
                inside(*panel, "img_hei")->setVisible(true);
                inside(*panel, "img_hei2")->setVisible(true);
            }
        }
    }
    showResultLine();
}

// Returns the seat from 1, or 0 when no seat holds the guild.
int FactionFightMessage::seatOf(std::int64_t guildId) const {
    for (int k = 1; k <= kSeats; ++k)
        if (seat(k).guildId == guildId) return k;
    return 0;
}

void FactionFightMessage::showResultLine() {
    // Each first-round match m owns two lines, 2m - 1 for a win in round 2 and 2m for one in round
    // 3. A winner in seat 14 belongs to match 3, so it lights result_5 and later result_6.
    const auto draw = [this](int round, int line) {
        for (const WarInfo& w : warInfos_[std::size_t(round - 1)]) {
            // A winner no seat holds, or an empty seat's 0, draws no line: it would credit match 1's guild.
            const std::int64_t winner = w.winGuildId.value_or(0);
            const int s = winner == 0 ? 0 : seatOf(winner);
            if (s == 0) continue;
            const int m = s <= kMatches ? s : kSeats + 1 - s;
            find("result_" + std::to_string(2 * m - line))->setVisible(true);
        }
    };
    if (currRound_ >= 2) draw(2, 1);
    if (currRound_ >= 3) draw(3, 0);
}

void FactionFightMessage::showQiZhi(QKWidget& panel, const BracketSeat& s) {
    // Undoes what showEmpty hid, since the same panel can change from empty to taken. The win mark
    // is left to refreshUI.
    inside(panel, "img_empty")->setVisible(false);
    inside(panel, "img_qizhi")->setVisible(true);
    inside(panel, "txt_name")->setVisible(true);
    showBanner(inside(panel, "img_qizhi"), inside(panel, "img_biaozhi"), s.bannerId);
    const auto banner = guild::FactionManager::bannerOf(s.bannerId);
    // The dark overlay uses the banner's own background number, so it matches the flag it covers.
    setPicture(inside(panel, "img_hei"), "ui_new/faction/fight/img_qizhi" + std::to_string(banner.bannerBg) + ".png");
    setText(inside(panel, "txt_name"), s.guildName);
    inside(panel, "panel_buff")->setVisible(false);
    if (s.peakAddition > 0) setText(inside(panel, "txt_num"), fmt::format("{}%", s.peakAddition * 0.01));
}

void FactionFightMessage::showEmpty(QKWidget& panel) {
    for (auto name : {"img_qizhi", "img_shengli", "txt_name", "panel_buff"}) inside(panel, name)->setVisible(false);
    inside(panel, "img_empty")->setVisible(true);
}

void FactionFightMessage::updateCDTime() {
    // The round changes on the tick after 00:00, when the value drops below 0, and the countdown
    // then restarts at a full round's length.
    nextTime_ -= 1;
    if (nextTime_ < 0) {
        currRound_ += 1;
        // At 4 all rounds are repainted as finished while the timer still runs; at 5 it stops.
        if (currRound_ < kAllOver)
            refreshUI();
        else
            removeTimer();
        nextTime_ = int(data::ConstantData().getValue("Gangwar.Team.Time"));
    }
    showCountdown();
}

void FactionFightMessage::showCountdown() {
    // Minutes aren't split into hours: 125 seconds give 02:05 and 3700 give 61:40.
    setText(find("txt_daoji.txt_num"), fmt::format("{:02d}:{:02d}", nextTime_ / 60, nextTime_ % 60));
}

// Can be called without a running timer; the reset keeps a second call from removing the same id
// again.
void FactionFightMessage::removeTimer() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void FactionFightMessage::onBtnCheck(int round, int position) {
    const auto& records = warInfos_[std::size_t(round - 1)];
    // The position is a place in the round's list as the server sent it, and the same number goes
    // into the request. Rounds without records end here with a toast.
    if (position < 1 || std::size_t(position) > records.size()) {
        toastMessage(data::text("faction_no_battle_info"));
        return;
    }
    const WarInfo& w = records[std::size_t(position - 1)];
    // Set before the request, because the answer opens the record screen and its handler doesn't
    // supply the guild headers.
    war().setGuildDataInfo({w.atkGuildName, w.atkBannerId, w.atkPeakAddition},
                           {w.defGuildName, w.defBannerId, w.defPeakAddition});
    war().requireRePlayeInfos(round, position);
}

}  // namespace nf::guild_wars

/*
 * Draws the weekly race's main screen and its bet popup from what the race manager holds. Showing
 * the screen, picking a tab and the manager's refresh event all lead to refreshWindow(), which
 * copies the matches and records and then resizes the row lists, whose drawers read those copies.
 * A bet button opens the popup with the match's round, index and chosen player; the popup sends
 * the bet, and the manager's event after the confirmation redraws the main screen.
 */
#include "game/features/tournaments/WeekRaceScreens.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {
namespace {

ScreenRegistration<WeekRaceHomeLayer> weekRaceHomeLayerRegistration{std::string(WeekRaceHomeLayer::kPath)};
ScreenRegistration<WeekRaceBetsLayer> weekRaceBetsLayerRegistration{std::string(WeekRaceBetsLayer::kPath)};

constexpr int kRaceFallbackHead = 77;

WeekRaceManager& race() { return the<WeekRaceManager>(); }

std::int64_t myId() { return the<model::MainPlayer>().getPlayerId(); }

template <class... A>
std::string weekRaceSaid(std::string_view key, const A&... values) {
    // When formatting yields nothing, the raw text from the table is shown instead of an empty
    // label.
    return data::stringUtils::format(data::text(key), values...).value_or(data::text(key));
}

constexpr std::string_view kRoundNames[] = {"weekrace_round_1", "weekrace_round_2", "weekrace_round_3"};
/// A phase's word and its count-down's caption; entry 0 before the round begins.
constexpr std::string_view kPhaseNames[] = {"weekrace_phase_waiting", "weekrace_phase_1", "weekrace_phase_2",
                                            "weekrace_phase_3"};
// Both tables are indexed by the manager's phase numbers 1 to 3. kNoPhase is 10086 and far out of
// range, so it has to be ruled out before a lookup, as drawState() does.
constexpr std::string_view kCutdownNames[] = {"weekrace_cutdown_0", "weekrace_cutdown_1", "weekrace_cutdown_2",
                                              "weekrace_cutdown_3"};

std::string roundName(int round) {
    return data::text(kRoundNames[std::size_t(std::clamp(round, 1, WeekRaceManager::kRounds) - 1)]);
}

void showRacePart(QKWidget* widget, bool shown) {
    // Null is skipped, so callers can pass lookups of layout parts straight in.
    if (widget) widget->setVisible(shown);
}

/// A head: the hero template's icon, row 77's when the template is missing.
void drawRaceHead(QKWidget* head, int roleId) {
    auto* image = dynamic_cast<QKImage*>(head);
    if (!image) return;
    const data::RoleRow* role = data::RoleData().objectByID(roleId);
    if (!role) role = data::RoleData().objectByID(kRaceFallbackHead);
    if (role) image->setTexture(role->getIconPath());
}

bool present(const std::optional<std::int64_t>& id) { return id.value_or(0) != 0; }

/// The winner's and the other side's names of a decided match.
std::pair<std::string, std::string> sidesOf(const RaceInfo& r) {
    // Meant for decided matches: a winner other than the attacker is taken to be the defender.
    const bool atkWon = r.winPlayerId == r.atkPlayerId;
    return atkWon ? std::pair{r.atkPlayerName.value_or(""), r.defPlayerName.value_or("")}
                  : std::pair{r.defPlayerName.value_or(""), r.atkPlayerName.value_or("")};
}

}  // namespace

WeekRaceHomeLayer::WeekRaceHomeLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("WeekRaceHomeLayer");
    setLayerName(std::string(kPath));
}

void WeekRaceHomeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::WeekRace, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    // Tabs count from 0 and rounds from 1, hence the + 1 here and the - 1 in refreshWindow().
    tabs_ = kit::Tabs(*this, {find<QKButton>("tab_round1"), find<QKButton>("tab_round2"), find<QKButton>("tab_round3")},
                      [this](int index) { showRound(index + 1); });
    matchList_ = kit::RowList(*find("panel_list"), *find("img_match"),
                              [this](QKWidget& row, int index) { drawMatch(row, index); }, {.rowGap = 6});
    recordList_ = kit::RowList(*find("panel_record_list"), *find("img_record"),
                               [this](QKWidget& row, int index) { drawRecord(row, index); }, {.rowGap = 4});
    countDown_ = kit::Countdown(*this, find<QKLabel>("panel_state.txt_cutdown"));
    shownRound_ = race().getCurrRound().value_or(1);
    // An empty record shows the no-champion text until the reply to the request in onShow()
    // arrives.
    drawChampion(s2c::LAST_CHAMPION{});
}

void WeekRaceHomeLayer::registerEvents() {
    // Registering twice would run the handlers twice for one event; removeEvents() clears the flag
    // so that the screen can register again.
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    listen(WeekRaceManager::refreshWindow, [this] { refreshWindow(); });
    listen(WeekRaceManager::lastChampionMsg, [this](const s2c::LAST_CHAMPION& record) { drawChampion(record); });
    listen(arena::OtherPlayerManager::WeekRace,
           [](const lineup::OtherLineup& record) { lineup::OtherArmyLayer::open(record); });
}

void WeekRaceHomeLayer::removeEvents() {
    // A count-down left running would reach phaseEnded and send a request for a screen that no
    // longer listens.
    countDown_.stop();
    TopBarScreen::removeEvents();
    registered_ = false;
}

void WeekRaceHomeLayer::onShow() {
    TopBarScreen::onShow();
    refreshWindow();
    race().requestLastChampion();
}

void WeekRaceHomeLayer::showRound(int round) {
    shownRound_ = std::clamp(round, 1, WeekRaceManager::kRounds);
    refreshWindow();
}

void WeekRaceHomeLayer::refreshWindow() {
    tabs_.show(shownRound_ - 1);
    drawState();
    matches_ = race().getRaceInfoByRound(shownRound_);
    showRacePart(find("panel_matches.txt_no_match"), matches_.empty());
    kit::setLabelText(find("panel_matches.txt_matches_title"),
                      weekRaceSaid("weekrace_matches_title", roundName(shownRound_)));
    // matches_ is renewed before this call because drawMatch() indexes it; otherwise the row count
    // and the data would disagree. The same order holds for records_ below.
    matchList_.setCount(static_cast<int>(matches_.size()));
    records_ = race().getRecordList();
    showRacePart(find("panel_records.txt_record_none"), records_.empty());
    recordList_.setCount(static_cast<int>(records_.size()));
    drawMine();
}

void WeekRaceHomeLayer::drawState() {
    auto& manager = race();
    const int round = shownRound_;
    kit::setLabelText(find("panel_state.txt_round"), roundName(round));
    kit::setLabelText(find("panel_state.txt_start"),
                      weekRaceSaid("weekrace_round_start", manager.getStartTimeStrByRound(round)));
    const int phase = manager.getCurrTimeState(round);
    auto* title = find("panel_state.txt_cutdown_title");
    auto* left = find("panel_state.txt_cutdown");
    // Stopped first, as not every path below starts it again: a round that is over leaves it off.
    countDown_.stop();
    // The end of a phase changes what the round shows: a fight's end brings its winners, the last show's end the
    // next round.
    const auto phaseEnded = [this] {
        // Moves to the round under way, then asks for fresh matches; the reply fires
        // refreshWindow, which comes back here and starts the next count-down. If round 1's show
        // ends at 74700, that is also round 2's start, so getCurrRound() gives 2 and the tab moves
        // on.
        if (const auto current = race().getCurrRound()) shownRound_ = *current;
        race().requestRaceInfo(false);
    };
    if (phase != WeekRaceManager::kNoPhase) {
        kit::setLabelText(find("panel_state.txt_phase"), data::text(kPhaseNames[std::size_t(phase)]));
        kit::setLabelText(title, data::text(kCutdownNames[std::size_t(phase)]));
        showRacePart(title, true);
        showRacePart(left, true);
        // The clock is read again for this, so the end may have just passed; the max turns a
        // negative rest into 0.
        countDown_.start(std::max(0, manager.getCutDownByState(round, phase)), phaseEnded);
        return;
    }
    // Without a phase the round lies ahead or behind. A start at 74700 seen at 74000 leaves 700
    // seconds to wait; zero or less means that the round is over and no count-down is shown.
    const int startIn = manager.timeInfo()[std::size_t(round - 1)].startTime - manager.now();
    const bool waiting = startIn > 0;
    kit::setLabelText(find("panel_state.txt_phase"), data::text(waiting ? kPhaseNames[0] : "weekrace_phase_over"));
    showRacePart(title, waiting);
    showRacePart(left, waiting);
    if (!waiting) return;
    kit::setLabelText(title, data::text(kCutdownNames[0]));
    countDown_.start(startIn, phaseEnded);
}

void WeekRaceHomeLayer::drawMatch(QKWidget& row, int index) {
    if (std::size_t(index) >= matches_.size()) return;
    const RaceInfo& m = matches_[std::size_t(index)];
    const int round = m.round.value_or(shownRound_);
    const std::int64_t winner = m.winPlayerId.value_or(0);
    const bool bothSides = present(m.atkPlayerId) && present(m.defPlayerId);
    // Betting needs two players, no winner yet, the betting phase and a round without a bet.
    // checkEnableYazhu() looks at the whole round, so one bet takes the buttons off its other
    // matches too.
    const bool canBet = bothSides && winner == 0 && race().checkEnableYazhu(round) &&
                        race().getCurrTimeState(round) == WeekRaceManager::kBetting;
    for (int side = 1; side <= 2; ++side) {
        // The row's parts come in pairs told apart by suffix: 1 is the attacker and 2 the
        // defender, so the second pass fills slot_head2, txt_name2 and so on.
        const std::string n = std::to_string(side);
        const auto& id = side == 1 ? m.atkPlayerId : m.defPlayerId;
        const bool shown = present(id);
        showRacePart(kit::part(row, "slot_head" + n), shown);
        for (const char* name : {"txt_name", "txt_power"}) showRacePart(kit::part(row, name + n), shown);
        // shown is tested first because *id must not be read from an empty optional. The test
        // against 0 keeps both result marks hidden while the match is undecided.
        showRacePart(kit::part(row, "icon_sheng" + n), shown && winner != 0 && winner == *id);
        showRacePart(kit::part(row, "icon_fu" + n), shown && winner != 0 && winner != *id);
        showRacePart(kit::part(row, "icon_yiya" + n), shown && m.betPlayerId.value_or(0) == *id);
        auto* bet = kit::part(row, "btn_bet" + n);
        showRacePart(bet, canBet);
        if (!shown) continue;
        kit::setLabelText(kit::part(row, "txt_name" + n), (side == 1 ? m.atkPlayerName : m.defPlayerName).value_or(""));
        kit::setLabelText(kit::part(row, "txt_power" + n),
                          weekRaceSaid("weekrace_power", (side == 1 ? m.atkPower : m.defPower).value_or(0)));
        auto* head = kit::part(row, "icon_head" + n);
        drawRaceHead(head, (side == 1 ? m.atkProfession : m.defProfession).value_or(0));
        if (head) {
            head->setTouchEnabled(true);
            // The id is captured by value, since matches_ is replaced on the next refresh while
            // the handler can outlive it.
            onClick(*head, [playerId = *id] {
                the<arena::OtherPlayerManager>().showOtherPlayerdetailsForWeekRace(playerId, "weekrace");
            });
        }
        // m refers to an element of matches_, but this capture copies the whole record, so a later
        // refresh cannot change what the popup is opened with.
        if (bet) onClick(*bet, [this, m, playerId = *id] { openBet(m, playerId); });
    }
    showRacePart(kit::part(row, "txt_vs"), bothSides);
    showRacePart(kit::part(row, "txt_alone"), present(m.atkPlayerId) && !present(m.defPlayerId));
    const std::int64_t me = myId();
    showRacePart(kit::part(row, "txt_mine"), me != 0 && (m.atkPlayerId == me || m.defPlayerId == me));
    auto* watch = kit::part(row, "btn_watch");
    const std::int64_t replay = m.replayId.value_or(0);
    // Needs a winner as well as a replay id, so an undecided match does not offer its replay.
    showRacePart(watch, replay != 0 && winner != 0);
    if (watch) onClick(*watch, [replay] { race().requestPlayVideo(replay); });
}

void WeekRaceHomeLayer::drawRecord(QKWidget& row, int index) {
    if (std::size_t(index) >= records_.size()) return;
    const RaceInfo& r = records_[std::size_t(index)];
    const auto [won, lost] = sidesOf(r);
    kit::setLabelText(kit::part(row, "txt_record_round"), roundName(r.round.value_or(1)));
    // Without a defender there is no loser to name, so the line carries the winner alone.
    kit::setLabelText(kit::part(row, "txt_record"), present(r.defPlayerId)
                                                        ? weekRaceSaid("weekrace_record_line", won, lost)
                                                        : weekRaceSaid("weekrace_record_alone", won));
    auto* watch = kit::part(row, "btn_watch");
    const std::int64_t replay = r.replayId.value_or(0);
    showRacePart(watch, replay != 0);
    if (watch) onClick(*watch, [replay] { race().requestPlayVideo(replay); });
}

void WeekRaceHomeLayer::drawMine() {
    const std::int64_t me = myId();
    std::vector<std::string> lines;
    for (int round = 1; round <= WeekRaceManager::kRounds; ++round) {
        if (!race().isJoin(round)) continue;
        for (const auto& r : race().getRaceInfoByRound(round)) {
            if (r.atkPlayerId != me && r.defPlayerId != me) continue;
            const bool attacking = r.atkPlayerId == me;
            const auto& other = attacking ? r.defPlayerName : r.atkPlayerName;
            const bool alone = !present(attacking ? r.defPlayerId : r.atkPlayerId);
            lines.push_back(weekRaceSaid("weekrace_mine_round", roundName(round),
                                         alone ? data::text("weekrace_alone") : other.value_or("")));
            // One line a round keeps the list within the three labels below. A player in rounds 1
            // and 2 gets two lines, and the third label is hidden.
            break;
        }
    }
    if (lines.empty()) lines.push_back(data::text("weekrace_mine_none"));
    for (int i = 1; i <= WeekRaceManager::kRounds; ++i) {
        auto* label = find("panel_mine.txt_mine" + std::to_string(i));
        showRacePart(label, std::size_t(i) <= lines.size());
        if (std::size_t(i) <= lines.size()) kit::setLabelText(label, lines[std::size_t(i - 1)]);
    }
}

// Serves the empty record from initUI() as well as replies. Without an id, or with id 0, the name
// label carries the no-champion text, the other parts are hidden, and the head and power are not
// redrawn.
void WeekRaceHomeLayer::drawChampion(const s2c::LAST_CHAMPION& record) {
    const bool known = record.id.value_or(0) != 0;
    showRacePart(find("panel_champion.slot_champion"), known);
    showRacePart(find("panel_champion.img_crown"), known);
    showRacePart(find("panel_champion.txt_champion_power"), known);
    kit::setLabelText(find("panel_champion.txt_champion_name"),
                      known ? record.name_.value_or("") : data::text("weekrace_champion_none"));
    if (!known) return;
    drawRaceHead(find("panel_champion.icon_champion"), record.profession.value_or(0));
    kit::setLabelText(find("panel_champion.txt_champion_power"),
                      weekRaceSaid("weekrace_power", record.power.value_or(0)));
}

void WeekRaceHomeLayer::openBet(const RaceInfo& match, std::int64_t playerId) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<WeekRaceBetsLayer>(WeekRaceBetsLayer::kPath, LayerMode::BlockAndGrayClose)
        .setData(match.round.value_or(shownRound_), match.index.value_or(0), playerId);
    // The popup has its match before it is shown, as placeBet() sends those values unchanged. A
    // record without a round falls back to the shown one.
    alerts.show();
}

// --- the bet popup -----------------------------------------------------------------------------------------------

WeekRaceBetsLayer::WeekRaceBetsLayer()
    : KingWarBetsLayer("WeekRaceBetsLayer", kPath,
                       {"Personal.Battle.Bet.Coins", "Personal.Battle.Bet.Gold", "Personal.Battle.Bet.Reward",
                        "Personal.Battle.Bet.BigReward"}) {}

void WeekRaceBetsLayer::setData(int round, int index, std::int64_t playerId) {
    round_ = round;
    index_ = index;
    playerId_ = playerId;
}

void WeekRaceBetsLayer::onShow() {
    // The base goes first, so that whatever it sets on these widgets is overridden by the lines
    // below.
    KingWarBetsLayer::onShow();
    // The race has no support ratio: a right guess pays the stake's reward once.
    for (const char* name : {"txt_rate", "txt_sl1", "txt_huibao", "txt_sl2"}) showRacePart(find(name), false);
    for (int i = 1; i <= 2; ++i) kit::setLabelText(find("panel_bs" + std::to_string(i) + ".txt_sl"), "1");
}

// The offer goes out as the stake kind, 1 for coins and 2 for sycee. The popup closes without
// waiting for the answer; WeekRaceManager::onBet() enters the bet, and the home screen redraws.
// Closing comes last, so that no member is read after it.
void WeekRaceBetsLayer::placeBet(int offer) {
    race().requestBet(round_, index_, offer, playerId_);
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::tournaments

/*
 * Puts up three popup layers, two of which are views over ZhengbaManager: clicks go out as manager
 * calls, and its events come back as a full redraw through refreshUI. Little state is held here:
 * the main screen keeps the matched opponent with the match count of that moment, and the report
 * screen keeps its current tab. Lists run through kit::RowList, where refreshUI sets the count and
 * a callback made in initUI fills a row from the manager by index. For that reason initUI has to
 * run before the first refreshUI.
 */
#include "game/features/tournaments/ChampionshipScreens.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {

namespace {

// The key registered here is the same kPath that open() hands to AlertManager, so the two must
// stay equal for the layer to be found.
ScreenRegistration<ZhengbaLayer> zhengbaLayerRegistration{std::string(ZhengbaLayer::kPath)};
ScreenRegistration<ZhenbashaiRuleLayer> zhenbashaiRuleLayerRegistration{std::string(ZhenbashaiRuleLayer::kPath)};
ScreenRegistration<ZhenbashaiBattlefieldLayer> zhenbashaiBattlefieldLayerRegistration{
    std::string(ZhenbashaiBattlefieldLayer::kPath)};

constexpr float kCloseArea = 100;
// Box buttons are numbered from 1, so this covers btn_box1 to btn_box3, and the same number goes
// to openBox.
constexpr int kBoxKinds = 3;

lineup::ZhengbaManager& championship() { return the<lineup::ZhengbaManager>(); }

template <class T = QKWidget>
T* part(const QKWidget* parent, std::string_view name) {
    // A child of another widget type gives null. fillRank uses the result directly, so the row
    // template must hold labels under the names it asks for.
    return dynamic_cast<T*>(Director::getChildByName(parent, name));
}

template <class... A>
std::string championshipSaid(std::string_view key, const A&... args) {
    // A text that cannot be formatted becomes an empty string, so a label goes blank and the
    // redraw carries on.
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

void bindClose(BaseLayer& screen) {
    auto* close = screen.find<QKButton>("btn_close");
    close->setClickAreaLength(kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(screen, *close);
}

}  // namespace

// --- the main screen -------------------------------------------------------------------------------------------

ZhengbaLayer::ZhengbaLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ZhengbaLayer");
    setLayerName(std::string(kPath));
}

ZhengbaLayer& ZhengbaLayer::open() {
    auto& alerts = the<AlertManager>();
    // This screen goes through the alert queue, while the rules and report screens below are added
    // directly.
    auto& screen = alerts.addLayerToQueueAndCacheByFile<ZhengbaLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return screen;
}

void ZhengbaLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The widget found as row_rank serves as the row template. Rows are filled later, once
    // refreshUI has set a count.
    ranks_ = kit::RowList(*find("panel_rank"), *find("row_rank"), [this](QKWidget& row, int i) { fillRank(row, i); });
}

void ZhengbaLayer::registerEvents() {
    bindClose(*this);
    onClick("btn_join", [] { championship().joinChampions(); });
    onClick("btn_hosting", [] { championship().updateHosting(); });
    onClick("btn_attack", [] { championship().openArmyLayer(lineup::StrategyType_CHAMPIONS_ATK, true); });
    onClick("btn_defence", [] { championship().openArmyLayer(lineup::StrategyType_CHAMPIONS_DEF, true); });
    onClick("btn_rule", [] { championship().openGuizheLayer(); });
    onClick("btn_report", [] { championship().openZhangBaoLayer(); });
    onClick("btn_match", [] { championship().match(); });
    onClick("btn_inspire", [] { championship().Encouraging(); });
    onClick("btn_fight", [] { championship().beginFight(); });
    // The button number is captured by value because the loop variable is gone by the time of a
    // click.
    for (int kind = 1; kind <= kBoxKinds; ++kind)
        onClick("btn_box" + std::to_string(kind), [kind] { championship().openBox(kind); });
    // The opponent and the match count are stored together before the redraw, since refreshUI
    // accepts the opponent only while the two still agree.
    listen(arena::OtherPlayerManager::Zhengbasai, [this](const lineup::OtherLineup& opponent) {
        opponent_ = opponent;
        matchedAt_ = championship().getMatchCount();
        refreshUI();
    });
    const auto refreshed = [this] { refreshUI(); };
    listen(lineup::ZhengbaManager::GAINCHAMPIONSINFO, refreshed);
    listen(lineup::ZhengbaManager::CHAMPIONSRANK, refreshed);
    listen(lineup::ZhengbaManager::UPADTECHAMPIONSSTATUS, refreshed);
    listen(lineup::ZhengbaManager::GETGRAND, [this](const GrandEntry&) { refreshUI(); });
}

void ZhengbaLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ZhengbaLayer::refreshUI() {
    auto& manager = championship();
    const lineup::ChampionshipClock clock = manager.getNowState();
    // State 1 has a fixed text. Any other state takes the key with its number, such as
    // zhengba_state_3, and fills in the remaining time as a clock.
    find<QKLabel>("txt_status")
        ->setText(clock.state == 1 ? data::text("zhengba_state_1")
                                   : championshipSaid("zhengba_state_" + std::to_string(clock.state),
                                                      data::clockText(clock.secondsLeft)));
    const auto& record = manager.championsRecord();
    // Being joined is not enough: the record must be there too, because the block below reads it.
    // Until it arrives the join button is already hidden while txt_unjoined still shows.
    const bool joined = manager.isJoinActivity() && record;
    find("btn_join")->setVisible(!manager.isJoinActivity());
    find("btn_hosting")->setVisible(joined);
    find("txt_unjoined")->setVisible(!joined);
    for (const char* name : {"txt_score", "txt_attack", "txt_defence", "txt_matches", "txt_hosting"})
        find(name)->setVisible(joined);
    if (joined) {
        find<QKLabel>("txt_score")->setText(championshipSaid("zhengba_score", record->score));
        find<QKLabel>("txt_attack")
            ->setText(championshipSaid("zhengba_attack", record->atkWinCount, record->atkLostCount,
                                       record->atkWinStreak, record->atkMaxWinStreak));
        find<QKLabel>("txt_defence")
            ->setText(championshipSaid("zhengba_defence", record->defWinCount, record->defLostCount,
                                       record->defWinStreak, record->defMaxWinSteak));
        find<QKLabel>("txt_matches")->setText(championshipSaid("zhengba_matches", manager.getMatchCount()));
        find<QKLabel>("txt_hosting")
            ->setText(data::text(manager.isHosting() ? "zhengba_hosting_on" : "zhengba_hosting_off"));
        find<QKButton>("btn_hosting")
            ->setText(data::text(manager.isHosting() ? "zhengba_hosting_stop" : "zhengba_hosting_start"));
    }
    // A match is needed for each challenge: the fight's result asks for a new one.
    const bool matched = joined && opponent_ && manager.getMatchCount() == matchedAt_;
    // With an opponent matched at count 4, a count of 5 makes the match stale. Clearing it here,
    // and also when the player is not joined, means a later redraw cannot bring the old opponent
    // back.
    if (opponent_ && !matched) opponent_.reset();
    for (const char* name : {"panel_opponent", "btn_match", "btn_inspire", "btn_fight"}) find(name)->setVisible(joined);
    find<QKLabel>("txt_opponent")
        ->setText(matched ? championshipSaid("zhengba_opponent", opponent_->name, opponent_->power)
                          : data::text("zhengba_no_opponent"));
    find("btn_inspire")->setVisible(matched);
    find("btn_fight")->setVisible(matched);
    const auto rank = manager.ownRank();
    // Both a missing rank and a rank of 0 count as unranked.
    find<QKLabel>("txt_myrank")
        ->setText(rank && *rank > 0 ? championshipSaid("zhengba_my_rank", *rank) : data::text("zhengba_no_rank"));
    const auto& rows = manager.rankList();
    // A list of 12 gives 5 rows, a list of 3 gives 3, and no list at all gives 0, which also turns
    // on the empty text.
    const int shown = rows ? std::min<int>(static_cast<int>(rows->size()), kRankRows) : 0;
    find("txt_rank_empty")->setVisible(shown == 0);
    ranks_.setCount(shown);
}

void ZhengbaLayer::fillRank(QKWidget& row, int index) {
    const auto& rows = championship().rankList();
    // The index counts from 0. The list is read afresh for each row, so the check covers one that
    // is missing or shorter than the count set earlier.
    if (!rows || index >= static_cast<int>(rows->size())) return;
    const auto& entry = (*rows)[std::size_t(index)];
    part<QKLabel>(&row, "txt_no")->setText(std::to_string(entry.rank));
    part<QKLabel>(&row, "txt_name")->setText(entry.name);
    part<QKLabel>(&row, "txt_points")->setText(championshipSaid("zhengba_score", entry.score));
}

// --- the rules -------------------------------------------------------------------------------------------------

ZhenbashaiRuleLayer::ZhenbashaiRuleLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ZhenbashaiRuleLayer");
    setLayerName(std::string(kPath));
}

ZhenbashaiRuleLayer& ZhenbashaiRuleLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ZhenbashaiRuleLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    alerts.show();
    return screen;
}

void ZhenbashaiRuleLayer::registerEvents() { bindClose(*this); }

// --- the report feed -------------------------------------------------------------------------------------------

ZhenbashaiBattlefieldLayer::ZhenbashaiBattlefieldLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ZhenbashaiBattlefieldLayer");
    setLayerName(std::string(kPath));
}

ZhenbashaiBattlefieldLayer& ZhenbashaiBattlefieldLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ZhenbashaiBattlefieldLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return screen;
}

void ZhenbashaiBattlefieldLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    lines_ = kit::RowList(*find("panel_list"), *find("cell"), [this](QKWidget& row, int i) { fillLine(row, i); });
}

void ZhenbashaiBattlefieldLayer::registerEvents() {
    bindClose(*this);
    onClick("tab_person", [this] { setKind(1); });
    onClick("tab_public", [this] { setKind(2); });
    // The event's entry is ignored: the redraw reads the whole feed of the current tab again.
    listen(lineup::ZhengbaManager::GETGRAND, [this](const GrandEntry&) { refreshUI(); });
}

void ZhenbashaiBattlefieldLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// The tab is stored before the redraw because refreshUI and fillLine both choose their list by
// kind_.
void ZhenbashaiBattlefieldLayer::setKind(int kind) {
    kind_ = kind;
    refreshUI();
}

void ZhenbashaiBattlefieldLayer::refreshUI() {
    find("img_person_on")->setVisible(kind_ == 1);
    // Any kind other than 1 lights the public tab, so exactly one of the two marks is on.
    find("img_public_on")->setVisible(kind_ != 1);
    const int count = championship().getReport(kind_).length();
    find("txt_empty")->setVisible(count == 0);
    lines_.setCount(count);
}

void ZhenbashaiBattlefieldLayer::fillLine(QKWidget& row, int index) {
    // The newest report first.
    const auto& list = championship().getReport(kind_);
    // Rows count from 0 and the list from 1. With 7 reports, row 0 reads entry 7 and row 6 reads
    // entry 1.
    const auto* line = list.objectAt(list.length() - index);
    if (!line) return;
    ZhenbashaiCell::setData(row, *line);
}

}  // namespace nf::tournaments

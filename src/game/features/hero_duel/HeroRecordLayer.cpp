// The duel's battle reports: each group's top fights under its tab, and the player's own fights, newest on top;
// every row replays its fight, and an own report the server lets the player avenge leads to the line-up screen
// for that opponent, whose challenge then carries the report's id.
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hero_duel/HeroDuelIcons.h"
#include "game/features/hero_duel/HeroDuelRules.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/model/MainPlayer.h"
#include "messages/hero_duel.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::hero_duel {
namespace {

// Constructing this object registers the class under its path; nothing else in the file refers to
// it.
ScreenRegistration<HeroRecordLayer> heroRecordLayerRegistration{std::string(HeroRecordLayer::kPath)};

constexpr Size kMasterRow{754, 140}, kOwnRow{754, 148};
constexpr Color3 kWhite{255, 255, 255}, kRiseGreen{127, 255, 0}, kFallRed{220, 20, 60};
// The top fights use white and kRiseGreen, the own fights these two; kFallRed serves both lists.
constexpr Color3 kOwnGrey{61, 61, 61}, kOwnGreen{14, 110, 0};
constexpr std::string_view kRise = "ui_new/roleequip/js_jts_icon.png", kFall = "ui_new/roleequip/js_jtx_icon.png";

// The selected tab takes no touches, so tapping it again cannot repeat its selection or its
// request. A null tab is skipped, and a widget that is not a button only has its touch changed.
void recordTabLook(QKWidget* tab, const std::string& picture, bool selected) {
    if (auto* button = dynamic_cast<QKButton*>(tab)) button->setTextureNormal(picture);
    if (tab) tab->setTouchEnabled(!selected);
}

/// The arrow and colour of a rank's move; none when it stayed.
void drawMove(QKWidget& box, RankMove move, Color3 same, Color3 rise, Color3 fall, QKWidget* rank) {
    // Visibility and colour are set for every outcome, so a box that is drawn again does not keep
    // the look of its former report. The picture is left alone when the rank stayed, as the arrow
    // is hidden then.
    auto* arrow = kit::part(box, "icon_up");
    if (arrow) arrow->setVisible(move != RankMove::Same);
    if (move == RankMove::Up) setPicture(arrow, kRise);
    if (move == RankMove::Down) setPicture(arrow, kFall);
    if (rank) rank->setColor(move == RankMove::Same ? same : move == RankMove::Up ? rise : fall);
}

/// One side of a top fight in a name box.
void drawRole(QKWidget& box, const s2c::HeroDuelReportRole& role, bool labelled) {
    kit::setLabelText(kit::part(box, "txt_name"), role.serverName.value_or("") + " " + role.playerName.value_or(""));
    kit::setLabelText(kit::part(box, "txt_zhandouli"), std::to_string(role.playerPower.value_or(0)));
    kit::setLabelText(kit::part(box, "txt_jifen"), std::to_string(role.playerScore.value_or(0)));
    // Rank 0, which an absent rank also becomes, means unranked: the number is left blank and
    // txt_wsb shows instead. Rank 7 would show "7" and hide it.
    const int rank = role.playerRank.value_or(0);
    auto* rankText = kit::part(box, "txt_paiming");
    kit::setLabelText(rankText, rank == 0 ? "" : std::to_string(rank));
    if (auto* unranked = kit::part(box, "txt_wsb")) unranked->setVisible(rank == 0);
    if (labelled) setPicture(kit::part(box, "img_biaoqian"), groupLabelVs(role.playerGroup.value_or(0)));
    drawMove(box, rankMove(role.playerOldRank.value_or(0), rank), kWhite, kRiseGreen, kFallRed, rankText);
}

}  // namespace

HeroRecordLayer::HeroRecordLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("HeroRecordLayer");
    setLayerName(std::string(kPath));
}

// The two template cells must exist before the lists are built, because each list's factory takes
// its own copy of the pointer to one.
void HeroRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    ownGroup_ = the<HeroMeetingManager>().GetMyGroup();
    masterCell_ = createUIByLayoutNew(kMasterCell);
    ownCell_ = createUIByLayoutNew(kOwnCell);
    // Marks the tab of the player's own group; with group 0 no tab is marked. The result of find
    // is used unchecked, so the layout must hold all four tabs, each with its img_sz.
    for (int g = 1; g <= HeroMeetingManager::kGroups; ++g)
        find("panel_gaoshou.tab_" + std::to_string(g) + ".img_sz")->setVisible(g == ownGroup_);
    // Makes a row factory for a cell. The inner lambda holds the pointer by value, so it stays
    // valid after initUI returns, and each copy is made visible whatever the template's own state.
    const auto cloneOf = [](const WidgetPtr& cell) {
        return [cell] {
            WidgetPtr copy = cell->clone();
            copy->setVisible(true);
            return copy;
        };
    };
    // The fillers reach the reports through this layer, so removeUI has to drop the lists before
    // the layer goes.
    masterList_ = kit::RowList(*find("panel_gaoshou.panel_list"), cloneOf(masterCell_), kMasterRow,
                               [this](QKWidget& row, int i) { fillMaster(row, i); });
    ownList_ = kit::RowList(*find("panel_geren.panel_list"), cloneOf(ownCell_), kOwnRow,
                            [this](QKWidget& row, int i) { fillOwn(row, i); });
}

void HeroRecordLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("tab1", [this] { selectTop(1); });
    onClick("tab2", [this] { selectTop(2); });
    // The group is captured by value, so each tab keeps its own number after the loop ends.
    for (int g = 1; g <= HeroMeetingManager::kGroups; ++g)
        onClick("panel_gaoshou.tab_" + std::to_string(g), [this, g] {
            selectGroup(g);
            rebuildLists();
        });
    listen(HeroMeetingManager::MasterReport, [this](const std::vector<s2c::HeroDuelMasterReport>& reports) {
        // Groups count from 1 and the arrays from 0: reports for group 3 go into slot 2.
        const std::size_t g = std::size_t(group_ - 1);
        master_[g] = reports;
        // Set for an empty list too, so a group without fights is not asked for again at each
        // visit.
        fetched_[g] = true;
        rebuildLists();
    });
    listen(HeroMeetingManager::MyReport, [this](const std::vector<HeroDuelMyReport>& reports) {
        own_ = reports;
        // From here on selectTop shows the kept list without another request.
        ownFetched_ = true;
        rebuildLists();
    });
    // The first page, drawn once the tabs are bound (binding makes a tab touchable again).
    selectGroup(ownGroup_ >= 1 && ownGroup_ <= HeroMeetingManager::kGroups ? ownGroup_ : 1);
    // Starts on the top fights; the player's own reports are not requested until the second tab is
    // opened.
    selectTop(1);
}

void HeroRecordLayer::removeUI() {
    // The lists go first, since their factories still hold the cells and their fillers point at
    // this layer. Emptied lists test false, which is what rebuildLists checks before it touches
    // them.
    masterList_ = {};
    ownList_ = {};
    masterCell_.reset();
    ownCell_.reset();
    BaseLayer::removeUI();
}

void HeroRecordLayer::selectTop(int tab) {
    top_ = tab;
    for (int t = 1; t <= 2; ++t) {
        const std::string n = std::to_string(t);
        // The selected picture has an h before the extension: with tab 2 chosen, tab 1 gets
        // tab_tab1.png and tab 2 gets tab_tab2h.png.
        recordTabLook(find("tab" + n), "ui_new/spectrum/tab_tab" + n + (t == tab ? "h" : "") + ".png", t == tab);
    }
    find("panel_gaoshou")->setVisible(tab == 1);
    find("panel_geren")->setVisible(tab == 2);
    // Asks on the first visit, and again on later ones until an answer has set ownFetched_.
    if (tab == 2 && !ownFetched_) the<HeroMeetingManager>().GetHeroDuelMyReportRequest();
}

// The group must lie between 1 and kGroups, because group - 1 indexes the arrays unchecked;
// registerEvents falls back to 1 for a player without a group.
void HeroRecordLayer::selectGroup(int group) {
    for (int g = 1; g <= HeroMeetingManager::kGroups; ++g) {
        const std::string n = std::to_string(g);
        recordTabLook(find("panel_gaoshou.tab_" + n), "ui_new/hero/tab_" + n + (g == group ? "h" : "") + ".png",
                      g == group);
    }
    // Set before the rebuild, because both the row count and fillMaster read group_.
    group_ = group;
    if (!fetched_[std::size_t(group - 1)]) the<HeroMeetingManager>().GetHeroDuelReportRequest(group);
    // Does not wait for the answer: a group not fetched yet gets zero rows at once, so the former
    // group's fights do not stay under the new tab.
    rebuildLists();
}

// Each count comes from the same vector its filler indexes, so this must run whenever a vector or
// group_ changes; otherwise a filler could be asked for a row past the end.
void HeroRecordLayer::rebuildLists() {
    if (masterList_) masterList_.setCount(int(master_[std::size_t(group_ - 1)].size()));
    if (ownList_) ownList_.setCount(int(own_.size()));
}

void HeroRecordLayer::fillMaster(QKWidget& row, int index) {
    const auto& list = master_[std::size_t(group_ - 1)];
    // reportOfRow counts rows from 1, so the list's first row, index 0, asks for row 1; the result
    // is an index into the vector.
    const auto& report = list[reportOfRow(list.size(), index + 1)];
    // A missing role is drawn as an empty one: no name, power and score 0, and unranked.
    const auto from = report.fromRole.value_or(s2c::HeroDuelReportRole{});
    const auto target = report.targetRole.value_or(s2c::HeroDuelReportRole{});
    // The selected group's own player stands first: the defender when he belongs to it.
    const bool defenderFirst = target.playerGroup.value_or(0) == group_;
    auto* first = kit::part(row, "bg_name1");
    auto* second = kit::part(row, "bg_name2");
    if (first) drawRole(*first, defenderFirst ? target : from, false);
    // Only the second box carries a group label, as the opponent may come from another group than
    // the selected one.
    if (second) drawRole(*second, defenderFirst ? from : target, true);
    const bool win = report.win.value_or(false);
    // The picture depends on who stands first as well as on win: the same win = true gives
    // img_fssb when the defender is first and img_tzshengli when the challenger is.
    std::string_view result = defenderFirst
                                  ? (win ? "ui_new/spectrum/img_fssb.png" : "ui_new/spectrum/img_fssl.png")
                                  : (win ? "ui_new/spectrum/img_tzshengli.png" : "ui_new/spectrum/img_tzshibai.png");
    setPicture(kit::part(row, "img_tzshengli"), result);
    // The handler keeps its own copy of the id, because master_ may be replaced by a later answer
    // while the row is still on screen.
    if (auto* watch = kit::part(row, "btn_guanzhan"))
        onClick(*watch, [this, id = report.reportId.value_or("")] { replay(id); });
    kit::setLabelText(
        kit::part(row, "txt_battletime"),
        getTimeString(secondsSince(the<model::MainPlayer>().getNowtime(), double(report.time.value_or(0)))));
}

void HeroRecordLayer::fillOwn(QKWidget& row, int index) {
    const auto& report = own_[reportOfRow(own_.size(), index + 1)];
    kit::setLabelText(kit::part(row, "txt_name"), report.serverName + " " + report.targetName);
    kit::setLabelText(kit::part(row, "txt_zhandouli"), std::to_string(report.targetPower));
    // An opponent without a guild shows the common "no" text in place of a blank.
    kit::setLabelText(kit::part(row, "txt_bp_name"),
                      report.targetGuildName.empty() ? data::text("common_no") : report.targetGuildName);
    setPicture(kit::part(row, "img_win"), report.win ? "ui_new/hero/img_sheng.png" : "ui_new/hero/img_fu.png");
    const RankMove move = rankMove(report.oldRank, report.fromRank);
    auto* rank = kit::part(row, "txt_paiming");
    // Gives rank 0 a word of its own. Only the side that can be unranked goes through it: a rise
    // may start from no rank, a fall may end in none.
    const auto rankWord = [](int r) { return r == 0 ? data::text("houshanRank_rank") : std::to_string(r); };
    std::string said;
    // The three moves exclude each other, so one text at most is set. A format that yields nothing
    // leaves the label empty.
    if (move == RankMove::Same) said = data::text("HERO_RANK_INVARIANT");
    if (move == RankMove::Up)
        said = data::stringUtils::format(data::text("HERO_RANK_UP"), rankWord(report.oldRank), report.fromRank)
                   .value_or("");
    if (move == RankMove::Down)
        said = data::stringUtils::format(data::text("HERO_RANK_DOWN"), report.oldRank, rankWord(report.fromRank))
                   .value_or("");
    kit::setLabelText(rank, said);
    // The row itself serves as the box here, since the arrow sits directly in it.
    drawMove(row, move, kOwnGrey, kOwnGreen, kFallRed, rank);
    if (auto* watch = kit::part(row, "btn_guanzhan")) onClick(*watch, [this, id = report.reportId] { replay(id); });
    if (auto* revenge = kit::part<QKButton>(row, "btn_fanji")) {
        // A report that cannot be avenged keeps its button, with another picture and no touch.
        revenge->setTextureNormal(report.back ? "ui_new/hero/btn_fj.png" : "ui_new/hero/btn_fjhuise.png");
        // The whole report is copied into the handler, as own_ is overwritten by the next answer.
        // The remaining challenges are checked at the tap, not when the row is drawn.
        onClick(*revenge, [report] {
            if (!the<model::MainPlayer>().isEnoughTimes(data::EnumRecoverableResType::HERO, 1, true)) return;
            if (!report.back) return;
            auto& duel = the<HeroMeetingManager>();
            duel.showDetail(report.targetId);
            // showDetail only sends the request for the line-up; the id must be in place by the
            // time the player challenges from that screen, when challengePlayer sends it.
            duel.reportId = report.reportId;
        });
        // Has to follow onClick, because binding a handler makes the button touchable again.
        revenge->setTouchEnabled(report.back);
    }
    // The clock is in seconds and the report's time in milliseconds; both go to secondsSince as
    // they are, so neither should be converted beforehand.
    kit::setLabelText(kit::part(row, "txt_battletime"),
                      getTimeString(secondsSince(the<model::MainPlayer>().getNowtime(), report.time)));
}

// Only asks for the replay; the fight controller plays it when the answer comes.
void HeroRecordLayer::replay(const std::string& reportId) {
    the<HeroMeetingManager>().GetHeroDuelVideoRequest(reportId);
}

}  // namespace nf::hero_duel

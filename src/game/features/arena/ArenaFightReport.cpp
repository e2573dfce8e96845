/*
 * Draws two arena screens: the fight reports with their three tabs, and the table of rank rewards.
 * On the report screen, selecting a tab sends a request and at once draws the reports already
 * held; the reply comes back as an ArenaManager event, replaces the held list and draws the tab
 * again. The two report lists and the statistics panel are built on first use and afterwards only
 * shown, hidden or refilled. The reward screen sends no request, as it reads its rows from the
 * loaded tables.
 */
#include "game/features/arena/ArenaFightReport.h"

#include <cmath>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/DropTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::arena {
namespace {

// ArenaManager opens the reward list by its path alone, without naming the class, so the path has
// to be registered here.
ScreenRegistration<ArenaFightReport> arenaFightReportRegistration{std::string(ArenaFightReport::kPath)};
ScreenRegistration<ArenaRewardListLayer> rewardRegistration{std::string(ArenaRewardListLayer::kPath)};

constexpr int kListZ = 1;
// The layout has seven label and value pairs, but only the first six carry a statistic;
// drawStatistics blanks the last.
constexpr int kStatisticsRows = 7;
constexpr Size kRewardRowSize{880, 45};
constexpr Color3 kWhite{255, 255, 255}, kGreen{0, 255, 0}, kRed{255, 0, 0};

// The cast yields null both for a missing widget and for one that isn't a label, so either is
// passed over quietly.
void setRank(QKWidget* widget, int rank, Color3 color) {
    if (auto* label = dynamic_cast<QKLabel*>(widget)) {
        label->setText(std::to_string(rank));
        label->setColor(color);
    }
}

void setPicture(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}

// Expects the losses already worked out by the caller. If the text can't be formatted, the result
// is an empty string.
std::string winLose(int wins, int losses) {
    return data::stringUtils::format(data::text("arenafightreport_win_lose"), wins, losses).value_or("");
}

}  // namespace

// --- the battle reports ----------------------------------------------------------------------------------------

ArenaFightReport::ArenaFightReport() : BaseLayer(std::string(kLayout)) {
    setClassName("ArenaFightReport");
    setLayerName(std::string(kPath));
}

ArenaFightReport& ArenaFightReport::open(const std::optional<ArenaHomeInfo>& info) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ArenaFightReport>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // The info is handed over before the layer is shown. Only drawStatistics reads it, and it
    // copes with there being none.
    screen.setArenaData(info);
    alerts.show();
    return screen;
}

void ArenaFightReport::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    the<ArenaManager>().requestTopFightReport();
}

void ArenaFightReport::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    for (int tab = 1; tab <= kTabs; ++tab) onClick("tab" + std::to_string(tab), [this, tab] { selectTab(tab); });
    // Each reply replaces the held list whole. It is drawn even if the player has moved to another
    // tab, in which case drawList fills it but keeps it hidden.
    listen(ArenaManager::TOP_FIGHT_REPORT_UPDATE, [this](const ArenaReports& reports) {
        TopFightReportList = reports;
        drawList(1);
    });
    listen(ArenaManager::MY_FIGHT_REPORT_UPDATE, [this](const ArenaReports& reports) {
        MyFightReportList = reports;
        drawList(2);
    });
    // Index 0 means that no tab has been chosen yet. The listeners are registered first, so they
    // are in place for the reply to the request that selectTab sends.
    if (curBtnIndex == 0) selectTab(1);
}

void ArenaFightReport::selectTab(int tab) {
    if (tab == curBtnIndex || tab < 1 || tab > kTabs) return;
    // The old tab gets its plain picture back before curBtnIndex moves on, since the index is what
    // names that button. On the first selection there is no old tab to restore.
    if (curBtnIndex > 0)
        find<QKButton>("tab" + std::to_string(curBtnIndex))
            ->setTextureNormal("ui_new/spectrum/tab_tab" + std::to_string(curBtnIndex) + ".png");
    find<QKButton>("tab" + std::to_string(tab))
        ->setTextureNormal("ui_new/spectrum/tab_tab" + std::to_string(tab) + "h.png");
    curBtnIndex = tab;
    // A list that hasn't been built yet is skipped here; drawList builds it when its tab is first
    // drawn.
    for (int i = 0; i < 2; ++i)
        if (lists_[std::size_t(i)]) lists_[std::size_t(i)].view()->setVisible(i + 1 == tab);
    if (statistics_) statistics_->setVisible(tab == 3);
    // Hidden for every tab first, because only drawList turns it on again. The statistics tab
    // therefore never shows the notice left by an empty list.
    find("txt_empty")->setVisible(false);
    if (tab == 1) {
        the<ArenaManager>().requestTopFightReport();
        // Draws what is held without waiting for the reply. Before the first reply that is an
        // empty list, so the empty notice can show until the reports arrive.
        drawList(1);
    } else if (tab == 2) {
        the<ArenaManager>().requestMyFightReport();
        drawList(2);
    } else {
        drawStatistics();
    }
}

// The tab must be 1 or 2, as the statistics have no list. The result is null until drawList has
// built that tab's list.
QKWidget* ArenaFightReport::rowAt(int tab, int index) const {
    const auto& list = lists_[std::size_t(tab - 1)];
    return list ? list.itemAt(index) : nullptr;
}

void ArenaFightReport::drawList(int tab) {
    auto& list = lists_[std::size_t(tab - 1)];
    const ArenaReports& reports = tab == 1 ? TopFightReportList : MyFightReportList;
    if (!list) {
        auto* area = find("Panel_List");
        const std::string cell = tab == 1 ? "arena/ArenaZhanbaoCell1" : "arena/ArenaZhanbaoCell2";
        list = kit::RowList(
            *area, [cell] { return createUIByLayoutNew(cell); }, kRowSize,
            [this, tab](QKWidget& row, int i) {
                // The list is picked again on each fill, as this callback outlives the drawList
                // call that created it and the reports are replaced by later replies.
                const ArenaReports& shown = tab == 1 ? TopFightReportList : MyFightReportList;
                // Leaves the row untouched if it is asked for beyond the reports now held.
                if (i >= int(shown.size())) return;
                if (tab == 1)
                    fillTop(row, shown[std::size_t(i)]);
                else
                    fillMine(row, shown[std::size_t(i)]);
            });
        list.view()->setLocalZOrder(kListZ);
    }
    list.setCount(int(reports.size()));
    // Every redraw goes back to the top, so a reply that arrives while the player is scrolling
    // returns him to the first report.
    list.scrollToIndex(0);
    list.view()->setVisible(curBtnIndex == tab);
    // A tab with no fight to show says so, rather than leaving its frame blank.
    if (curBtnIndex == tab) find("txt_empty")->setVisible(reports.empty());
}

void ArenaFightReport::fillTime(QKWidget& row, const ArenaBattleReport& report) {
    // The report's time is in thousandths of the unit getNowtime uses and is rounded up to a whole
    // one: 1500 counts as 2 before it is subtracted.
    const double elapsed = the<model::MainPlayer>().getNowtime() - std::ceil(report.time / 1000);
    kit::setLabelText(kit::namedChild(&row, "txt_battletime"), getTimeString(elapsed));
    // The id is copied into the click handler because the report itself goes away when the next
    // reply replaces the list.
    const std::int64_t id = report.reportId;
    onClick(*kit::namedChild(&row, "btn_guanzhan"), [id] { the<ArenaManager>().requestReplay(id); });
}

// Shows both fighters with their ranks as they stand after the fight. If the challenger at 12
// beats the one at 5, the row shows 5 in green for him and 12 in red for the other, each with an
// arrow.
void ArenaFightReport::fillTop(QKWidget& row, const ArenaBattleReport& report) {
    auto* challenger = kit::namedChild(&row, "bg_name1");
    auto* challenged = kit::namedChild(&row, "bg_name2");
    kit::setLabelText(kit::namedChild(challenger, "txt_name"), report.fromRole.name);
    kit::setLabelText(kit::namedChild(challenger, "txt_zhandouli"), std::to_string(report.fromRole.power));
    kit::setLabelText(kit::namedChild(challenged, "txt_name"), report.targetRole.name);
    kit::setLabelText(kit::namedChild(challenged, "txt_zhandouli"), std::to_string(report.targetRole.power));
    // These are the ranks from before the fight, in white. They remain after a defeat, or after a
    // win over someone who stood lower; only a win that moves the ranks overwrites them.
    setRank(kit::namedChild(challenger, "txt_paiming"), report.fromRank, kWhite);
    setRank(kit::namedChild(challenged, "txt_paiming"), report.ranking, kWhite);
    bool arrows = report.win;
    if (report.win) {
        setPicture(kit::namedChild(&row, "img_tzshengli"), "ui_new/spectrum/img_tzshengli.png");
        if (report.fromRank < report.ranking) {
            arrows = false;  // he already stood higher: nothing changed
        } else {
            setRank(kit::namedChild(challenger, "txt_paiming"), report.ranking, kGreen);
            setRank(kit::namedChild(challenged, "txt_paiming"), report.fromRank, kRed);
        }
    } else {
        setPicture(kit::namedChild(&row, "img_tzshengli"), "ui_new/spectrum/img_tzshibai.png");
    }
    kit::namedChild(challenger, "icon_up")->setVisible(arrows);
    kit::namedChild(challenged, "icon_up")->setVisible(arrows);
    fillTime(row, report);
}

// Names only the opponent, since the challenger is the player himself, and tells the outcome for
// his rank in words. A win from 12 against 5 reports a rise to 5; a win from 5 against 12 reports
// no change.
void ArenaFightReport::fillMine(QKWidget& row, const ArenaBattleReport& report) {
    kit::setLabelText(kit::namedChild(&row, "txt_name"), report.targetRole.name);
    kit::setLabelText(kit::namedChild(&row, "txt_zhandouli"), std::to_string(report.targetRole.power));
    auto* arrow = kit::namedChild<QKImage>(&row, "icon_up");
    // The no-change text is the starting value, so a defeat, a win without a gain and a text that
    // fails to format all end up with it.
    std::string rank = data::text("arenafightreport_rank_no_change");
    if (report.win) {
        setPicture(kit::namedChild(&row, "img_win"), "ui_new/spectrum/img_sheng.png");
        arrow->setTexture("ui_new/roleequip/js_jts_icon.png");
        const bool gained = report.fromRank >= report.ranking;
        arrow->setVisible(gained);
        if (gained)
            rank = data::stringUtils::format(data::text("arenafightreport_rank_up"),
                                             std::min(report.ranking, report.fromRank))
                       .value_or(rank);
    } else {
        setPicture(kit::namedChild(&row, "img_win"), "ui_new/spectrum/img_fu.png");
        arrow->setTexture("ui_new/roleequip/js_jtx_icon.png");
        // A defeated challenger keeps his rank, so no arrow is shown.
        arrow->setVisible(false);
    }
    kit::setLabelText(kit::namedChild(&row, "txt_paiming"), rank);
    kit::namedChild(&row, "btn_fenxiang")->setVisible(false);
    fillTime(row, report);
}

// Runs only when the third tab is selected. Info set while that tab is already open is therefore
// not drawn until the player leaves it and comes back.
void ArenaFightReport::drawStatistics() {
    if (!statistics_) {
        statistics_ = createUIByLayoutNew("arena/ArenaZhanbaoCell3");
        find("Panel_List")->addChild(statistics_, kListZ);
    }
    statistics_->setVisible(curBtnIndex == 3);
    for (int i = 1; i <= kStatisticsRows; ++i) {
        auto* label = kit::namedChild(statistics_.get(), "txt" + std::to_string(i));
        auto* value = kit::namedChild(statistics_.get(), "txt" + std::to_string(i) + "b");
        static constexpr const char* kLabels[] = {"arenafightreport_rank_text1", "arenafightreport_rank_text2",
                                                  "arenafightreport_rank_text3", "arenafightreport_rank_text4",
                                                  "arenafightreport_rank_text5", "arenafightreport_rank_text6",
                                                  "arenafightreport_rank_text7"};
        kit::setLabelText(label, data::text(kLabels[i - 1]));
        // This must come before the values are read: the texts array has six entries, and the
        // seventh row would index past its end.
        if (i == kStatisticsRows) {
            kit::setLabelText(value, "");
            if (label) label->setVisible(false);
            continue;
        }
        // Without home info the labels still stand, but their values stay blank.
        if (!ArenaInfo) {
            kit::setLabelText(value, "");
            continue;
        }
        const ArenaHomeInfo& a = *ArenaInfo;
        // The totals cover fights in both directions, so taking off the player's own challenges
        // leaves those he defended. With 50 fights of which 30 were his, and 28 wins of which 18
        // were his, he defended 20 times, winning 10 and losing 10.
        const int challenged = a.challengeTotalCount - a.activeChallenge;
        const int defended = a.challengeWinCount - a.activeWin;
        // The best rank is shown one higher than it is held, so 0 reads as 1. The entries follow
        // the order of the labels above.
        const std::string texts[] = {std::to_string(a.bestRank + 1),
                                     std::to_string(a.activeChallenge),
                                     winLose(a.activeWin, a.activeChallenge - a.activeWin),
                                     std::to_string(a.maxContinuityWin),
                                     std::to_string(challenged),
                                     winLose(defended, challenged - defended)};
        kit::setLabelText(value, texts[i - 1]);
    }
}

// --- the rank rewards ------------------------------------------------------------------------------------------

ArenaRewardListLayer::ArenaRewardListLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ArenaRewardListLayer");
    setLayerName(std::string(kPath));
}

void ArenaRewardListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(
        *find("panel_list"), [] { return createUIByLayoutNew(kRowLayout); }, kRewardRowSize,
        [this](QKWidget& row, int i) { fillRow(row, i); });
    kit::bindScrollFun(*rows_.view());
    // The row count comes from the same table that fillRow reads, so each row has its band.
    rows_.setCount(int(ArenaManager::rewardList().size()));
    rows_.scrollToIndex(0);
}

void ArenaRewardListLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
}

void ArenaRewardListLayer::fillRow(QKWidget& row, int index) {
    const auto rows = ArenaManager::rewardList();
    if (index >= int(rows.size())) return;
    // This refers into the local copy of the bands, which has to stay alive until the end of the
    // method.
    const auto& band = rows[std::size_t(index)];
    const int position = index + 1;  // the picture goes by the row's place in the table, not by its ranks
    // Index 6 is position 7 and still gets a picture; index 7 is position 8 and gets the text with
    // its range of ranks. Exactly one of the two widgets is visible.
    const bool picture = position <= kPictureRows;
    auto* image = kit::namedChild<QKImage>(&row, "img_mingci");
    image->setVisible(picture);
    kit::namedChild(&row, "txt_mingci")->setVisible(!picture);
    if (picture) {
        image->setTexture("ui_new/spectrum/qh_" + std::to_string(position) + ".png");
    } else {
        kit::setLabelText(
            kit::namedChild(&row, "txt_mingci"),
            data::stringUtils::format(data::text("arenarewardlayer_list"), band.min_rank, band.max_rank).value_or(""));
    }
    setPicture(kit::namedChild(&row, "img_di"),
               picture ? "ui_new/spectrum/qh_bangdandi3.png" : "ui_new/spectrum/qh_bangdandi1.png");
    const auto rewards = data::RewardConfigureData().GetRewardItemListById(band.reward_id);
    const char* columns[] = {"txt_tongqianzhi", "txt_xisuidanzhi", "txt_tongxinwanzhi"};
    // Columns are filled by the reward's place in its group, counted from 1, not by the kind of
    // item. The group's order in the data must therefore match the columns. A missing group,
    // reward or number shows as 0.
    for (int c = 0; c < 3; ++c) {
        const auto* reward = rewards ? rewards->objectAt(c + 1) : nullptr;
        kit::setLabelText(kit::namedChild(&row, columns[c]), std::to_string(reward ? reward->number.value_or(0) : 0));
    }
}

}  // namespace nf::arena

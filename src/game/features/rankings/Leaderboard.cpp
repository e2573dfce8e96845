/*
 * Shows the ranking boards as tabs over one scrolling list, with a panel of details for the chosen
 * row. A tab click goes through setIndex, which asks RankManager for the board; the answer comes
 * back as GETRANKDATADONE to showReply, which keeps a copy in reply_, sets the number of cells and
 * fills the panels. The list then calls fillCell, which reads its rows from that copy.
 * btn_curr_type decides the cell layout, the panel and the columns throughout, and cell_curr_max
 * with loadMore_ tells whether the last cell is a row or the button for more.
 */
#include "game/features/rankings/Leaderboard.h"

#include <algorithm>

#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/rankings/NiuBilityManager.h"
#include "game/features/rankings/RankDetails.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::rankings {
namespace {

ScreenRegistration<Leaderboard> leaderboardRegistration{std::string(Leaderboard::kPath)};

using T = data::RankListType;
constexpr int kHero = rankType(T::Rank_List_Xiake), kEquipment = rankType(T::Rank_List_Shengbin);
constexpr int kLadderRows = 11;
constexpr int kMedals = 3;
constexpr int kMassacreOpen = 2203;

// Accepts null because the cell layouts differ: callers name parts that only some layouts have,
// and the absent ones are passed over.
void show(QKWidget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}
QKWidget* part(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(&parent, name));
}
// Falls back to the bare number when the text cannot be formatted.
std::string zan(int count) {
    return data::stringUtils::format(data::text("common_zan"), count).value_or(std::to_string(count));
}

}  // namespace

// The table is built once and never changes, so the pointers tabOf hands out stay valid. Boards
// that name the same cell layout also share one list, see listFor.
const std::vector<BoardTab>& Leaderboard::tabs() {
    static const std::vector<BoardTab> kTabs{
        {kPower, "btn_yxb", "btn_yx", "Qunhaocell", "rankings/Leaderboardcell_qunhaobang"},
        {kArena, "btn_qhb", "btn_qh", "Qunhaocell", "rankings/Leaderboardcell_qunhaobang"},
        {kTower, "btn_cgb", "btn_cg", "Qunhaocell", "rankings/Leaderboardcell_qunhaobang"},
        {kHero, "btn_xkb", "btn_xk", "Xiakecell", "rankings/Leaderboardcell_xiakebang"},
        {kEquipment, "btn_sbb", "btn_sb", "Shenbincell", "rankings/Leaderboardcell_shenbingbang"},
        {kBoss, "btn_fmb", "btn_fm", "fumoCell", "rankings/Leaderboardcell_fumobang"},
        {kMassacre, "btn_slb", "btn_sl", "ShaLucell", "rankings/Leaderboardcell_shalubang"},
        {kWestTower, "btn_xlb", "btn_em", "Qunhaocell", "rankings/Leaderboardcell_qunhaobang"},
        {kLadder, "btn_tjb", "btn_tj", "CrossZhengBacell", "rankings/Leaderboardcell_tianjiebang"},
    };
    return kTabs;
}

namespace {
const BoardTab* tabOf(int type) {
    for (const auto& tab : Leaderboard::tabs())
        if (tab.type == type) return &tab;
    return nullptr;
}
}  // namespace

Leaderboard::Leaderboard() : TopBarScreen(std::string(kLayout)) {
    setClassName("Leaderboard");
    setLayerName(std::string(kPath));
}

Leaderboard& Leaderboard::open() {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<Leaderboard>(kPath);
    // The panels are made in initUI, so the layer has to be added before this line. The hero
    // panel's selection is cleared at every opening, since a cached screen may still hold the last
    // one.
    screen.heroPanel_->newSelection();
    screen.setIndex(kPower);
    alerts.show();
    return screen;
}

void Leaderboard::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Leaderboard,
              {data::HeadResType::COIN, data::HeadResType::SYCEE, data::HeadResType::PUSH_MAP});
    // The tabs are shown or hidden before fitTabStrip, which measures only the visible ones.
    show(find("btn_sbb"), false);
    show(find("btn_xlb"), false);
    show(find("btn_tjb"), the<tournaments::CrossZhengBaManager>().getRankServerSwitchStatue());
    fitTabStrip();
    playerPanel_ = std::make_shared<RankHeroDetails>();
    playerPanel_->initUI(*ui, kPower, *this);
    heroPanel_ = std::make_shared<RankXiakeDetails>();
    heroPanel_->initUI(*ui, *this);
    equipmentPanel_ = std::make_shared<RankShenbinDetails>();
    equipmentPanel_->initUI(*ui);
    playerPanel_->setVisible(false);
    heroPanel_->setVisible(false);
    equipmentPanel_->setVisible(false);
    playerPanel_->setDefault();
    hidePraiseTexts();
}

void Leaderboard::registerEvents() {
    TopBarScreen::registerEvents();
    for (const auto& tab : tabs()) {
        const int type = tab.type;
        // A layout may leave a tab out; its button is then simply not bound.
        if (auto* button = findOptional(tab.widget))
            onClick(*button, [this, type] {
                // A click on the current tab does nothing, so it neither sends a request nor loses
                // the place in the list.
                if (type == btn_curr_type) return;
                heroPanel_->newSelection();
                setIndex(type);
                ReleaseRoleID();
            });
    }
    listen(RankManager::GETRANKDATADONE, [this](const RankBoard& board) { showReply(board); });
    listen(arena::OtherPlayerManager::REFRESHDATAOFRANK, [this] { refreshDataOfRank(); });
    listen(NiuBilityManager::PRAISE_SUCCESS, [this](std::int64_t id) { onPraised(id); });
    // Adventure fights of other kinds send the same message; only those of the type that fillRow's
    // challenge button starts concern this screen.
    listen(travel::AdventureManager::fightEndMessage, [this](const travel::AdventureFightEnd& end) {
        if (end.type == travel::AdventureManager::fightType_2) onMassacreChallengeEnd(end);
    });
    listen(travel::AdventureManager::unableToChallenge, [this](const travel::AdventureRefusal& refusal) {
        // A refused challenge loads the board anew. challengeReturn_ is not set here, so the list
        // goes back to its top.
        if (refusal.type == travel::AdventureManager::fightType_2) setIndex(btn_curr_type);
    });
    // Lets the next setIndex play the entry animation once for this registration; later tab
    // changes do not repeat it.
    actionPlayed_ = false;
    // The strip's hints: more tabs beyond either end.
    addTimer(kHintMs, Timers::kForever, nullptr, [this](double) {
        // The offset is 0 at the left end and falls below it as the strip moves on. With a strip
        // of 600 and contents of 900, x = 0 shows only img_hide2, x = -100 shows both and x = -300
        // only img_hide1. Contents no wider than the strip show neither at x = 0.
        auto* strip = find<QKScrollView>("Panel_sv");
        const float x = strip->getContentOffset().x, room = strip->getSize().width,
                    inner = strip->getInnerContainerSize().width;
        show(find("img_hide1"), !(x >= 0));
        show(find("img_hide2"), !(x <= room - inner));
    });
}

void Leaderboard::fitTabStrip() {
    // The strip scrolls as far as its last shown tab: with the ladder's board shown the tabs are wider than it.
    auto* strip = find<QKScrollView>("Panel_sv");
    // Starting from the strip's own width keeps the contents from becoming narrower than it: a
    // last tab ending at 540 in a strip of 600 gives 600, one ending at 720 gives 720.
    float end = strip->getSize().width;
    for (QKWidget* tab : strip->getInnerContainer()->widgetChildren())
        if (tab->isVisible()) end = std::max(end, tab->getBoundingBox().maxX());
    strip->setInnerContainerSize({end, strip->getSize().height});
}

void Leaderboard::removeEvents() {
    TopBarScreen::removeEvents();
    if (playerPanel_) playerPanel_->setVisible(false);
}

void Leaderboard::dispose() {
    // The panels are tested because they exist only once initUI has run.
    if (playerPanel_) playerPanel_->setVisible(false);
    if (heroPanel_) heroPanel_->setVisible(false);
    if (equipmentPanel_) equipmentPanel_->setVisible(false);
    ReleaseRoleID();
    // The lists go before the base class disposes of the screen: their views stand in its
    // panel_list and their fill callbacks hold this.
    lists_.clear();
    TopBarScreen::dispose();
}

void Leaderboard::setIndex(int type) {
    // showReply reads both values, so they are set before the request goes out. firstPage_ makes
    // it start the list afresh instead of extending it.
    firstPage_ = true;
    btn_curr_type = type;
    the<RankManager>().RequestDataFromServer(type, 0, kFirstPage);
    if (!actionPlayed_) {
        actionPlayed_ = true;
        kit::playLayoutAnimation(*this, "Action0");
    }
}

void Leaderboard::UpdateList() {
    // Asks for the cells now shown and one step beyond, and leaves firstPage_ false, so that
    // showReply extends the list and keeps the selection.
    the<RankManager>().RequestDataFromServerByMore(btn_curr_type, 0, cell_curr_max + kStep);
}

void Leaderboard::SaveRoleID(int templateId) {
    // Each id is kept once, so ReleaseRoleID drops each hero's animation a single time.
    if (std::find(roleIds_.begin(), roleIds_.end(), templateId) == roleIds_.end()) roleIds_.push_back(templateId);
}

void Leaderboard::ReleaseRoleID() {
    // Without a resource manager there is nothing to drop, but the ids are forgotten all the same.
    if (auto* cache = Game::current().find<fight::GameResourceManager>())
        for (const int id : roleIds_) cache->deleRoleAniById(id);
    roleIds_.clear();
}

void Leaderboard::refreshDataOfRank() {
    toastMessage(data::text("leaderboard_update"));
    // The delay is cleared before setIndex, whose request is the one it has to apply to.
    the<RankManager>().setDelayTimeZero(btn_curr_type);
    setIndex(btn_curr_type);
}

// Returns true only when the praise was sent; the caller greys its button on that. The counts on
// screen change later, with PRAISE_SUCCESS.
bool Leaderboard::UpdateZanNum(std::int64_t playerId) {
    auto& praise = the<NiuBilityManager>();
    if (praise.remaining <= 0) {
        toastMessage(data::text("leaderboard_not_times"));
        return false;
    }
    praise.praisePerson(playerId);
    return true;
}

// Places count from 1: with ten rows, 10 gives the last one, while 0 and 11 give null. Before the
// first reply every place gives null, so callers have to test the result.
const RankRow* Leaderboard::rowAt(int place) const {
    if (!reply_) return nullptr;
    const auto& rows = reply_->rows();
    return place >= 1 && place <= int(rows.size()) ? &rows[std::size_t(place - 1)] : nullptr;
}

kit::RowList& Leaderboard::listFor(int type) {
    const BoardTab* tab = tabOf(type);
    // A type without a tab uses the first tab's layout.
    const std::string layout(tab ? tab->cellLayout : tabs().front().cellLayout);
    auto it = lists_.find(layout);
    // A list is made the first time its layout is needed and kept until dispose. The layout name
    // is captured by value because the list goes on making cells after this call has returned.
    if (it == lists_.end()) {
        auto list = kit::RowList(
            *find("panel_list"), [layout] { return createUIByLayoutNew(layout); }, kCellSize,
            [this](QKWidget& cell, int i) { fillCell(cell, i + 1); });
        it = lists_.emplace(layout, std::move(list)).first;
    }
    // All the lists lie in the same panel, so the others are hidden whenever one is asked for.
    for (auto& [name, list] : lists_) list.view()->setVisible(name == layout);
    shownList_ = layout;
    return it->second;
}

void Leaderboard::scrollToCell(int index) { listFor(btn_curr_type).scrollToIndex(std::max(0, index - 1)); }

QKWidget* Leaderboard::cellAt(int index) const {
    // Looks up the list last shown rather than calling listFor, which could make one and change
    // what is visible.
    const auto it = lists_.find(shownList_);
    return it == lists_.end() ? nullptr : it->second.itemAt(index - 1);
}

// The count includes the cell for more rows when there is one, so cell_curr_max and loadMore_ have
// to be settled before this call.
void Leaderboard::reloadTable() { listFor(btn_curr_type).setCount(cell_curr_max); }

void Leaderboard::setTabImages() {
    for (const auto& tab : tabs())
        if (auto* button = findOptional<QKButton>(tab.widget))
            button->setTextureNormal("ui_new/leaderboard/" + std::string(tab.picture) +
                                     (tab.type == btn_curr_type ? "_hl" : "") + ".png");
}

void Leaderboard::showPanel(bool shown) {
    // The two share the left side's widgets: the one hidden goes first.
    const bool hero = btn_curr_type == kHero;
    if (hero) {
        playerPanel_->setVisible(false);
        heroPanel_->setVisible(shown);
    } else {
        heroPanel_->setVisible(false);
        playerPanel_->setVisible(shown);
    }
}

void Leaderboard::showReply(const RankBoard& board) {
    // The board is copied, so the cells and the selection go on working from it whatever the
    // manager does with its own.
    reply_ = board;
    // A reply without rankInfo empties the list and puts the panel back to its default. firstPage_
    // is left as it is, so after a tab change the next reply still counts as the first page.
    if (!board.rankInfo) {
        cell_curr_max = 0;
        hidePraiseTexts();
        showPanel(false);
        playerPanel_->setDefault();
        reloadTable();
        setTabImages();
        toastMessage(data::text("common_wait"));
        return;
    }
    const int rows = board.size();
    loadMore_ = btn_curr_type != kLadder;
    if (firstPage_) {
        firstPage_ = false;
        // One cell more than the page, for the button that loads more. If kFirstPage were 10, ten
        // or more rows would give 11 cells, the last being the button, and seven rows would give 7
        // cells and no button.
        cell_curr_max = kFirstPage + 1;
        if (rows < kFirstPage) {
            cell_curr_max = rows;
            loadMore_ = false;
        }
        // The ladder shows its rows at once, up to kLadderRows, and loadMore_ is already false for
        // it, so its last cell is a row.
        if (btn_curr_type == kLadder) cell_curr_max = std::min(rows, kLadderRows);
        selected_ = 1;
        setTabImages();
        showPanel(false);
        reloadTable();
        // After a massacre fight the list stays where the player left it; any other first page
        // starts at the top. The flag serves for one reply only.
        if (!challengeReturn_) listFor(btn_curr_type).scrollToIndex(0);
        challengeReturn_ = false;
    } else {
        const int before = cell_curr_max;
        // If the step were 10 as well, 11 cells would become 21. With 20 rows or more the last
        // cell is the button again; with 15 the list ends at 15 and the button goes.
        cell_curr_max += kStep;
        if (rows < cell_curr_max - 1) {
            cell_curr_max = rows;
            loadMore_ = false;
        }
        // At the limit the last cell turns into a row, and nothing more can be asked for.
        if (cell_curr_max >= kMostRows) {
            cell_curr_max = kMostRows;
            loadMore_ = false;
        }
        reloadTable();
        // The old last cell was the button, and its index now holds the first of the added rows:
        // 11 cells before means index 10, which is place 11.
        listFor(btn_curr_type).scrollToIndex(std::max(0, before - 1));
    }
    showPanel(true);
    // The hero panel takes a pointer and is called even when there is no row. The player panel
    // needs a row, so it keeps its content when the board is empty.
    if (btn_curr_type == kHero) {
        heroPanel_->showMyDetails(board);
        heroPanel_->showDetails(rowAt(selected_));
    } else {
        playerPanel_->showMyDetails(board);
        if (const RankRow* row = rowAt(selected_)) playerPanel_->showDetails(*row);
    }
    showPraiseTexts();
}

void Leaderboard::showEquipmentRow(const RankRow& row) {
    // The other two panels are hidden before the equipment panel is shown.
    playerPanel_->setVisible(false);
    heroPanel_->setVisible(false);
    equipmentPanel_->setVisible(true);
    equipmentPanel_->showDetails(row);
}

void Leaderboard::hidePraiseTexts() {
    for (const char* name : {"txtDianzancishu", "txtDZCS", "txtMyzan"}) show(find(name), false);
}

void Leaderboard::showPraiseTexts() {
    // These three boards do without praise, so leaving another board for one of them has to hide
    // the texts.
    if (btn_curr_type == kMassacre || btn_curr_type == kWestTower || btn_curr_type == kLadder) return hidePraiseTexts();
    kit::setLabelText(find("txtDZCS"), std::to_string(the<NiuBilityManager>().remaining));
    kit::setLabelText(find("txtMyzan"), zan(reply_ ? reply_->praiseCount : 0));
    for (const char* name : {"txtDianzancishu", "txtDZCS", "txtMyzan"}) show(find(name), true);
}

void Leaderboard::onPraised(std::int64_t playerId) {
    auto& ranks = the<RankManager>();
    ranks.pariseSuccess(playerId);
    // reply_ is a copy and does not follow the manager's board, so it is taken again after
    // pariseSuccess. When the manager holds no board for this type the old copy stays.
    if (const RankBoard* cached = ranks.getDataMapByType(btn_curr_type)) reply_ = *cached;
    showPraiseTexts();
    reloadTable();
}

void Leaderboard::onMassacreChallengeEnd(const travel::AdventureFightEnd& end) {
    // The player may have changed tabs by the time the fight ends, and the other board is then
    // left alone.
    if (btn_curr_type != kMassacre) return;
    if (end.result == 0) {
        // The board again, where the list stands.
        challengeReturn_ = true;
        setIndex(kMassacre);
        return;
    }
    // The manager notes the opponent, and the reload makes fillRow ask canTiaoZhan again for each
    // row. No request is sent, so the ranks stay as they were.
    the<RankManager>().pushTiaoZhanId(end.playerId);
    reloadTable();
}

void Leaderboard::tableCellSelect(int ranking) {
    // A second tap on the chosen row would only load the same details again.
    if (ranking == selected_) return;
    selected_ = ranking;
    // Drops the saved hero animations before the new row's details are shown.
    ReleaseRoleID();
    if (btn_curr_type == kHero)
        heroPanel_->showDetails(rowAt(ranking));
    else if (const RankRow* row = rowAt(ranking))
        playerPanel_->showDetails(*row);
    // Redraws the cells so that bg_select moves to the new row; the number of cells does not
    // change.
    listFor(btn_curr_type).refresh();
}

void Leaderboard::fillCell(QKWidget& cell, int index) {
    // Only the last cell can be the button: with 11 cells and loadMore_ set, cell 11 is the button
    // and 1 to 10 are rows.
    const bool more = index == cell_curr_max && loadMore_;
    show(part(cell, "bg"), !more);
    show(part(cell, "btn_more"), more);
    for (const char* name : {"Img_paiming", "txt_paiming", "txt_name", "Btn_zan", "txt_zan"})
        show(part(cell, name), !more);
    if (more) {
        // A cell may have shown a row before, so whatever fillRow can switch on is hidden here. A
        // part added to a row's drawing needs its name in this list too.
        for (const char* name :
             {"bg_select", "Img_chenhao", "img_pinzhiditu", "txt_fuwuqi", "Btn_huifang", "Btn_tiaozhan", "img_ytz",
              "txt_zhandouli", "txt_zhandouli_word", "txt_cengshu", "txt_lv_word", "img_zhiye"})
            show(part(cell, name), false);
        // The button is used without a test for null, so each cell layout has to contain btn_more.
        // The same holds for bg in fillRow.
        onClick(*part(cell, "btn_more"), [this] { UpdateList(); });
        return;
    }
    if (const RankRow* row = rowAt(index)) fillRow(cell, *row, index);
}

void Leaderboard::fillRow(QKWidget& cell, const RankRow& row, int index) {
    const int ranking = row.ranking.value_or(index);  // a row without its place takes its position
    // What a load-more cell hid comes back for a row.
    for (const char* name : {"txt_zhandouli", "txt_zhandouli_word", "img_pinzhiditu", "txt_lv_word", "img_zhiye"})
        show(part(cell, name), true);
    show(part(cell, "bg_select"), ranking == selected_);
    // The ranking is captured by value and later serves as the place for rowAt, which counts from
    // 1 as well.
    onClick(*part(cell, "bg"), [this, ranking] { tableCellSelect(ranking); });
    kit::setLabelText(part(cell, "txt_name"), row.name);
    // Ranks 1 to 3 show a picture, no1.png to no3.png, and the rest show their number. Both parts
    // are set each time, since the cell may have held a row of the other kind.
    const bool medal = ranking >= 1 && ranking <= kMedals;
    show(part(cell, "Img_paiming"), medal);
    show(part(cell, "txt_paiming"), !medal);
    if (medal)
        dynamic_cast<QKImage*>(part(cell, "Img_paiming"))
            ->setTexture("ui_new/leaderboard/no" + std::to_string(ranking) + ".png");
    else
        kit::setLabelText(part(cell, "txt_paiming"), std::to_string(ranking));
    // Praise, where the cell has it.
    if (auto* button = dynamic_cast<QKButton*>(part(cell, "Btn_zan"))) {
        kit::setLabelText(part(cell, "txt_zan"), zan(row.goodNum));
        // The click may come after reply_ has been replaced, so the handler keeps the id and not
        // the row.
        const std::int64_t id = row.playerId;
        QKButton* praised = button;
        onClick(*button, [this, id, praised] {
            // The button is switched off as soon as the praise is sent, without waiting for the
            // answer, so a quick second tap does not send another.
            if (!UpdateZanNum(id)) return;
            praised->setTouchEnabled(false);
            praised->setTextureNormal("ui_new/leaderboard/btn_zan2.png");
        });
        // After the binding, which makes the button touchable.
        const bool can = the<NiuBilityManager>().isCanPraise(row.playerId);
        button->setTouchEnabled(can);
        button->setTextureNormal(can ? "ui_new/leaderboard/btn_zan.png" : "ui_new/leaderboard/btn_zan2.png");
    }
    // The top-ten title, where the cell has it.
    if (auto* title = dynamic_cast<QKImage*>(part(cell, "Img_chenhao"))) {
        // A result above kTopTen means no title; place 4 would show n4.png.
        const int place = the<RankManager>().isInTen(row.playerId);
        title->setVisible(place <= RankManager::kTopTen);
        if (place <= RankManager::kTopTen) title->setTexture("ui_new/leaderboard/n" + std::to_string(place) + ".png");
    }
    const int board = btn_curr_type;
    if (board == kPower || board == kArena || board == kTower || board == kWestTower) {
        show(part(cell, "txt_server"), false);
        // The tower board is ranked by floors, taken from value, and shows them in place of the
        // power. The other three boards of this layout, the west tower among them, show the power.
        const bool floors = board == kTower;
        show(part(cell, "txt_zhandouli"), !floors);
        show(part(cell, "txt_zhandouli_word"), !floors);
        show(part(cell, "txt_cengshu"), floors);
        if (floors)
            kit::setLabelText(part(cell, "txt_cengshu"),
                              data::stringUtils::format(data::text("common_ceng"), row.value).value_or(""));
        kit::setLabelText(part(cell, "txt_zhandouli"), data::text("common_ce_text"));
        kit::setLabelText(part(cell, "txt_zhandouli_word"), std::to_string(row.power));
    } else if (board == kBoss) {
        // The two power labels serve for the damage here: the first takes the caption, the second
        // the number.
        kit::setLabelText(part(cell, "txt_zhandouli"), data::text("common_max_hurt"));
        kit::setLabelText(part(cell, "txt_zhandouli_word"), std::to_string(row.totalDamage));
        show(part(cell, "txt_cengshu"), false);
        auto* replay = part(cell, "Btn_huifang");
        // A replayId of 0 means there is no recorded fight, so the button is hidden.
        show(replay, row.replayId != 0);
        const std::int64_t fight = row.replayId;
        if (replay) onClick(*replay, [fight] { the<arena::ArenaManager>().requestReplay(fight); });
    } else if (board == kHero) {
        const auto* hero = row.roleId ? data::RoleData().objectByID(*row.roleId) : nullptr;
        if (auto* frame = dynamic_cast<QKImage*>(part(cell, "img_pinzhiditu"))) {
            frame->setVisible(true);
            frame->setTexture(data::GetColorIconByQuality(row.quality));
        }
        if (hero) {
            if (auto* head = dynamic_cast<QKImage*>(part(cell, "img_touxiang"))) head->setTexture(hero->getIconPath());
            if (auto* type = dynamic_cast<QKImage*>(part(cell, "img_zhiye")))
                type->setTexture("ui_new/fight/zhiye_" + hero->outline + ".png");
        }
        // Without a hero in the table there is no picture for this part, so it is hidden again
        // after being shown above.
        show(part(cell, "img_zhiye"), hero != nullptr);
        show(part(cell, "txt_lv_word"), true);
        kit::setLabelText(part(cell, "txt_lv_word"), std::to_string(row.roleLevel));
        kit::setLabelText(part(cell, "txt_zhandouli_word"), std::to_string(row.value));
    } else if (board == kMassacre) {
        kit::setLabelText(part(cell, "txt_zhandouli_word"), std::to_string(row.massacreValue));
        auto* challenge = part(cell, "Btn_tiaozhan");
        auto* done = part(cell, "img_ytz");
        const double reach = data::ConstantData().getValue("Kill.challenge.num");  // 0 when missing: no buttons
        const bool own = row.playerId == the<model::MainPlayer>().getPlayerId();
        // With a constant of 20, ranks 1 to 20 can be challenged, except the player's own row. The
        // other rows hide both widgets, which a reused cell may still show.
        if (ranking <= reach && !own) {
            auto& ranks = the<RankManager>();
            const bool can = ranks.canTiaoZhan(row.playerId);
            // The mark and the button exclude each other. Where canTiaoZhan allows the fight, the
            // button also needs the level at which the function opens; a function without such a
            // level counts as open from 0.
            show(done, !can);
            show(challenge, can && the<model::MainPlayer>().getLevel() >=
                                       data::FunctionOpenConfigure().getOpenLevel(kMassacreOpen).value_or(0));
            const std::int64_t id = row.playerId;
            if (challenge)
                onClick(*challenge, [id] {
                    // The fight type passed here is the one the listeners in registerEvents look
                    // for, so the end of this fight or its refusal finds its way back to the
                    // board.
                    the<travel::AdventureManager>().openShaluVsLayer(id, travel::AdventureManager::fightType_2);
                });
        } else {
            show(done, false);
            show(challenge, false);
        }
    } else if (board == kEquipment) {
        // The pictures need the item's table row, while the level, stars and value below come from
        // the reply and are shown without it.
        if (const auto* item = data::ItemData().objectByID(row.goodsId)) {
            if (auto* frame = dynamic_cast<QKImage*>(part(cell, "img_quality")))
                frame->setTexture(data::GetColorIconByQuality(item->quality));
            if (auto* icon = dynamic_cast<QKImage*>(part(cell, "img_icon"))) icon->setTexture(item->GetPath());
        }
        kit::setLabelText(part(cell, "txt_lv"), "+" + std::to_string(row.intensifyLevel));
        kit::setLabelText(part(cell, "txt_stars"), std::to_string(row.starLevel) + data::text("leaderboard_star"));
        kit::setLabelText(part(cell, "txt_zhandouli_word"), std::to_string(row.value));
    } else if (board == kLadder) {
        const auto* grade = tournaments::CrossZhengBaManager::getData(row.grade);
        // A grade without data is shown as grade 1; if that is missing as well, the name stays
        // empty.
        if (!grade) grade = tournaments::CrossZhengBaManager::getData(1);
        kit::setLabelText(part(cell, "txt_level"), grade ? grade->name : "");
        kit::setLabelText(part(cell, "txt_fuwuqi"), row.serverName);
        show(part(cell, "txt_fuwuqi"), true);
        kit::setLabelText(part(cell, "txt_starnumber"), std::to_string(row.star));
    }
}

}  // namespace nf::rankings

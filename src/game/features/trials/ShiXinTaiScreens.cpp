/*
 * Draws the dungeon's screens out of what the manager holds, turns taps into manager requests, and
 * redraws when the manager's events arrive. A request's answer doesn't come back to the caller:
 * the manager stores it and fires an event, and a listening screen reads the new state. Screens
 * about one given record, such as a team, a line-up or a teammate's heroes, get it through
 * loadData and keep a copy. Row lists are made in initUI, get their length in the drawing step and
 * are dropped in removeUI, so drawing has to happen between those two.
 */
#include "game/features/trials/ShiXinTaiScreens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/lineup/BossVersusSides.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::trials {
namespace {

using M = ShiXinTaiManager;

// These objects register the screens while the program starts up, so that code elsewhere can open
// them by path without knowing their classes. The hub page goes through its own pane registry.
hubs::PaneRegistration<ShiXinTaiHomeLayer> shiXinTaiHomeLayerRegistration{std::string(ShiXinTaiHomeLayer::kPath)};
ScreenRegistration<ShiXinTaiMain> shiXinTaiMainRegistration{std::string(M::kMainPath)};
// The chat opens the same screen under its own path after an accepted invitation.
const bool mainLayer = [] {
    // The factory hands over the path it is registered under, so the layer carries the name it was
    // opened by.
    registerScreen(std::string(M::kMainLayerPath),
                   [] { return LayerPtr(makeLayer<ShiXinTaiMain>(M::kMainLayerPath)); });
    // The value has no use of its own; the lambda needs a result so that the registration can run
    // as the initialiser of a constant.
    return true;
}();
ScreenRegistration<ShiXinTaiCreateTeam> shiXinTaiCreateTeamRegistration{std::string(M::kCreatePath)};
ScreenRegistration<ShiXinTaiTeam> team{std::string(M::kTeamPath)};
ScreenRegistration<ShiXinTaiMyTeamShowLayer> myTeam{std::string(M::kMyTeamPath)};
ScreenRegistration<ShiXinTaiInfoLayer> shiXinTaiInfoLayerRegistration{std::string(M::kInfoPath)};
ScreenRegistration<ShiXinTaiArmyLayer> shiXinTaiArmyLayerRegistration{std::string(M::kArmyPath)};
ScreenRegistration<ShiXinTaiFightMain> fight{std::string(M::kFightPath)};
ScreenRegistration<ShiXinTaiVSLayer> shiXinTaiVSLayerRegistration{std::string(M::kVsPath)};
ScreenRegistration<ShiXinTaiAchieveLayer> shiXinTaiAchieveLayerRegistration{std::string(M::kAchievePath)};
ScreenRegistration<ShiXinTaiPrize> prize{std::string(M::kPrizePath)};

/// The operations of a team request.
constexpr int kJoin = 0, kLeave = 1, kKick = 3, kStart = 4;
/// The level range a new team may ask, and its step.
constexpr int kLowestLevel = 60, kHighestLevel = 120, kLevelStep = 5;
/// The line-up a revenge fight is fought with: the main one.
constexpr int kMainLineup = 1;

// Gives a reference, so reads through it see the manager's current state and not a snapshot.
M& revenge() { return the<M>(); }
std::int64_t ownPlayerId() { return the<model::MainPlayer>().getPlayerId(); }

// A text that can't be formatted comes out as an empty string, which leaves the label blank.
std::string formatted(std::string_view key, auto... values) {
    return data::stringUtils::format(data::text(key), values...).value_or("");
}

// Null when the row has no child of that name or the child is not a widget. The helpers below
// accept that null, so one fill function can serve row layouts that lack some of the parts.
QKWidget* part(QKWidget& row, std::string_view name) { return dynamic_cast<QKWidget*>(row.getChildByName(name)); }

// The listener is registered through the screen and not on the row alone, because onClick belongs
// to the layer. A missing button is skipped.
void bindButton(BaseLayer& screen, QKWidget& row, std::string_view name, std::function<void()> tap) {
    if (auto* button = part(row, name)) screen.onClick(*button, std::move(tap));
}

void showPart(QKWidget& row, std::string_view name, bool visible) {
    if (auto* w = part(row, name)) w->setVisible(visible);
}

void buttonText(QKWidget* button, std::string_view key) {
    if (auto* b = dynamic_cast<QKButton*>(button)) b->setText(data::text(key));
}

// A template of 0, or one the role table doesn't know, hides the picture. Callers pass 0 on
// purpose to get an empty head, and hiding it keeps an earlier texture from showing through.
void setHead(QKWidget* image, int templateId) {
    auto* head = dynamic_cast<QKImage*>(image);
    if (!head) return;
    const auto* role = templateId > 0 ? data::RoleData().objectByID(templateId) : nullptr;
    head->setVisible(role != nullptr);
    if (role) head->setTexture(role->getHeadPath());
}

// Falls back to the number, so chapter 7 without a table row reads "7".
std::string chapterName(int chapterId) {
    const auto* row = data::JapanTeamChapterData().objectByID(chapterId);
    return row ? row->name : std::to_string(chapterId);
}

/// A team's line on a list: its leader, chapter, members and level range.
void fillTeamRow(BaseLayer& screen, QKWidget& row, const RevengeTeam& team) {
    // Stays null when the team names no leader or the leader isn't among its members; the row then
    // has no head and an empty name. The pointer goes into the caller's team and is used during
    // this call alone.
    const RevengeMember* leader = nullptr;
    for (const auto& m : team.member)
        if (team.leader && m.playerId == *team.leader) leader = &m;
    setHead(part(row, "img_head"), leader ? leader->icon : 0);
    kit::setLabelText(part(row, "txt_name"), leader ? leader->name : "");
    // A team without a chapter is shown as one of chapter 1, the same fallback the other screens
    // use.
    kit::setLabelText(part(row, "txt_info"), formatted("shixintai_team_line", chapterName(team.chapterId.value_or(1)),
                                                       int(team.member.size()), team.minLevel, team.maxLevel));
    // The row has parts for members, heroes and targets too; those that mean nothing for a team on
    // offer are switched off.
    showPart(row, "bar_hp", false);
    showPart(row, "img_mark", false);
    showPart(row, "btn_row2", false);
    auto* join = part(row, "btn_row1");
    if (!join) return;
    join->setVisible(true);
    buttonText(join, "shixintai_join");
    // The tap handler keeps its own copy, because the manager's team list can be replaced by a
    // newer answer while the row is still on screen.
    const RevengeTeam copy = team;
    screen.onClick(*join, [copy] {
        // Asked at the tap and not when the row is filled, so a change in the player's level or
        // team since the drawing counts.
        if (!revenge().canJoin(copy)) return void(toastMessage(data::text("shixintai_cannot_join")));
        // The leader is what identifies the team here, so the target stays 0. Passing him keeps
        // the manager from falling back to an invitation or to the team list.
        revenge().requestOperateTeam(kJoin, 0, copy.leader);
    });
}

// Fills the parts that every member row has in common; the two row buttons are left to the caller,
// since the team screen kicks with them and the own-team screen inspects.
void fillMemberRow(QKWidget& row, const RevengeTeam& team, const RevengeMember& member) {
    setHead(part(row, "img_head"), member.icon);
    kit::setLabelText(part(row, "txt_name"), member.name);
    // Leader is tested first, so a leader flagged as assist is still titled leader. An ordinary
    // member gets an empty title.
    const std::string role = team.leader && *team.leader == member.playerId
                                 ? data::text("shixintai_leader")
                                 : (member.isAssist == 1 ? data::text("shixintai_assist") : std::string());
    kit::setLabelText(part(row, "txt_info"),
                      formatted("shixintai_member_line", member.level, member.power) + " " + role);
    showPart(row, "img_mark", team.leader && *team.leader == member.playerId);
    showPart(row, "bar_hp", false);
}

// Both widgets are dereferenced unchecked, so this suits layouts that have panel_list and
// row_item. The main and fight screens name their panels differently and build their lists
// themselves.
kit::RowList listOf(BaseLayer& screen, std::function<void(QKWidget&, int)> fill) {
    return kit::RowList(*screen.find("panel_list"), *screen.find("row_item"), std::move(fill));
}

// Looks the button up as optional, so a layout without it is no error.
void caption(BaseLayer& screen, std::string_view button, std::string_view key) {
    buttonText(screen.findOptional(button), key);
}

}  // namespace

// --- the hub page --------------------------------------------------------------------------------------------------

ShiXinTaiHomeLayer::ShiXinTaiHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShiXinTaiHomeLayer"); }

// Two gates stand before the dungeon, the level first and the activity second, so a player below
// the level is told about his level even while the activity is closed.
void ShiXinTaiHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        // Without an entry in the table the required level is 0 and the level gate lets everyone
        // through. With an entry of 60, level 59 gets the message and level 60 passes.
        const int open = data::FunctionOpenConfigure().getOpenLevel(M::kFunction).value_or(0);
        if (the<model::MainPlayer>().getLevel() < open)
            return void(toastMessage(formatted("common_function_openlevel", open)));
        // Status 1 means open; any other value counts as closed.
        if (revenge().getActivityStatus() != 1) return void(toastMessage(data::text("shixintai_closed")));
        revenge().openMainShiXinTaiLayer();
    });
}

// --- the main screen -----------------------------------------------------------------------------------------------

ShiXinTaiMain::ShiXinTaiMain(std::string_view path) : TopBarScreen(std::string(kLayout)) {
    // The layer name comes from the path because this class is registered under two of them.
    setClassName("ShiXinTaiMain");
    setLayerName(std::string(path));
}

// The base call comes first, since the panels are looked up in the tree it is given. Both row
// callbacks capture this, which ties the lists to the screen's life.
void ShiXinTaiMain::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::ShiXinTai, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    chapters_ = kit::RowList(*find("panel_chapters"), *find("row_chapter"),
                             [this](QKWidget& row, int i) { fillChapter(row, i); });
    teams_ = kit::RowList(*find("panel_teams"), *find("row_item"), [this](QKWidget& row, int i) { fillTeam(row, i); });
}

void ShiXinTaiMain::registerEvents() {
    TopBarScreen::registerEvents();
    // The dungeon's top bar has no way back of its own.
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_create", [] { revenge().openCreateEditLayer(); });
    // Asks for the teams of the chosen chapter. Choosing a chapter sends nothing by itself, so the
    // list changes when this button's answer arrives.
    onClick("btn_teams", [this] { revenge().requestTeamData(chapter_); });
    // The record can be there and still be empty for a player without a team, so the pointer and
    // the membership are both tested before the record is used.
    onClick("btn_myteam", [] {
        if (const auto* team = revenge().myTeam(); team && revenge().checkIsInTeam())
            return revenge().openCreateTeamLayer(*team);
        toastMessage(data::text("shixintai_no_team"));
    });
    onClick("btn_fight", [] {
        if (!revenge().checkIsInTeam()) return void(toastMessage(data::text("shixintai_no_team")));
        revenge().openFightMainLayer();
    });
    onClick("btn_achieve", [] { revenge().openAchievementLayer(); });
    onClick("btn_rule", [] { revenge().openRuleLayer(); });
    // The handler tests the box itself and doesn't rely on the button's grey look, which is as old
    // as the last refresh.
    onClick("btn_box", [] {
        if (!revenge().checkBaoXiangState()) return void(toastMessage(data::text("shixintai_box_taken")));
        revenge().requestByAllItem();
    });
    // One slot in the manager holds either the team list or the own team, so any of these messages
    // can change the list and the status line together. All of them therefore redraw the whole
    // screen.
    listen(M::MY_TEAM_REPONSE, [this] { refresh(); });
    listen(M::TEAM_REVENGE_DATA, [this] { refresh(); });
    listen(M::REFRESH_LAST_TIME, [this] { refresh(); });
}

// The lists work on the screen's panels and rows, so they are let go before the base takes the
// widgets down.
void ShiXinTaiMain::removeUI() {
    chapters_ = {};
    teams_ = {};
    TopBarScreen::removeUI();
}

// Shows what the manager already holds at once and then asks for the box state, whose answer comes
// later.
void ShiXinTaiMain::onShow() {
    TopBarScreen::onShow();
    refresh();
    revenge().requestBoxState();
}

void ShiXinTaiMain::refresh() {
    // Events that arrive while the screen isn't shown are ignored; nothing is lost, because onShow
    // refreshes from the manager's state.
    if (!isShow) return;
    auto& m = revenge();
    chapters_.setCount(int(data::JapanTeamChapterData().size()));
    // While the slot holds the player's own team the list reads as empty, so the rows go away and
    // the "no teams" note appears.
    teams_.setCount(int(m.teamList().size()));
    find("txt_noteams")->setVisible(m.teamList().empty());
    kit::setLabelText(find("txt_times"), formatted("shixintai_times", m.getTimes()));
    std::string status = data::text("shixintai_status_none");
    if (m.checkIsInTeam()) {
        const auto* team = m.myTeam();
        status = formatted("shixintai_status_team", chapterName(team->chapterId.value_or(1)), int(team->member.size()),
                           team->stamina);
    }
    kit::setLabelText(find("txt_status"), status);
    // Read once, so that the text and the button's grey look agree.
    const bool box = m.checkBaoXiangState();
    kit::setLabelText(find("txt_box"), data::text(box ? "shixintai_box_ready" : "shixintai_box_taken"));
    if (auto* button = findOptional<QKButton>("btn_box")) button->setGrayEnabled(!box);
}

// The table is walked to turn a list position into a row: index 2 is the third chapter in table
// order, whatever its id. An index past the end leaves the pointer null and the row unfilled.
void ShiXinTaiMain::fillChapter(QKWidget& row, int index) {
    const data::JapanTeamChapterRow* chapter = nullptr;
    int at = 0;
    for (const auto& row : data::JapanTeamChapterData())
        if (at++ == index) chapter = &row;
    if (!chapter) return;
    const int id = chapter->id;
    kit::setLabelText(part(row, "txt_name"), chapter->name);
    // The second number is how many copies the chapter has, counted from the copy table.
    kit::setLabelText(part(row, "txt_info"), formatted("shixintai_chapter_line", chapter->min_level,
                                                       int(revenge().getSectionInfoByChapId(id).size())));
    showPart(row, "img_chosen", id == chapter_);
    // The whole list is refreshed and not just this row, since the mark has to leave the chapter
    // chosen before. The handler keeps the id and not the table pointer.
    onClick(row, [this, id] {
        chapter_ = id;
        chapters_.refresh();
    });
    bindButton(*this, row, "btn_prize", [id] {
        // Shown once until the next login; after that the chapter's line names its drops.
        if (!revenge().isShowBox) return void(toastMessage(data::text("shixintai_prize_seen")));
        revenge().showBoxLayer(id);
    });
}

// The index is checked against the current list, which may have become shorter, or empty, since
// the rows were counted.
void ShiXinTaiMain::fillTeam(QKWidget& row, int index) {
    const auto& list = revenge().teamList();
    if (index < int(list.size())) fillTeamRow(*this, row, list[std::size_t(index)]);
}

// --- creating a team -----------------------------------------------------------------------------------------------

ShiXinTaiCreateTeam::ShiXinTaiCreateTeam() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiCreateTeam");
    setLayerName(std::string(M::kCreatePath));
}

// Joins the bounds the way the create request takes them: 60 and 70 become "60_70".
std::string ShiXinTaiCreateTeam::levelRange() const {
    return std::to_string(minLevel_) + "_" + std::to_string(maxLevel_);
}

void ShiXinTaiCreateTeam::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    // At least 1, so an empty table still leaves the upper bound no lower than the lower one.
    const int chapters = std::max(1, int(data::JapanTeamChapterData().size()));
    // The chapter is stepped as a number from 1 to the count of table rows, stopping at both ends.
    // The comma makes the assignment happen before the drawing.
    onClick("btn_chapter_less", [this] { chapter_ = std::max(1, chapter_ - 1), draw(); });
    onClick("btn_chapter_more", [this, chapters] { chapter_ = std::min(chapters, chapter_ + 1), draw(); });
    onClick("btn_min_less", [this] { minLevel_ = std::max(kLowestLevel, minLevel_ - kLevelStep), draw(); });
    // The lower bound stops at the upper one, and the upper one in turn stops at the lower, so the
    // range can't turn round. From 70 to 80, two taps here give 75 and then 80, and a third
    // changes nothing.
    onClick("btn_min_more", [this] { minLevel_ = std::min(maxLevel_, minLevel_ + kLevelStep), draw(); });
    onClick("btn_max_less", [this] { maxLevel_ = std::max(minLevel_, maxLevel_ - kLevelStep), draw(); });
    onClick("btn_max_more", [this] { maxLevel_ = std::min(kHighestLevel, maxLevel_ + kLevelStep), draw(); });
    // Sends the request and leaves the screen open. It closes when the player turns out to be in a
    // team, so after a refusal his choices are still there.
    onClick("btn_create", [this] { revenge().requestCreateTeam(chapter_, levelRange()); });
    // The team made: this screen gives way to the team's.
    listen(M::MY_TEAM_REPONSE, [this] {
        if (!revenge().checkIsInTeam()) return;
        // Copied out of the manager's slot before the layers change, so the next screen gets a
        // whole record whatever happens to the slot meanwhile. After the close no member of this
        // screen is touched.
        const RevengeTeam team = *revenge().myTeam();
        the<AlertManager>().closeLayer(*this);
        revenge().openCreateTeamLayer(team);
    });
}

// Proposes a range around the player each time the screen is shown; the chosen chapter is left as
// it was.
void ShiXinTaiCreateTeam::onShow() {
    BaseLayer::onShow();
    const int level = the<model::MainPlayer>().getLevel();
    // Rounds down to a step and then clamps. Level 87 gives 85 to 95, level 43 gives 60 to 70, and
    // level 118 gives 115 to 120, where the upper bound is cut off. From level 120 on, both bounds
    // are 120.
    minLevel_ = std::clamp(level - level % kLevelStep, kLowestLevel, kHighestLevel);
    maxLevel_ = std::min(kHighestLevel, minLevel_ + 2 * kLevelStep);
    draw();
}

void ShiXinTaiCreateTeam::draw() {
    kit::setLabelText(find("txt_chapter"), chapterName(chapter_));
    kit::setLabelText(find("txt_min"), std::to_string(minLevel_));
    kit::setLabelText(find("txt_max"), std::to_string(maxLevel_));
}

// --- a team --------------------------------------------------------------------------------------------------------

ShiXinTaiTeam::ShiXinTaiTeam() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiTeam");
    setLayerName(std::string(M::kTeamPath));
}

// Rows are filled from team_, the copy this screen keeps, and not from the manager's slot, so a
// team the player doesn't belong to can be shown too.
void ShiXinTaiTeam::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::setLabelText(find("txt_title"), data::text("shixintai_team_title"));
    rows_ = listOf(*this, [this](QKWidget& row, int i) {
        if (i >= int(team_.member.size())) return;
        const RevengeMember member = team_.member[std::size_t(i)];
        fillMemberRow(row, team_, member);
        // Kicking needs a leader, and his own row never offers it.
        const bool kick = revenge().isLeader() && member.playerId != ownPlayerId();
        showPart(row, "btn_row1", kick);
        showPart(row, "btn_row2", false);
        buttonText(part(row, "btn_row1"), "shixintai_kick");
        // The handler captures the member by value, so it names the right player even after team_
        // has been replaced. Here the target is filled in, since a kick concerns one member.
        bindButton(*this, row, "btn_row1", [member] { revenge().requestOperateTeam(kKick, member.playerId); });
    });
}

void ShiXinTaiTeam::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    onClick("btn_a", [this] {
        if (revenge().checkIsInTeam())
            revenge().requestOperateTeam(kLeave, 0, team_.leader);
        else
            revenge().requestOperateTeam(kJoin, 0, team_.leader);
    });
    onClick("btn_b", [] { revenge().openInvitationLayer(); });
    onClick("btn_c", [this] {
        // Others don't see this button after a draw, but the test is repeated at the tap because
        // the leadership may have changed since.
        if (!revenge().isLeader()) return void(toastMessage(data::text("shixintai_leader_only")));
        // The team shown names its leader: a leader who made his own team holds neither a team list nor an
        // invitation to find it from.
        revenge().requestOperateTeam(kStart, 0, team_.leader);
    });
    listen(M::MY_TEAM_REPONSE, [this] {
        // A record without a team id means the player has no team. That, like a slot holding the
        // team list, falls through to the close below.
        if (const auto* team = revenge().myTeam(); team && team->teamId) {
            team_ = *team;
            return draw();
        }
        // Left or kicked out: the team is gone from this player's view.
        the<AlertManager>().closeLayer(*this);
    });
}

void ShiXinTaiTeam::removeUI() {
    rows_ = {};
    BaseLayer::removeUI();
}

// Keeps a copy and draws at once, so the widgets and the row list must exist before this is
// called.
void ShiXinTaiTeam::loadData(const RevengeTeam& team) {
    team_ = team;
    draw();
}

void ShiXinTaiTeam::draw() {
    // Membership is tested as well as the ids because two absent ids compare equal; without it, a
    // player with no team looking at a team with no id would count as inside.
    const bool in = revenge().checkIsInTeam() && revenge().getMyTeamId() == team_.teamId;
    kit::setLabelText(find("txt_note"), formatted("shixintai_team_note", chapterName(team_.chapterId.value_or(1)),
                                                  team_.stamina, team_.minLevel, team_.maxLevel));
    caption(*this, "btn_a", in ? "shixintai_leave" : "shixintai_join");
    caption(*this, "btn_b", "shixintai_invite");
    caption(*this, "btn_c", "shixintai_start");
    find("btn_b")->setVisible(in);
    // Inviting is open to every member of the shown team, starting to its leader.
    find("btn_c")->setVisible(in && revenge().isLeader());
    rows_.setCount(int(team_.member.size()));
}

// --- the own team --------------------------------------------------------------------------------------------------

ShiXinTaiMyTeamShowLayer::ShiXinTaiMyTeamShowLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiMyTeamShowLayer");
}

// Unlike the team screen, this one keeps no copy: the rows read the manager's own record each time
// they are filled, so a null record has to be handled there too.
void ShiXinTaiMyTeamShowLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::setLabelText(find("txt_title"), data::text("shixintai_myteam_title"));
    // The layout brings three buttons that this screen has no use for.
    for (const char* b : {"btn_a", "btn_b", "btn_c"}) find(b)->setVisible(false);
    rows_ = listOf(*this, [this](QKWidget& row, int i) {
        const auto* team = revenge().myTeam();
        if (!team || i >= int(team->member.size())) return;
        const RevengeMember member = team->member[std::size_t(i)];
        fillMemberRow(row, *team, member);
        showPart(row, "btn_row1", true);
        // A look at the player's own profile isn't offered, while the first button, for the
        // heroes' health, stays on every row.
        showPart(row, "btn_row2", member.playerId != ownPlayerId());
        buttonText(part(row, "btn_row1"), "shixintai_hp");
        buttonText(part(row, "btn_row2"), "shixintai_look");
        bindButton(*this, row, "btn_row1", [member] { revenge().requestTeammateInfo(member.playerId); });
        bindButton(*this, row, "btn_row2", [member] { revenge().lookPlayerInfo(member.playerId); });
    });
}

void ShiXinTaiMyTeamShowLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    // Drawing lives in onShow, so the event runs it again, the base part included.
    listen(M::MY_TEAM_REPONSE, [this] { onShow(); });
}

void ShiXinTaiMyTeamShowLayer::removeUI() {
    rows_ = {};
    BaseLayer::removeUI();
}

void ShiXinTaiMyTeamShowLayer::onShow() {
    BaseLayer::onShow();
    const auto* team = revenge().myTeam();
    // Zero stands for no record as well as for a record without members. The note below reads the
    // team when the count isn't zero, which is what keeps the null pointer from being used.
    const int count = team ? int(team->member.size()) : 0;
    kit::setLabelText(find("txt_note"), count
                                            ? formatted("shixintai_team_note", chapterName(team->chapterId.value_or(1)),
                                                        team->stamina, team->minLevel, team->maxLevel)
                                            : data::text("shixintai_no_team"));
    rows_.setCount(count);
}

// --- a teammate's heroes -------------------------------------------------------------------------------------------

ShiXinTaiInfoLayer::ShiXinTaiInfoLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShiXinTaiInfoLayer"); }

// The rows read record_, which loadData fills later. Until then there are no heroes and the index
// check turns any row away.
void ShiXinTaiInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    for (const char* b : {"btn_a", "btn_b", "btn_c"}) find(b)->setVisible(false);
    rows_ = listOf(*this, [this](QKWidget& row, int i) {
        if (i >= int(record_.heroes.size())) return;
        const auto& hero = record_.heroes[std::size_t(i)];
        // A template the table doesn't know gives an empty name and no head; the level and health
        // are still shown.
        const auto* role = data::RoleData().objectByID(hero.templateId);
        setHead(part(row, "img_head"), hero.templateId);
        kit::setLabelText(part(row, "txt_name"), role ? role->name : "");
        // The share is a fraction shown as a rounded percentage: 0.456 reads as 46.
        kit::setLabelText(part(row, "txt_info"),
                          formatted("shixintai_hero_line", hero.level, int(std::lround(hero.share * 100))));
        showPart(row, "bar_hp", true);
        // The bar is held between 0 and 100 while the text is not, so a share of 1.2 reads as 120
        // beside a full bar.
        if (auto* bar = dynamic_cast<QKLoadingBar*>(part(row, "bar_hp")))
            bar->setPercent(float(std::clamp(hero.share, 0.0, 1.0) * 100));
        for (const char* b : {"btn_row1", "btn_row2", "img_mark"}) showPart(row, b, false);
    });
}

void ShiXinTaiInfoLayer::removeUI() {
    rows_ = {};
    BaseLayer::removeUI();
}

// The second argument is accepted and not used. The note tells an empty record apart from a filled
// one, so a teammate without heroes doesn't look like a failed load.
void ShiXinTaiInfoLayer::loadData(const TeammateHeroes& record, std::optional<int>) {
    record_ = record;
    kit::setLabelText(find("txt_title"), record.name);
    kit::setLabelText(find("txt_note"),
                      data::text(record.heroes.empty() ? "shixintai_no_heroes" : "shixintai_hp_note"));
    rows_.setCount(int(record.heroes.size()));
}

// --- a line-up -----------------------------------------------------------------------------------------------------

ShiXinTaiArmyLayer::ShiXinTaiArmyLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiArmyLayer");
    setLayerName(std::string(M::kArmyPath));
}

// All of this screen's set-up happens here, the close button included, so it needs its widgets in
// place and stays blank until a line-up is given.
void ShiXinTaiArmyLayer::loadData(const RevengeFormation& formation) {
    formation_ = formation;
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    kit::setLabelText(find("txt_name"), formation.name);
    kit::setLabelText(find("txt_zhanli"), std::to_string(formation.power));
    for (int p = 1; p <= 9; ++p) {
        const auto it = formation.fighters.find(p);
        // Each place is a panel with its own numbered button inside: position 3 is found as
        // "panel_item3.btn_icon3".
        auto* button = find<QKButton>("panel_item" + std::to_string(p) + ".btn_icon" + std::to_string(p));
        // A position missing from the map becomes template 0, which hides both its button and its
        // head. With fighters at 2 and 5, the other seven places stay empty.
        const int templateId = it == formation.fighters.end() ? 0 : it->second.first;
        button->setVisible(templateId > 0);
        setHead(find("panel_item" + std::to_string(p) + ".img_touxiang"), templateId);
        onClick(*button, [this, templateId] {
            // The name is shown when canOpenInfo_ allows it and the place is occupied.
            if (canOpenInfo_ && templateId > 0) toastMessage(data::RoleData().objectByID(templateId)->name);
        });
    }
}

// --- the copies of the chapter -------------------------------------------------------------------------------------

ShiXinTaiFightMain::ShiXinTaiFightMain() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiFightMain");
    setLayerName(std::string(M::kFightPath));
}

// The chapter follows the player's team and is worked out anew on each call, so a change of team
// shows at the next draw. Without one it is chapter 1.
int ShiXinTaiFightMain::chapterId() const { return revenge().getChallengingChapId().value_or(1); }

void ShiXinTaiFightMain::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    copies_ =
        kit::RowList(*find("panel_copies"), *find("row_copy"), [this](QKWidget& row, int i) { fillCopy(row, i); });
    targets_ =
        kit::RowList(*find("panel_targets"), *find("row_item"), [this](QKWidget& row, int i) { fillTarget(row, i); });
}

void ShiXinTaiFightMain::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    onClick("btn_sweep", [this] { revenge().requestOneKeyQD(chapterId()); });
    // A copy of 0 means none is chosen yet, and nothing is sent.
    onClick("btn_change", [this] {
        if (copy_) revenge().requestChangeTarget(copy_);
    });
    onClick("btn_avoid", [] { revenge().sendMianZhan(); });
    // Switches the lower list between targets and reports. Turning to the reports asks for fresh
    // ones and leaves the drawing to their event; turning back draws the held targets without a
    // request.
    onClick("btn_report", [this] {
        showReports_ = !showReports_;
        if (showReports_) return revenge().requestReport();
        draw();
    });
    onClick("btn_team", [] { revenge().openMyTeamShowLayer(); });
    listen(M::CHAPTER_STATUS_DATA_RESPONSE, [this] { draw(); });
    // New targets bring the list back from the reports, otherwise the answer to a chosen copy
    // would stay hidden.
    listen(M::RANDOM_REVENGE_REPONSE, [this] {
        showReports_ = false;
        draw();
    });
    listen(M::AVOID_WAR_REPONSE, [this] { draw(); });
    listen(M::REVENGE_BATTLE_REPORT_RESPONSE, [this] { draw(); });
    // Second half of a tap on a target: the tap asks for the line-up, the manager keeps it, and
    // this event opens the versus screen with it.
    listen(M::REVENGE_FORMATION_REPONSE, [] {
        if (const auto& formation = revenge().getoneQiangduo()) revenge().openVSLayer(*formation);
    });
    // Joins the rewards into one message such as "name x number", written without the space. A
    // drop with no display is left out, a missing number counts as 1, and if nothing remains no
    // message appears.
    listen(M::LOTTERY_RESPONSE,
           [](const std::vector<data::DropRecord>& obtain, const std::optional<std::vector<data::DropRecord>>&) {
               std::string line;
               for (const auto& drop : obtain)
                   if (const auto shown = data::getReward(drop))
                       line += shown->name.value_or("") + "x" + std::to_string(shown->number.value_or(1)) + " ";
               if (!line.empty()) toastMessage(formatted("shixintai_lottery", line));
           });
}

void ShiXinTaiFightMain::removeUI() {
    copies_ = {};
    targets_ = {};
    BaseLayer::removeUI();
}

void ShiXinTaiFightMain::onShow() {
    BaseLayer::onShow();
    revenge().isEnterFightMain = true;
    // Draws before asking, because the draw takes copy_ from the targets held. The request at the
    // end then names the copy that is on screen.
    draw();
    revenge().requestMianzhanData();
    revenge().requestQiangDuoData(copy_);
}

void ShiXinTaiFightMain::draw() {
    if (!isShow) return;
    auto& m = revenge();
    kit::setLabelText(find("txt_chapter"), chapterName(chapterId()));
    const auto& targets = m.getqiangduoData();
    // The copy chosen is the one whose targets are shown: a copy of another chapter (the team changed since the last
    // visit) is answered with one of the team's.
    if (targets) copy_ = targets->copyId;
    copies_.setCount(int(m.getSectionInfoByChapId(chapterId()).size()));
    // The same rows serve both views, so the count follows the view: the reports, or the targets,
    // or none while no targets have arrived.
    const int rows = showReports_ ? int(m.getReport().size()) : (targets ? int(targets->targets.size()) : 0);
    targets_.setCount(rows);
    kit::setLabelText(find("txt_targets"), data::text(showReports_ ? "shixintai_reports" : "shixintai_targets"));
    kit::setLabelText(find("txt_change"),
                      targets ? formatted("shixintai_changes", targets->changesLeft) : std::string());
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime());
    // The remaining seconds are rounded up to minutes: 61 seconds read as 2, and 60 or 1 read as
    // 1. The text therefore doesn't say 0 while the protection still runs.
    kit::setLabelText(find("txt_avoid"),
                      m.getMainzhanTime() > now
                          ? formatted("shixintai_avoid_until", int((m.getMainzhanTime() - now + 59) / 60))
                          : data::text("shixintai_avoid_none"));
    kit::setLabelText(find("txt_times"), formatted("shixintai_times", m.getTimes()));
}

void ShiXinTaiFightMain::fillCopy(QKWidget& row, int index) {
    const auto copies = revenge().getSectionInfoByChapId(chapterId());
    if (index >= int(copies.size())) return;
    const auto* copy = copies[std::size_t(index)];
    // A copy that no status message mentions counts as not challenged.
    int status = M::NOT_CHALLENGE;
    // Every chapter held is searched, not just the current one; copies are matched by their id,
    // and if an id occurs more than once the last status found is kept.
    for (const auto& [chapter, state] : revenge().enemyList)
        for (const auto& c : state.copy)
            if (c.copyId == copy->copy_id) status = c.status;
    kit::setLabelText(part(row, "txt_name"), copy->name);
    constexpr std::string_view kStatus[] = {"shixintai_copy_status1", "shixintai_copy_status2",
                                            "shixintai_copy_status3", "shixintai_copy_status4"};
    // Statuses run from 1 to 4 and the table from 0 to 3, hence the minus one. Clamping first
    // keeps an unexpected value inside the table: 0 reads as status 1, and 7 as status 4.
    kit::setLabelText(part(row, "txt_info"), data::text(kStatus[std::clamp(status, 1, 4) - 1]));
    showPart(row, "img_chosen", copy->copy_id == copy_);
    const int id = copy->copy_id;
    // The choice is kept here for the mark and the change button, and in the manager for the
    // versus screen, which falls back on it when no targets are held. The targets themselves come
    // with the answer to the request.
    onClick(row, [this, id] {
        copy_ = id;
        revenge().challengingCopyId = id;
        revenge().showTip(true, false);
        revenge().requestQiangDuoData(id);
    });
}

// Serves both views, so the parts neither of them uses are hidden before the split.
void ShiXinTaiFightMain::fillTarget(QKWidget& row, int index) {
    auto& m = revenge();
    showPart(row, "bar_hp", false);
    showPart(row, "img_mark", false);
    showPart(row, "btn_row2", false);
    if (showReports_) {
        if (index >= int(m.getReport().size())) return;
        const auto& report = m.getReport()[std::size_t(index)];
        // A report carries two names and no icon, so the head is hidden.
        setHead(part(row, "img_head"), 0);
        kit::setLabelText(part(row, "txt_name"), report.attacker + " - " + report.defender);
        kit::setLabelText(part(row, "txt_info"),
                          data::text(report.win ? "shixintai_report_win" : "shixintai_report_lose"));
        showPart(row, "btn_row1", false);
        return;
    }
    const auto& targets = m.getqiangduoData();
    if (!targets || index >= int(targets->targets.size())) return;
    // Copied because the tap handler outlives this call, and the manager may have received other
    // targets by then.
    const RevengeTarget target = targets->targets[std::size_t(index)];
    setHead(part(row, "img_head"), target.icon);
    kit::setLabelText(part(row, "txt_name"), target.name);
    kit::setLabelText(part(row, "txt_info"), formatted("shixintai_member_line", target.level, target.power));
    showPart(row, "btn_row1", true);
    buttonText(part(row, "btn_row1"), "shixintai_revenge");
    // Asks for the target's line-up and doesn't start a fight; the fight is requested from the
    // versus screen that opens on the answer.
    bindButton(*this, row, "btn_row1", [target] { revenge().requestOneQiangduoData(target.playerId); });
}

// --- the versus screen ---------------------------------------------------------------------------------------------

ShiXinTaiVSLayer::ShiXinTaiVSLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiVSLayer");
    setLayerName(std::string(M::kVsPath));
}

void ShiXinTaiVSLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    onClick("btn_challenge", [this] {
        auto& m = revenge();
        // With no challenges left the leader is stopped here. A member who isn't the leader passes
        // this check whatever the count.
        if (m.getTimes() <= 0 && m.isLeader()) return void(toastMessage(data::text("common_fight_times")));
        // The target was picked from the list of one copy: that copy is the one challenged, whatever was chosen
        // on an earlier visit.
        const int copy = m.getqiangduoData() ? m.getqiangduoData()->copyId : m.challengingCopyId;
        // Copy and target are read into locals before the layer closes, so the request afterwards
        // depends on nothing in this screen.
        const auto target = formation_.playerId;
        the<AlertManager>().closeLayer(*this);
        m.requestFight(m.getChallengingChapId().value_or(1), copy, target, kMainLineup);
    });
    // A change in the player's own line-up redraws the whole screen, the target's side included.
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](const int&) { onShow(); });
}

// Draws two boards of nine places: the player's own in panel_buzhen from the strategy manager, and
// the target's in panel_buzhen1 from the stored line-up. The own heads and buttons are set after
// the shared drawing, so the values set here are the ones that stand.
void ShiXinTaiVSLayer::onShow() {
    BaseLayer::onShow();
    lineup::drawMainLineupAtFull(*this, "panel_buzhen");
    for (int p = 1; p <= 9; ++p) {
        // An empty place gives no hero; it then gets template 0 and a hidden button.
        const auto hero = the<lineup::StrategyManager>().getRoleByIndex(p);
        setHead(find("panel_buzhen.panel_item" + std::to_string(p) + ".img_touxiang"), hero ? hero->id : 0);
        find("panel_buzhen.btn_icon" + std::to_string(p))->setVisible(hero != nullptr);
    }
    kit::setLabelText(find("panel_buzhen.txt_name"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find("panel_buzhen.txt_zhanli"), std::to_string(the<lineup::StrategyManager>().getPower()));
    for (int p = 1; p <= 9; ++p) {
        const auto it = formation_.fighters.find(p);
        const int templateId = it == formation_.fighters.end() ? 0 : it->second.first;
        // Null for an empty place and for a template missing from the table, so both look the
        // same: button, head, bar and profession all depend on this one pointer.
        const auto* role = templateId > 0 ? data::RoleData().objectByID(templateId) : nullptr;
        const auto item = "panel_buzhen1.panel_item" + std::to_string(p);
        find("panel_buzhen1.btn_icon" + std::to_string(p))->setVisible(role != nullptr);
        setHead(find(item + ".img_touxiang"), templateId);
        // An empty place shows neither a bar nor a profession, as the own side's empty places do.
        const auto bar = item + ".bar_xuetiao" + std::to_string(p);
        // The bar and its background are separate widgets, for place 4 "bar_xuetiao4" and
        // "bar_xuetiao4_track". Either may be missing from the layout, so both are looked up as
        // optional.
        for (const auto& part : {bar, bar + "_track"})
            if (auto* w = findOptional(part)) w->setVisible(role != nullptr);
        auto* profession = find<QKImage>(item + ".img_zhiye");
        profession->setVisible(role != nullptr);
        // The picture's path is built from the role's outline value, so it can be set when there
        // is a role and at no other time.
        if (role) profession->setTexture("ui_new/fight/zhiye_" + role->outline + ".png");
    }
    kit::setLabelText(find("panel_buzhen1.txt_name"), formation_.name);
    kit::setLabelText(find("panel_buzhen1.txt_zhanli"), std::to_string(formation_.power));
}

// Stores without drawing, unlike the line-up screen: onShow does the drawing, so the line-up has
// to be loaded before the screen is shown.
void ShiXinTaiVSLayer::loadData(const RevengeFormation& formation) { formation_ = formation; }

// --- achievements --------------------------------------------------------------------------------------------------

ShiXinTaiAchieveLayer::ShiXinTaiAchieveLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ShiXinTaiAchieveLayer");
}

void ShiXinTaiAchieveLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    kit::setLabelText(find("txt_title"), data::text("shixintai_achieve_title"));
    for (const char* b : {"btn_a", "btn_b", "btn_c"}) find(b)->setVisible(false);
    // The entries are copied before the manager is told to clear its red marks, so the rows show
    // them as they stood when the screen opened. Swapping the two steps could lose the marks.
    for (const auto& [key, on] : revenge().achievementList) rows_.emplace_back(key, on);
    revenge().clearAchieveRed();
    kit::setLabelText(find("txt_note"),
                      data::text(rows_.empty() ? "shixintai_achieve_none" : "shixintai_achieve_note"));
    list_ = listOf(*this, [this](QKWidget& row, int i) {
        if (i >= int(rows_.size())) return;
        setHead(part(row, "img_head"), 0);
        // The list's key doubles as the key of the text shown.
        kit::setLabelText(part(row, "txt_name"), data::text(rows_[std::size_t(i)].first));
        kit::setLabelText(part(row, "txt_info"), "");
        showPart(row, "img_mark", rows_[std::size_t(i)].second);
        for (const char* b : {"btn_row1", "btn_row2", "bar_hp"}) showPart(row, b, false);
    });
    list_.setCount(int(rows_.size()));
}

// The row callback reads rows_ through this, so the list is released before the base removes the
// widgets.
void ShiXinTaiAchieveLayer::removeUI() {
    list_ = {};
    BaseLayer::removeUI();
}

// --- a chapter's prize ---------------------------------------------------------------------------------------------

ShiXinTaiPrize::ShiXinTaiPrize() : BaseLayer(std::string(kLayout)) { setClassName("ShiXinTaiPrize"); }

void ShiXinTaiPrize::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    // Does the same as the close button; confirming the prize sends nothing.
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
}

// The strip is built on this screen's reward panel and so goes before the panel does.
void ShiXinTaiPrize::removeUI() {
    strip_ = {};
    BaseLayer::removeUI();
}

// The strip is made anew on each load, since it needs the panel to exist; it is kept as a member
// so that it lives as long as the rewards are on screen.
void ShiXinTaiPrize::loadBoxData(int chapterId, const std::vector<data::RewardDisplay>& drops) {
    kit::setLabelText(find("txt_chapter"), chapterName(chapterId));
    strip_ = kit::RewardStrip(*find("panel_reward"), {.cell = {100, 120}, .scale = 0.8f});
    strip_.show(drops);
}

}  // namespace nf::trials

/*
 * Draws the left side of the leaderboard: the selected row's owner with up to nine animated
 * figures, a single ranked hero, or a piece of equipment, and for the first two the player's own
 * standing. A row comes in through showDetails; the player panel keeps a copy, because team
 * switches and clicks on figures read it later. On the ladder board that copy stays empty until
 * the player's record arrives by event and is turned into a row. Figures come from a shared cache:
 * the player panel hands its own back when it clears the grid, the hero panel leaves that to the
 * screen. Widgets are looked up under the root stored by initUI, so that call comes first.
 */
#include "game/features/rankings/RankDetails.h"

#include <cmath>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/EquipTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/rankings/Leaderboard.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::rankings {
namespace {

// Places on the grid. A formation counts them from 0 to 8, while the layout's Panel_Role widgets
// count from 1 to 9.
constexpr int kSlots = 9;
constexpr Size kFigureArea{90, 120};
constexpr float kBadgeLeftOfTeam = 85;
// The last two go out with the same player request on the ladder board: kLadderRow when a row is
// selected and the panel has to be filled, kLadderHero when a figure is clicked.
constexpr int kInfoOwnServer = 1, kInfoOtherServer = 5, kInfoLadderServer = 12, kLadderRow = 10, kLadderHero = 13;
constexpr int kMassacreFirst = 3, kMassacreSecond = 4;

void setShown(QKWidget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}
void picture(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}
// When the format gives no string the result is empty, so the label goes blank.
std::string textOf(std::string_view key, auto... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}
// Null for a null parent, a missing node or one of another type; setShown and picture accept that
// null, other users have to test it.
template <class T>
T* child(QKWidget* parent, std::string_view path) {
    return parent ? dynamic_cast<T*>(Director::getChildByName(parent, path)) : nullptr;
}

/// A hero's figure on the grid: the skeleton from the shared cache in a touchable panel whose foot is its origin.
std::shared_ptr<QKPanel> makeFigure(int templateId, float scale) {
    auto armature = the<fight::GameResourceManager>().getRoleAniById(templateId);
    // Callers take the null as "no figure for this place" and still draw the rest of the row.
    if (!armature) return nullptr;
    auto holder = QKPanel::create();
    holder->setSize(kFigureArea);
    holder->setAnchorPoint({0.5f, 0});
    armature->play("stand", -1);
    armature->setScale(scale);
    armature->setPosition({kFigureArea.width / 2, 0});
    holder->addChild(armature);
    return holder;
}

// Chooses the head by falling back: the profession's hero, then the row's own hero, then the
// default. On four boards a known icon goes before all of these. With profession 5 and icon 9, the
// power board shows 9 if the role table has it and 5 otherwise, while the arena board shows 5
// either way.
const data::RoleRow* headRow(const RankRow& row, int board) {
    const auto& roles = data::RoleData();
    const data::RoleRow* hero = row.profession ? roles.objectByID(*row.profession) : nullptr;
    if (!hero && row.roleId) hero = roles.objectByID(*row.roleId);
    const bool iconBoard = board == kWestTower || board == kLadder || board == kTower || board == kPower;
    if (iconBoard) {
        if (row.icon)
            if (const auto* own = roles.objectByID(*row.icon)) hero = own;
    }
    // The other boards fall back alike: a head is always drawn.
    if (!hero) hero = roles.objectByID(RankHeroDetails::kDefaultHead);
    return hero;
}

// Places the two badges 85 to the left of the first team button. The star badge is kept under its
// name and reused from row to row; the ladder badge is made again for each graded row, since its
// look depends on the grade.
void drawBadges(QKWidget& panel, int starHeroRanking, int ladderGrade) {
    auto* team = dynamic_cast<QKWidget*>(Director::getChildByName(&panel, "btn_team1"));
    const Vec2 at{team ? team->getPosition().x - kBadgeLeftOfTeam : 0, team ? team->getPosition().y : 0};
    auto* star = dynamic_cast<QKWidget*>(panel.getChildByName("starHeroEffect"));
    // Needs both the server's switch and a ranking above 0. When either fails, a badge left by an
    // earlier row is hidden further down, not removed.
    const bool starShown = the<arena::StarHeroManager>().getServerSwitchStatue() && starHeroRanking > 0;
    if (starShown && !star) {
        if (auto badge = kit::getStarHeroEffect()) {
            badge->setName("starHeroEffect");
            panel.addChild(badge, 10);
            star = badge.get();
        }
    }
    if (star) {
        star->setPosition(at);
        star->setVisible(starShown);
    }
    // Hidden before the grade is looked at, so that a row without a grade, or a switched-off
    // feature, does not go on showing the previous player's badge.
    if (auto* old = panel.getChildByName("crosszhengbaEffect")) old->setVisible(false);
    if (ladderGrade > 0 && the<tournaments::CrossZhengBaManager>().getServerSwitchStatue())
        if (auto badge = kit::getCrossZhengBaEffect(ladderGrade)) {
            if (auto* old = panel.getChildByName("crosszhengbaEffect")) old->removeFromParent();
            badge->setName("crosszhengbaEffect");
            if (starShown && star) {  // beside the star-hero badge, clear of its words (as a chat line has it)
                badge->setAnchorPoint({0, 0.5f});
                badge->setPosition({kit::besideStarBadge(*star), at.y});
            } else {
                badge->setPosition(at);
            }
            panel.addChild(badge, 10);
        }
}

/// The row's owner lines of the left side, without the team buttons.
void showOwnerLines(QKWidget& panel) {
    for (const char* name :
         {"txtName", "txtlv", "txt_power", "img_fightpower", "img_ditu", "img_head", "bg_touxiang", "bg_name"})
        setShown(child<QKWidget>(&panel, name), true);
    // The buttons stay away until switchTeam shows them, which drawRow asks for when the row has a
    // second line-up.
    setShown(child<QKWidget>(&panel, "btn_team1"), false);
    setShown(child<QKWidget>(&panel, "btn_team2"), false);
}

// A null hero leaves the picture that is already there; the frame around it is set all the same.
void drawHead(QKWidget& panel, const data::RoleRow* hero, std::optional<int> frame) {
    auto* head = child<QKImage>(&panel, "img_head");
    if (!head) return;
    if (hero) head->setTexture(hero->getIconPath());
    if (auto* ring = child<QKWidget>(&panel, "bg_touxiang")) kit::addFrameImg(*ring, frame);
}

}  // namespace

// --- the player panel ------------------------------------------------------------------------------------------

QKWidget* RankHeroDetails::w(std::string_view path) const {
    // Null before initUI has stored the root, and for a path that leads to no widget.
    return root_ ? dynamic_cast<QKWidget*>(Director::getChildByPath(root_, path)) : nullptr;
}

void RankHeroDetails::initUI(QKWidget& root, int /*type*/, Leaderboard& layer) {
    root_ = &root;
    layer_ = &layer;
    // Mirrors the head. Taking the absolute value first makes a repeated call harmless: 0.8
    // becomes -0.8, and -0.8 stays -0.8 where a plain minus would turn it back.
    if (auto* head = w("bgLeft1.img_head")) head->setScaleX(-std::abs(head->getScaleX()));
    currTeamIndex = 1;
}

// Blanks the owner's part for a board with nobody to show. The figures and the player's own
// standing are not touched; removeRoleAnim and showMyDetails look after those.
void RankHeroDetails::setDefault() {
    for (const char* name : {"txtName", "txtlv", "txt_power", "img_fightpower", "img_ditu", "img_head", "bg_touxiang",
                             "bg_name", "btn_team1", "btn_team2"})
        setShown(w(std::string("bgLeft1.") + name), false);
    if (auto* star = w("bgLeft1.starHeroEffect")) star->setVisible(false);
}

// Showing brings up all four standing boxes at once, so showMyDetails has to run afterwards to
// leave the one that fits. Hiding also drops the event listeners and gives the figures back.
void RankHeroDetails::setVisible(bool shown) {
    for (const char* name : {"bgMyPaiming", "bgLeft1", "bgMyPaimingEx", "bgMyPaimingNo", "bgMyDW"})
        setShown(w(name), shown);
    if (!shown) {
        scope_.clear();
        registerEnable = false;
        removeRoleAnim();
        return;
    }
    // A second show without a hide between them would otherwise register each listener twice, and
    // one event would be handled two times.
    if (registerEnable) return;
    registerEnable = true;
    auto& events = the<Director>();
    // The clicked hero, the player's name and the team's list are read when the event fires, not
    // when the listener is set. Before any click the hero is 0 and the name empty.
    events.listen(scope_, arena::OtherPlayerManager::OPENRANKINFO, [this](const lineup::OtherLineup&) {
        const auto& ids = roleIdTable[std::size_t(currTeamIndex - 1)];
        the<arena::OtherPlayerManager>().openRoleInfoByName(clickRoleId.value_or(0), playerName.value_or(""), ids);
    });
    // The ladder's second half: showDetails has sent the request, and the record that comes with
    // this event fills the panel.
    events.listen(scope_, arena::OtherPlayerManager::CrossZhengBaOutRankSHowDetail,
                  [this](const lineup::OtherLineup& record) { showDetailsByUserData(record); });
    layer_->onClick(*w("bgLeft1.btn_team1"), [this] { switchTeam(1); });
    layer_->onClick(*w("bgLeft1.btn_team2"), [this] { switchTeam(2); });
}

// Empties the grid and hands each figure's skeleton back to the shared cache. A place without a
// figure is skipped, so its id is not given back a second time; the figure is off the screen
// before the cache hears of it.
void RankHeroDetails::removeRoleAnim() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto& figure = figures_.slots[std::size_t(slot - 1)];
        int& id = figures_.templateIds[std::size_t(slot - 1)];
        if (!figure) continue;
        figure->removeFromParent();
        figure = nullptr;
        the<fight::GameResourceManager>().deleRoleAniById(id);
        id = 0;
    }
}

// Starts a row from nothing: grid cleared, first team chosen, both teams' hero lists empty.
// showFormation appends to those lists and relies on this.
void RankHeroDetails::showDetails(const RankRow& row) {
    removeRoleAnim();
    item = row;
    currTeamIndex = 1;
    roleIdTable = {};
    if (layer_->btn_curr_type == kLadder) {
        // The ladder's rows carry no line-up: the player's record is asked and comes back as a row of its own.
        item.reset();
        // With no item kept, drawRow, switchTeam and fetchDetails return at once, so nothing of
        // the previously selected player can be opened while the answer is on its way.
        the<arena::OtherPlayerManager>().requestPlayerInfo(kLadderRow, row.playerId,
                                                           arena::OtherPlayerManager::serverOf(row.playerId));
        return;
    }
    drawRow();
}

// Builds a row from a player's record so that the ladder can use the same drawing as the other
// boards. The second line-up is not filled, and so the team buttons stay hidden.
void RankHeroDetails::showDetailsByUserData(const lineup::OtherLineup& record) {
    RankRow row;
    row.playerId = record.playerId;
    row.name = record.name;
    row.level = record.level;
    row.power = record.power;
    row.icon = record.icon;
    row.profession = record.profession;
    row.headPicFrame = record.headPicFrame;
    row.starHeroRanking = record.starHeroRanking;
    row.ladderGrade = record.ladderGrade;
    for (const auto& member : record.warside) row.formation.push_back({member.warIndex, member.id, member.quality, 0});
    // Cleared here as well as in showDetails: if two records arrive one after the other, the first
    // one's figures would stay in every place that the second line-up leaves empty.
    removeRoleAnim();
    item = row;
    currTeamIndex = 1;
    roleIdTable = {};
    drawRow();
}

// Draws the kept row in an order that matters: the owner lines hide the team buttons first, and
// the step for a second line-up comes last and shows them again.
void RankHeroDetails::drawRow() {
    if (!item) return;
    const RankRow& row = *item;
    const int board = layer_->btn_curr_type;
    auto* panel = w("bgLeft1");
    showOwnerLines(*panel);
    drawHead(*panel, headRow(row, board), row.headPicFrame);
    if (auto* head = w("bgLeft1.img_head")) {
        // The same head widget serves all the boards, so its listening is set anew for each row.
        // The tower board passes the server id along with the player, and the ladder passes false.
        if (board == kWestTower)
            kit::addInfoListen(*head, true, kInfoOtherServer, row.playerId, row.serverId);
        else if (board == kLadder)
            kit::addInfoListen(*head, false);
        else
            kit::addInfoListen(*head, true, kInfoOwnServer, row.playerId);
    }
    drawBadges(*panel, row.starHeroRanking, row.ladderGrade);
    kit::setLabelText(w("bgLeft1.txtName"), row.name);
    // One label carries a different fact for each board: a win rate on the arena, a floor on the
    // west tower, a level elsewhere. A player without challenges gets 0, which avoids dividing by
    // zero.
    if (board == kArena) {
        // Rounded up, in doubles: 3 of 7 is 43, 1 of 3 is 34.
        const double rate =
            row.totalChallenge == 0 ? 0 : std::ceil(double(row.totalWin) * 100 / double(row.totalChallenge));
        kit::setLabelText(w("bgLeft1.txtlv"), textOf("common_win_radio", static_cast<long long>(rate)));
    } else if (board == kWestTower) {
        kit::setLabelText(w("bgLeft1.txtlv"), textOf("common_ceng", row.floorId));
    } else {
        kit::setLabelText(w("bgLeft1.txtlv"), textOf("common_LV", row.level));
    }
    kit::setLabelText(w("bgLeft1.txt_power"), std::to_string(row.power));
    // When there is a second line-up, switchTeam(1) then draws the first team once more. It is
    // called for the buttons it shows, and it empties the grid and the list beforehand, so no hero
    // is doubled.
    showFormation(row.formation);
    if (!row.secondFormation.empty()) switchTeam(1);
}

// Puts the figures on the grid and appends their ids to the current team's list; the caller has
// set currTeamIndex and emptied that list. An entry with position 4 and hero 12 adds 12 to the
// list, stands in Panel_Role5 and is kept in slots[4].
void RankHeroDetails::showFormation(const std::vector<RankFormation>& formation) {
    auto& ids = roleIdTable[std::size_t(currTeamIndex - 1)];
    for (const RankFormation& entry : formation) {
        // Only heroes that stand join the team's list: an empty place names nobody to look for.
        if (entry.templateId == 0 || entry.position < 0 || entry.position >= kSlots) continue;
        // Added before the figure is made, so a hero whose skeleton can't be had is still in the
        // list although the grid doesn't show him.
        ids.push_back(entry.templateId);
        auto* slot = w("bgLeft1.Panel_Role" + std::to_string(entry.position + 1));
        auto figure = slot ? makeFigure(entry.templateId, kFigureScale) : nullptr;
        if (!figure) continue;
        auto& kept = figures_.slots[std::size_t(entry.position)];
        // Two entries for one place: the later one wins, and the earlier figure is taken down and
        // its id given back before its record is overwritten.
        if (kept) {
            kept->removeFromParent();
            the<fight::GameResourceManager>().deleRoleAniById(figures_.templateIds[std::size_t(entry.position)]);
        }
        slot->addChild(figure);
        kept = figure;
        figures_.templateIds[std::size_t(entry.position)] = entry.templateId;
        layer_->SaveRoleID(entry.templateId);
        if (entry.suitCount > 0)
            kit::OtherPlayEffectOnRole(*figure, {{0, entry.suitCount}}, Vec2{kFigureArea.width / 2, 0});
        // The click comes long after this loop, so the handler captures the number and not the
        // reference to the entry. The player's name is read from the kept row at the time of the
        // click.
        const int templateId = entry.templateId;
        layer_->onClick(*figure, [this, templateId] {
            clickRoleId = templateId;
            playerName = item ? item->name : std::string();
            fetchDetails();
        });
    }
}

// Changes the power, the buttons and the grid to team 1 or 2; the number is also used as an index
// less one, so no other value is valid. Without a kept row nothing happens.
void RankHeroDetails::switchTeam(int team) {
    if (!item) return;
    currTeamIndex = team;
    const bool second = team == 2;
    kit::setLabelText(w("bgLeft1.txt_power"), std::to_string(second ? item->secondPower : item->power));
    for (int t = 1; t <= 2; ++t) {
        auto* button = dynamic_cast<QKButton*>(w("bgLeft1.btn_team" + std::to_string(t)));
        if (!button) continue;
        button->setVisible(true);
        const bool selected = t == team;
        // The selected button can't be pressed again, which spares a needless redraw. For team 2
        // the pictures are btn_team1.png and btn_team2s.png.
        button->setTouchEnabled(!selected);
        button->setTextureNormal("ui_new/leaderboard/btn_team" + std::to_string(t) + (selected ? "s" : "") + ".png");
    }
    removeRoleAnim();
    // showFormation appends, so without this a return to a team would list its heroes twice.
    roleIdTable[std::size_t(team - 1)].clear();
    showFormation(second ? item->secondFormation : item->formation);
}

// Asks for the clicked figure's details in the way the current board needs. The hero's id is not
// sent from here; it waits in clickRoleId for the OPENRANKINFO handler.
void RankHeroDetails::fetchDetails() {
    if (!item) return;
    auto& others = the<arena::OtherPlayerManager>();
    const std::int64_t id = item->playerId;
    switch (layer_->btn_curr_type) {
        case kArena:
            return others.showOtherPlayerdetails(id, "rank", true);
        case kMassacre:
            // The second team's code needs a second power as well: with team 2 chosen and a second
            // power of 0, the request goes out with kMassacreFirst.
            return others.showOtherPlayerdetailsForShaluRank(
                id, "rank", currTeamIndex == 2 && item->secondPower != 0 ? kMassacreSecond : kMassacreFirst);
        // A click on a figure opens nothing on this board.
        case kWestTower:
            return;
        case kLadder:
            return others.requestPlayerInfo(kLadderHero, id, arena::OtherPlayerManager::serverOf(id));
        default:
            return others.showOtherPlayerdetails(id, "rank");
    }
}

// Shows the player's own standing in two steps: the switch prepares the label, the value and the
// gap for the board, then the rank decides which of the four boxes stays visible.
void RankHeroDetails::showMyDetails(const RankBoard& d) {
    const int board = layer_->btn_curr_type;
    // The gap is what an unranked player still lacks to the board's last value, and it is written
    // into bgMyPaimingEx alone. On the power board a last power of 5000 and an own best of 4200
    // give 800.
    std::string label = data::text("common_ce_text"), gap;
    // Tells which widgets carry the value: the label with its number, the floor line, or the
    // ladder's grade and stars. The widgets of the other kinds are hidden below.
    enum class Value { Power, Floors, Grade } value = Value::Power;
    long long shown = d.myBestValue;
    std::string floors;
    switch (board) {
        case kPower:
            gap = textOf("common_ce2", d.lastPower - d.myBestValue);
            break;
        case kArena:
            // Here myBestValue goes into a rank text, so the number beside the power label is
            // taken from the player's line-up instead.
            shown = the<lineup::StrategyManager>().getPower();
            gap = textOf("common_rank", d.myBestValue - d.lastValue);
            break;
        case kBoss:
            label = data::text("common_max_hurt");
            gap = textOf("common_hurt", d.last - d.myBestValue);
            break;
        case kMassacre:
            label = data::text("common_max_shalu");
            gap = textOf("common_shalu", d.lastValue - d.myBestValue);
            break;
        case kWestTower:
            value = Value::Floors;
            floors = textOf("common_ceng", d.floorId);
            gap = textOf("common_ceng", d.minValue.value_or(0) - d.floorId);
            break;
        case kLadder:
            value = Value::Grade;
            break;
        default:
            value = Value::Floors;
            floors = textOf("common_ceng", d.myBestValue);
            gap = textOf("common_ceng", d.lastValue - d.myBestValue);
            break;
    }
    // Both boxes get the same text although one of them at most will show; the choice further down
    // then has only to switch visibility.
    for (const char* box : {"bgMyPaiming", "bgMyPaimingEx"}) {
        kit::setLabelText(w(std::string(box) + ".txtZdl"), label);
        kit::setLabelText(w(std::string(box) + ".txtZhandouli"), std::to_string(shown));
        setShown(w(std::string(box) + ".txtZdl"), value == Value::Power);
        setShown(w(std::string(box) + ".txtZhandouli"), value == Value::Power);
    }
    kit::setLabelText(w("bgMyPaiming.txtCengshu"), floors);
    setShown(w("bgMyPaiming.txtCengshu"), value == Value::Floors);
    if (value == Value::Grade) {
        // A grade that the table doesn't know gives null: the "none" text stands in for its name,
        // the star count is emptied, and both pictures are hidden.
        const auto* grade = tournaments::CrossZhengBaManager::getData(d.myGrade);
        kit::setLabelText(w("bgMyDW.txt_level"), grade ? grade->name : data::text("common_no"));
        kit::setLabelText(w("bgMyDW.txt_starnumber"), grade ? std::to_string(d.myStar) : "");
        setShown(w("bgMyDW.img_icon"), grade != nullptr);
        setShown(w("bgMyDW.img_star"), grade != nullptr);
    }
    setShown(w("bgMyPaimingNo"), false);
    // Rank 0 means unranked, and each branch leaves exactly one box. The arena and both towers say
    // "not ranked", the ladder uses its own box, and the rest show the gap. The boss board splits:
    // a best of 0 says "not fought", while a best of 300 against a last value of 1000 shows a gap
    // of 700.
    if (d.myRanking == 0) {
        setShown(w("bgMyPaiming"), false);
        const bool plainNo = board == kArena || board == kTower || board == kWestTower;
        if (plainNo || (board == kBoss && d.myBestValue == 0)) {
            setShown(w("bgMyPaimingNo"), true);
            kit::setLabelText(w("bgMyPaimingNo.txtWdpm"), data::text(plainNo ? "common_not_rank" : "common_not_fight"));
            setShown(w("bgMyPaimingEx"), false);
            setShown(w("bgMyDW"), false);
        } else if (board == kLadder) {
            setShown(w("bgMyDW"), true);
            kit::setLabelText(w("bgMyDW.txt_pm"), data::text("common_not_rank"));
            setShown(w("bgMyPaimingEx"), false);
        } else {
            setShown(w("bgMyPaimingEx"), true);
            kit::setLabelText(w("bgMyPaimingEx.txtPower"), gap);
            kit::setLabelText(w("bgMyPaimingEx.txtZhandouli"), std::to_string(d.myBestValue));
            setShown(w("bgMyDW"), false);
        }
        return;
    }
    const bool ladder = board == kLadder;
    setShown(w("bgMyDW"), ladder);
    setShown(w("bgMyPaiming"), !ladder);
    setShown(w("bgMyPaimingEx"), false);
    if (ladder) {
        kit::setLabelText(w("bgMyDW.txt_pm"), std::to_string(d.myRanking));
    } else {
        kit::setLabelText(w("bgMyPaiming.paiming"), std::to_string(d.myRanking));
    }
    auto* badge = w("Image_LeaderboardNEW_1");
    if (!badge) return;
    if (board == kWestTower) return badge->setVisible(false);
    // The result is a place, not a yes or no, and one beyond kTopTen hides the badge. Place 3
    // shows n3.png.
    const int place = the<RankManager>().isInTen(the<model::MainPlayer>().getPlayerId());
    badge->setVisible(place <= RankManager::kTopTen);
    if (place <= RankManager::kTopTen) picture(badge, "ui_new/leaderboard/n" + std::to_string(place) + ".png");
}

// --- the hero panel --------------------------------------------------------------------------------------------

QKWidget* RankXiakeDetails::w(std::string_view path) const {
    return root_ ? dynamic_cast<QKWidget*>(Director::getChildByPath(root_, path)) : nullptr;
}

void RankXiakeDetails::initUI(QKWidget& root, Leaderboard& layer) {
    root_ = &root;
    layer_ = &layer;
}

// Both standing boxes, ranked and unranked, come up together here; showMyDetails then keeps one of
// them.
void RankXiakeDetails::setVisible(bool shown) {
    for (const char* name : {"bgXiakebang", "bgLeft1", "bgXiakebangNo"}) setShown(w(name), shown);
    if (!shown) removeRoleAnim();
}

void RankXiakeDetails::removeRoleAnim() {
    // The figure goes back to the cache with the screen's list of figures, on the board's change.
    if (!teamRole_) return;
    teamRole_->removeFromParent();
    teamRole_ = nullptr;
}

// Shows the ranked hero alone with his owner's lines. A null row clears the figure and leaves the
// lines as they were.
void RankXiakeDetails::showDetails(const RankRow* row) {
    removeRoleAnim();
    if (!row) return;
    auto* panel = w("bgLeft1");
    showOwnerLines(*panel);
    kit::setLabelText(w("bgLeft1.txtName"), row->name);
    const auto& roles = data::RoleData();
    // Shorter than headRow: the profession's hero, then the ranked hero, with no icon and no
    // default tried.
    const data::RoleRow* head = row->profession ? roles.objectByID(*row->profession) : nullptr;
    if (!head && row->roleId) head = roles.objectByID(*row->roleId);
    drawHead(*panel, head, row->headPicFrame);
    if (auto* image = w("bgLeft1.img_head")) kit::addInfoListen(*image, true, kInfoOwnServer, row->playerId);
    drawBadges(*panel, row->starHeroRanking, row->ladderGrade);
    // The player panel writes a level, floor or win rate under this same path; a hero row has none
    // of these, so the label is emptied.
    kit::setLabelText(w("bgLeft1.txtlv"), "");
    kit::setLabelText(w("bgLeft1.txt_power"), std::to_string(row->value));
    const int templateId = row->roleId.value_or(0);
    auto* slot = w("bgLeft1.Panel_Role" + std::to_string(kMiddleSlot));
    auto figure = slot ? makeFigure(templateId, kFigureScale) : nullptr;
    // The owner's lines are already drawn by now; without a skeleton only the figure and its click
    // are left out.
    if (!figure) return;
    slot->addChild(figure);
    teamRole_ = figure;
    layer_->SaveRoleID(templateId);
    if (row->suitCount > 0) kit::OtherPlayEffectOnRole(*figure, {{0, row->suitCount}}, Vec2{kFigureArea.width / 2, 0});
    RoleHint hint{row->name, row->value};
    // Copied out because the click may come when the row behind the pointer is gone, for instance
    // after the board was loaded again.
    const std::int64_t playerId = row->playerId, instanceId = row->instanceId;
    layer_->onClick(
        *figure, [playerId, instanceId, hint] { the<RankManager>().requestRoleDataById(playerId, instanceId, hint); });
}

// Shows the player's best hero from two sources: quality and level come from his own card, the
// head and the profession picture from the role table. Both must be found, otherwise the hero's
// part is hidden.
void RankXiakeDetails::showMyDetails(const RankBoard& d) {
    const auto own = the<model::CardRoleManager>().getRoleById(d.topRoleId);
    const data::RoleRow* hero = data::RoleData().objectByID(d.topRoleId);
    const bool ranked = d.myRanking != 0;
    setShown(w("bgXiakebang"), ranked);
    setShown(w("bgXiakebangNo"), !ranked);
    // The two boxes hold widgets of the same names, so this prefix picks the box to fill: at rank
    // 12 the profession picture is bgXiakebang.img_zhiye.
    const std::string box = ranked ? "bgXiakebang." : "bgXiakebangNo.";
    if (!own || !hero) {
        // Reload once per board selection; after that the box shows without the hero.
        if (!reloaded_) {
            // Set before the refresh, so that a call back into this method from it does not ask
            // for another one.
            reloaded_ = true;
            layer_->refreshDataOfRank();
            return;
        }
        setShown(w(box + "img_pinzhiditu"), false);
        setShown(w(box + "img_zhiye"), false);
        kit::setLabelText(w(box + "txt_lv_word"), "");
    } else {
        setShown(w(box + "img_pinzhiditu"), true);
        setShown(w(box + "img_zhiye"), true);
        picture(w(box + "img_pinzhiditu"), data::GetColorIconByQuality(own->quality));
        picture(w(box + "img_pinzhiditu.img_touxiang"), hero->getIconPath());
        picture(w(box + "img_zhiye"), "ui_new/fight/zhiye_" + hero->outline + ".png");
        kit::setLabelText(w(box + "txt_lv_word"), std::to_string(own->level));
    }
    kit::setLabelText(w(box + "txtXKZhandouli"), std::to_string(d.myBestValue));
    // A ranked player sees his place, an unranked one the distance to the last value: 9500 against
    // an own best of 8000 gives 1500.
    if (ranked)
        kit::setLabelText(w("bgXiakebang.txt_xiakepaiming_word"), std::to_string(d.myRanking));
    else
        kit::setLabelText(w("bgXiakebangNo.bgEx.txtPower"), textOf("common_ce2", d.lastValue - d.myBestValue));
}

// --- the equipment panel ---------------------------------------------------------------------------------------

QKWidget* RankShenbinDetails::w(std::string_view path) const {
    return root_ ? dynamic_cast<QKWidget*>(Director::getChildByPath(root_, path)) : nullptr;
}

void RankShenbinDetails::initUI(QKWidget& root) { root_ = &root; }

// This panel keeps no figures and no listeners, so hiding has nothing to give back.
void RankShenbinDetails::setVisible(bool shown) {
    setShown(w("bgShenbingbang"), shown);
    setShown(w("bgLeft2"), shown);
}

// Fills the equipment panel from the row and the item tables. The gem comes last because a row
// without one returns early; a step added after it would be skipped for such rows.
void RankShenbinDetails::showDetails(const RankRow& row) {
    const std::string p = "bgLeft2.";
    kit::setLabelText(w(p + "txt_power"), std::to_string(row.value));
    kit::setLabelText(w(p + "txt_intensify_lv"), "+" + std::to_string(row.intensifyLevel));
    if (const auto* item = data::ItemData().objectByID(row.goodsId)) {
        picture(w(p + "img_quality"), data::GetColorIconByQuality(item->quality));
        picture(w(p + "img_icon"), item->GetPath());
        kit::setLabelText(w(p + "txt_name"), item->name);
    }
    // The conversion gives either a finished text, used as it is, or a number, whose fraction is
    // cut off: 12.7 shows as 12.
    const auto display = [](int type, double value, bool absolute) {
        const auto shown = data::covertToDisplayValue(type, value, absolute);
        if (const auto* text = std::get_if<std::string>(&shown)) return *text;
        return std::to_string(static_cast<long long>(std::get<double>(shown)));
    };
    const data::AttrMap base = data::GetAttrByString(row.baseAttribute);
    if (!base.empty()) {
        // The first type present, counting up: a text of two types shows the lower.
        const auto& [type, value] = *base.begin();
        kit::setLabelText(w(p + "txt_attr_base"), data::AttributeTypeStr(type));
        kit::setLabelText(w(p + "txt_attr_base_val"), "+ " + display(type, value, false));
    }
    const data::AttrMap extra = data::GetAttrByString(row.extraAttribute);
    int line = 1;
    for (const auto& [type, value] : extra) {
        if (line > model::EquipmentManager::kMaxExtraAttributeSize) break;  // no line for the surplus
        const std::string n = std::to_string(line++);
        setShown(w(p + "txt_attr_extra_" + n), true);
        setShown(w(p + "txt_attr_extra_val_" + n), true);
        kit::setLabelText(w(p + "txt_attr_extra_" + n), data::AttributeTypeStr(type));
        kit::setLabelText(w(p + "txt_attr_extra_val_" + n), "+ " + display(type, value, false));
    }
    // Goes on from where the loop above stopped and hides the unused lines, which may still hold
    // another row's attributes. After two extras line is 3, so hiding starts at the third.
    for (; line <= model::EquipmentManager::kMaxExtraAttributeSize; ++line) {
        setShown(w(p + "txt_attr_extra_" + std::to_string(line)), false);
        setShown(w(p + "txt_attr_extra_val_" + std::to_string(line)), false);
    }
    // A level of 3 lights stars 1 to 3; a level of 0 lights none, and one above 5 lights all five.
    for (int star = 1; star <= 5; ++star)
        setShown(w(p + "panel_star.img_star_" + std::to_string(star)), star <= row.starLevel);
    const auto* gemItem = data::ItemData().objectByID(row.gemId);
    const auto* gem = data::GemData().objectByID(row.gemId);
    // Both tables must know the gem: the item row gives its name and picture, the gem row its
    // effect.
    setShown(w(p + "img_gembg"), gemItem && gem);
    setShown(w(p + "txt_gem_name"), gemItem && gem);
    if (!gemItem || !gem) return;
    picture(w(p + "img_gem"), gemItem->GetPath());
    kit::setLabelText(w(p + "txt_gem_name"), gemItem->name);
    std::pair<std::optional<int>, std::optional<double>> effect;
    std::string name;
    // The first filled field decides, in the order attribute, immune, effect_extra,
    // be_effect_extra. The type number is looked up in a different name table for attributes, for
    // skill effects and for be_effect_extra, so the value and its name must come from the same
    // branch.
    if (!gem->attribute.empty()) {
        effect = gem->getAttribute();
        if (effect.first) name = data::AttributeTypeStr(*effect.first);
    } else if (!gem->immune.empty() || !gem->effect_extra.empty()) {
        effect = data::GemRow::getExtraAttribute(!gem->immune.empty() ? gem->immune : gem->effect_extra);
        if (effect.first) name = data::SkillBuffHurtStr(*effect.first);
    } else if (!gem->be_effect_extra.empty()) {
        effect = data::GemRow::getExtraAttribute(gem->be_effect_extra);
        if (effect.first) name = data::BeEffectExtraStr(*effect.first);
    }
    kit::setLabelText(w(p + "txt_attr_gem"), name);
    if (effect.first && effect.second)
        kit::setLabelText(w(p + "txt_attr_gem_val"), display(*effect.first, *effect.second, true));
}

}  // namespace nf::rankings

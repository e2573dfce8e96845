/*
 * Draws the three battle lines from the copies held in lines_ and turns taps into requests to the
 * war's manager. updateMemberInfo empties the copies and asks for new ones; on the memberUpdate
 * event dataReady copies the manager's lines, sets the row counts, which fillRow draws, and ends
 * with showLeaderData. initUI has to come before both, since it builds the row lists they count.
 * Lines are numbered from 1 here, and slot turns a number into the array index. screensOf and
 * sideOf, asked with war_, let one class serve both wars.
 */
#include "game/features/guild_wars/FightSignUp.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/FactionSignUpChoose.h"
#include "game/features/guild_wars/FactionSignUpEditor.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/model/MainPlayer.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FightSignUp> fightSignUpRegistration{std::string(kSignUpPath)};
const ScreenRegistration<CrossFightSignUp> crossFightSignUpRegistration{std::string(kCrossSignUpPath)};
// Asked anew at each draw and tap, so no copy of the player's post is kept here that could go
// stale.
bool leads() { return the<guild::FactionManager>().getPostInFaction() == guild::FactionManager::Leader; }

}  // namespace

FightSignUp::FightSignUp(War war) : BaseLayer(std::string(kLayout)), war_(war) {
    setClassName(std::string(screensOf(war).signUpClass));
    setLayerName(std::string(screensOf(war).signUpPath));
}

QKWidget* FightSignUp::linePart(int line, std::string_view path) const {
    return find("panel_zhenlie" + std::to_string(line) + "." + std::string(path));
}

void FightSignUp::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Line 1's row model serves all three lists.
    auto* model = find("panel_zhenlie1.panel_role1");
    // Takes a share in the model before it leaves its parent, whose hold on it ends there. The
    // three row factories then keep it alive through their captured pointer.
    WidgetPtr kept = std::static_pointer_cast<QKWidget>(model->shared());
    kept->removeFromParent();
    const auto size = kept->getSize();
    for (int line = 1; line <= kLineCount; ++line) {
        lines_[slot(line)].rows = kit::RowList(
            *linePart(line, "Panel_role"),
            [kept] {
                auto copy = kept->clone();
                copy->setVisible(true);
                return copy;
            },
            size, [this, line](QKWidget& row, int index) { fillRow(line, row, index); });
    }
}

void FightSignUp::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_bianji", [this] { btnBianjiClickHandle(); });
    for (int line = 1; line <= kLineCount; ++line) {
        auto* elite = linePart(line, "img_jingying");
        elite->setTouchEnabled(true);
        onClick(*elite, [this, line] { btnLeaderAddClick(line); });
        // The plus takes no touches itself; the elite's picture around it carries the one handler
        // for choosing an elite.
        linePart(line, "img_jingying.btn_jiahao")->setTouchEnabled(false);
        onClick(*linePart(line, "btn_liji"), [this, line] { btnSignUpClick(line); });
    }
    listen(screensOf(war_).memberUpdate, [this] { dataReady(); });
}

// Only the copies and the row counts change here. The elites' heads and the button pictures are
// drawn by showLeaderData, so they wait for the answer.
void FightSignUp::updateMemberInfo() {
    for (int line = 1; line <= kLineCount; ++line) {
        Line& l = lines_[slot(line)];
        l.elite.reset();
        l.members.clear();
        l.buttonImage = kSignUpImage;
        l.rows.setCount(kLineCapacity);
    }
    sideOf(war_).requestLines();
}

void FightSignUp::dataReady() {
    for (int line = 1; line <= kLineCount; ++line) {
        Line& l = lines_[slot(line)];
        const auto elite = sideOf(war_).lines().getLeaderDataByIndex(line);
        l.elite = elite ? *elite : std::nullopt;
        const auto* members = sideOf(war_).lines().getMemberDataByIndex(line);
        l.members = members ? *members : std::vector<LineMember>{};
        l.buttonImage = checkMySelfInTeam(line) ? kWithdrawImage : kSignUpImage;
        // The count is the line's capacity and not the number of members, so that free places get
        // a row too: with 4 members, the rows from index 4 on are drawn empty.
        l.rows.setCount(kLineCapacity);
    }
    showLeaderData();
}

bool FightSignUp::checkMySelfInTeam(int line) const {
    const auto me = the<model::MainPlayer>().getPlayerId();
    const auto& members = lines_[slot(line)].members;
    return std::ranges::any_of(members, [me](const LineMember& m) { return m.playerId == me; });
}

void FightSignUp::fillRow(int line, QKWidget& row, int index) {
    const auto& members = lines_[slot(line)].members;
    auto* empty = inside(row, "img_putongdi");
    auto* card = inside(row, "img_putong");
    // The bounds test stands first because it guards the indexing after it. A member whose
    // profession has no role icon is drawn as a free place.
    const bool filled = index < int(members.size()) && !professionIcon(members[std::size_t(index)].profession).empty();
    empty->setVisible(!filled);
    card->setVisible(filled);
    if (!filled) return;
    const auto& member = members[std::size_t(index)];
    showMemberHead(inside(*card, "img_touxiang"), member);
    setText(inside(*card, "txt_name"), member.playerName);
    setText(inside(*card, "txt_num"), std::to_string(member.power));
}

void FightSignUp::showLeaderData() {
    const auto& names = data::textList("GUILD_WAR_MSG");
    for (int line = 1; line <= kLineCount; ++line) {
        const Line& l = lines_[slot(line)];
        auto* plus = linePart(line, "img_jingying.btn_jiahao");
        auto* head = linePart(line, "img_jingying.img_touxiang");
        auto* name = linePart(line, "img_jingying.txt_name");
        auto* power = linePart(line, "img_jingying.txt_zhanli");
        const bool shown = l.elite && !professionIcon(l.elite->profession).empty();
        head->setVisible(shown);
        name->setVisible(shown);
        power->setVisible(shown);
        plus->setVisible(!shown);
        if (shown) {
            showMemberHead(head, *l.elite);
            setText(name, l.elite->playerName);
            setText(linePart(line, "img_jingying.txt_num"), std::to_string(l.elite->power));
        }
        // Up to here the plus is on for a line without a drawable elite; this takes it away from
        // everyone but the leader, whose tap alone opens the chooser.
        if (!leads()) plus->setVisible(false);
        setPicture(linePart(line, "btn_liji"), l.buttonImage);
        setText(linePart(line, "txt_nameExt"), std::size_t(line) <= names.size() ? names[slot(line)] : "");
    }
}

void FightSignUp::btnLeaderAddClick(int line) {
    if (!leads()) {
        toastMessage(data::text("common_no_power"));
        return;
    }
    auto& alerts = the<AlertManager>();
    auto& chooser = alerts.addLayerByFile<FactionSignUpChoose>(screensOf(war_).choosePath, LayerMode::BlockAndGray,
                                                               LayerTween::Tween1);
    chooser.dataReady(line);
    alerts.show();
}

void FightSignUp::btnBianjiClickHandle() {
    if (!leads()) {
        toastMessage(data::text("common_no_power"));
        return;
    }
    auto& alerts = the<AlertManager>();
    auto& editor = alerts.addLayerByFile<FactionSignUpEditor>(screensOf(war_).editorPath, LayerMode::BlockAndGray,
                                                              LayerTween::Tween1);
    editor.updateMemberInfo();
    alerts.show();
}

void FightSignUp::btnSignUpClick(int line) {
    // leaveLine names no line, so it is reached just from the line the player stands in; a tap on
    // another line asks to join that one. Nothing is redrawn here: the change shows once dataReady
    // runs again.
    if (checkMySelfInTeam(line)) return sideOf(war_).leaveLine();
    sideOf(war_).joinLine(line - 1);
}

}  // namespace nf::guild_wars

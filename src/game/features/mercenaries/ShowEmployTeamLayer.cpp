/*
 * Lists the team offers EmployManager holds, filtered by relation, for the two screens built on
 * TeamListLayer. refreshUI copies the passing teams into teamList, lets the derived class order
 * them and then sets the row count; the row callback reads a team back by position and hands it to
 * fillRow. HireTeamLayer sorts its teams and adds the fee, hire and details parts to a row, while
 * the hall's tab keeps the empty hooks. The opener's callback travels from openHireTeamLayer
 * through the screen to the confirmation.
 */
#include "game/features/mercenaries/ShowEmployTeamLayer.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/Texts.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<HireTeamLayer> hireTeamLayerRegistration{std::string(HireTeamLayer::kPath)};

constexpr RelationTabs kHallTabs{{
    {"btn_quanbu", "ui_new/yongbing/tab_quanbu.png", "ui_new/yongbing/tab_quanbuh.png"},
    {"btn_haoyou", "ui_new/yongbing/tab_hydw.png", "ui_new/yongbing/tab_hydwh.png"},
    {"btn_bangpai", "ui_new/yongbing/tab_bpdw.png", "ui_new/yongbing/tab_bpdwh.png"},
}};
constexpr RelationTabs kHireTabs{{
    {"btn_1", "ui_new/smithy/all.png", "ui_new/smithy/all_pressed.png"},
    {"btn_2", "ui_new/yongbing/tab_5.png", "ui_new/yongbing/tab_5h.png"},
    {"btn_3", "ui_new/yongbing/tab_6.png", "ui_new/yongbing/tab_6h.png"},
}};

}  // namespace

TeamListLayer::TeamListLayer(std::string layout, const RelationTabs& tabs, std::string placeholder)
    : BaseLayer(std::move(layout)), tabs_(tabs), placeholder_(std::move(placeholder)) {}

void TeamListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* area = find(placeholder_);
    area->setVisible(true);
    rows_ = kit::RowList(*area, *find("panel_cell1"), [this](QKWidget& row, int index) {
        const TeamOutline* team = teamList.objectAt(index + 1);
        if (auto* full = kit::namedChild(row, "bg_full")) full->setVisible(team != nullptr);
        // Without a team the row's picture is hidden and nothing more is drawn, so fillRow can
        // rely on getting a real team.
        if (!team) return;
        drawTeamRow(row, *team);
        fillRow(row, *team, index);
    });
}

void TeamListLayer::registerEvents() {
    for (int tag = 1; tag <= 3; ++tag)
        onClick(tabs_[std::size_t(tag - 1)].widget, [this, tag] { setRelation(tag - 1); });
    listen(EmployManager::AllEmployTeamMessage, [this] { refreshUI(); });
}

void TeamListLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void TeamListLayer::removeUI() {
    // The row list goes before the base takes down the widgets it was built on.
    rows_ = {};
    BaseLayer::removeUI();
}

void TeamListLayer::setRelation(int relation) {
    if (relation == relationType) return;
    relationType = relation;
    refreshUI();
}

void TeamListLayer::refreshUI() {
    teamList.clear();
    for (const TeamOutline& team : the<EmployManager>().getEmployTeamList())
        if (passesRelation(team.relation, relationType)) teamList.pushBack(team);
    // The order must be settled before the count is set below, because a row finds its team by
    // position in teamList.
    order();
    drawTabs(*this, tabs_, relationType);
    if (rows_) rows_.setCount(teamList.size());
    // A tab no team passes says so rather than stand blank.
    find("img_empty")->setVisible(teamList.empty());
}

ShowEmployTeamLayer::ShowEmployTeamLayer() : TeamListLayer(std::string(kLayout), kHallTabs, "panel_Account") {
    setClassName("ShowEmployTeamLayer");
}

HireTeamLayer::HireTeamLayer(int useType)
    : TeamListLayer(std::string(kLayout), kHireTabs, "panel_scroll"), useType(useType) {
    setClassName("HireTeamLayer");
}

void EmployManager::openHireTeamLayer(int useType, std::function<void(const TeamHire&)> onHired) {
    auto screen = makeLayer<HireTeamLayer>(useType);
    screen->setHireBtnClick(std::move(onHired));
    auto& alerts = the<AlertManager>();
    alerts.addLayer(screen);
    alerts.show();
    // Requested last, with the screen already handed to the AlertManager; the AllEmployTeamMessage
    // that a new list raises redraws it through refreshUI.
    requestMercenaryTeamListOutline(0, 0);
}

bool HireTeamLayer::isCanHire(const TeamOutline& team) {
    auto& employ = the<EmployManager>();
    if (employ.isTeamHasFired(team.playerId)) return false;
    // One fighter beyond the level rule bars the whole team. A team without fighters passes this
    // test, since all_of is true for an empty range.
    return std::all_of(team.battleRole.begin(), team.battleRole.end(),
                       [&employ](const OutlineFighter& f) { return employ.isPlayerCanFiredByLevel(f.level); });
}

void HireTeamLayer::registerEvents() {
    TeamListLayer::registerEvents();
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    find<QKLabel>("img_empty.Txt")->setText(data::text("Mercenary_Team_is_empty"));
}

void HireTeamLayer::order() {
    // Hireable teams come first, and within each group the stronger one leads: hireable 900,
    // hireable 500, then barred 2000. Teams alike in both compare as equal, which the sort needs
    // for a consistent order.
    teamList.sort([](const TeamOutline& a, const TeamOutline& b) {
        const bool ha = isCanHire(a), hb = isCanHire(b);
        if (ha != hb) return ha;
        return a.power > b.power;
    });
}

void HireTeamLayer::fillRow(QKWidget& row, const TeamOutline& team, int index) {
    // The tip and the hire button with its price exclude one another. Both states are set at each
    // fill, so a row that showed another team before keeps nothing of it.
    const bool can = isCanHire(team);
    kit::namedChild(row, "txt_tips")->setVisible(!can);
    kit::namedChild(row, "btn_guyong")->setVisible(can);
    kit::namedChild(row, "txt_price")->setVisible(can);
    if (auto* price = dynamic_cast<QKLabel*>(kit::namedChild(row, "txt_price")))
        price->setText(std::to_string(hireFee(team.power)));
    // Each button finds its team through the row it stands in now.
    onClick(*kit::namedChild(row, "btn_xiangxi"), [this, index] {
        // The position is captured instead of the team, whose reference would dangle once
        // refreshUI clears teamList. A position the list no longer reaches finds null, and the tap
        // does nothing.
        if (const TeamOutline* t = teamList.objectAt(index + 1)) the<EmployManager>().openEmployTeamInfo(*t);
    });
    onClick(*kit::namedChild(row, "btn_guyong"), [this, index] {
        // The callback is passed on here and not called: choosing a team opens the confirmation,
        // and the hire is settled there.
        if (const TeamOutline* t = teamList.objectAt(index + 1))
            the<EmployManager>().EmployTeamSureLayer(*t, useType, clickCallBack);
    });
}

}  // namespace nf::mercenaries

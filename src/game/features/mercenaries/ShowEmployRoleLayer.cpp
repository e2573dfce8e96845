/*
 * Keeps a four-a-row list of the hero offers EmployManager holds, narrowed by a relation tab and a
 * profession filter. A changed tab, a filter choice, the offers' message and onShow lead to
 * refreshUI, which rebuilds roleList, redraws the tabs and choices and sets the cell count. The
 * row list's callback, fillCard, reads its offer back from roleList by position, so the list must
 * be rebuilt before the count is set.
 */
#include "game/features/mercenaries/ShowEmployRoleLayer.h"

#include "framework/core/Director.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/RoleTable.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/rankings/RankManager.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

constexpr RelationTabs kTabs{{
    {"btn_quanbu", "ui_new/yongbing/tab_quanbu.png", "ui_new/yongbing/tab_quanbuh.png"},
    {"btn_haoyou", "ui_new/yongbing/tab_haoyou.png", "ui_new/yongbing/tab_haoyouh.png"},
    {"btn_bangpai", "ui_new/yongbing/tab_bangpai.png", "ui_new/yongbing/tab_bangpaih.png"},
}};

}  // namespace

ShowEmployRoleLayer::ShowEmployRoleLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShowEmployRoleLayer"); }

void ShowEmployRoleLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_Account"), *find("panel_cell1"),
                         [this](QKWidget& card, int index) { fillCard(card, index); }, {.perRow = kPerRow});
    find("panel_choice")->setVisible(false);
}

void ShowEmployRoleLayer::registerEvents() {
    for (int tag = 1; tag <= 3; ++tag)
        onClick(kTabs[std::size_t(tag - 1)].widget, [this, tag] { setRelation(tag - 1); });
    onClick("btn_listType", [this] { find("panel_choice")->setVisible(true); });
    auto* choice = find("panel_choice");
    choice->setTouchEnabled(true);
    // The open panel takes touches itself, so a tap on it closes it and leaves the filter as it
    // was.
    onClick(*choice, [choice] { choice->setVisible(false); });
    for (int n = 1; n <= 4; ++n)
        onClick("btn_choice_" + std::to_string(n), [this, n] {
            find("panel_choice")->setVisible(false);
            // The button's number is a position in what otherFilters gives for the current filter,
            // so it is looked up at the tap and not when the listener is made.
            setFilter(otherFilters(filterType)[std::size_t(n - 1)]);
        });
    listen(EmployManager::AllEmployInfoMessage, [this] { refreshUI(); });
}

void ShowEmployRoleLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ShowEmployRoleLayer::removeUI() {
    // The row list is dropped before the base takes the widgets down; refreshUI tests rows_ before
    // it sets a count.
    rows_ = {};
    BaseLayer::removeUI();
}

void ShowEmployRoleLayer::setRelation(int relation) {
    if (relation == relationType) return;
    relationType = relation;
    refreshUI();
}

void ShowEmployRoleLayer::setFilter(int filter) {
    filterType = filter;
    refreshUI();
}

void ShowEmployRoleLayer::refreshUI() {
    roleList.clear();
    for (const EmployRoleOffer& offer : the<EmployManager>().getEmployRoleList()) {
        const auto* row = data::RoleData().objectByID(offer.roleId);
        // Filter 0 lets any profession through. Otherwise the role table's outline must equal the
        // filter's number as text, so a role the table lacks passes under filter 0 alone.
        const bool profession = filterType == 0 || (row && row->outline == std::to_string(filterType));
        if (passesRelation(offer.relation, relationType) && profession) roleList.pushBack(offer);
    }
    drawTabs(*this, kTabs, relationType);
    drawFilterChoices(*this, filterType);
    // A tab no offer passes says so rather than stand blank.
    find("img_empty")->setVisible(roleList.empty());
    // Rounded up to full rows: 5 offers give (5 + 3) / 4 * 4 = 8 cells, the last three blank, and
    // no offers give 0.
    if (rows_) rows_.setCount((roleList.size() + kPerRow - 1) / kPerRow * kPerRow);
}

void ShowEmployRoleLayer::fillCard(QKWidget& card, int index) {
    // roleList counts from 1, the cells from 0. Null marks a cell that pads out the last row: it
    // is hidden and takes no touch.
    const EmployRoleOffer* offer = roleList.objectAt(index + 1);
    auto* full = kit::namedChild(card, "bg_full");
    full->setVisible(offer != nullptr);
    card.setTouchEnabled(offer != nullptr);
    if (!offer) return;
    if (!drawOfferCard(*full, *offer)) return;
    if (auto* name = dynamic_cast<QKLabel*>(kit::namedChild(*full, "txt_time")))
        name->setText(offerHeroName(*offer, false));
    if (auto* power = dynamic_cast<QKLabel*>(kit::namedChild(*full, "txt_power")))
        power->setText(std::to_string(offer->power));
    // Copied for the click handler, because offer points into roleList, which the next refresh
    // clears.
    const std::int64_t owner = offer->playerId;
    const HeroGmId id = offer->instanceId;
    const std::string name = offer->name;
    // No click sound: the hero view that opens makes its own.
    card.addZQListener(QKWIDGET_CLICK, [owner, id, name](QKWidget&) {
        the<rankings::RankManager>().requestRoleDataById(owner, id, {name, std::nullopt});
    });
}

}  // namespace nf::mercenaries

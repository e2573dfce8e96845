/*
 * Lets the player pick one hero from a filtered grid and hands him to the caller's callback after
 * a confirmation. The caller uses open and then initDateByFilter, which stores the candidates and
 * the callback. From there setFilter rebuilds shown_ out of candidates_, and fillCell draws the
 * cells from shown_. A tap leads to ask, which opens the confirmation.
 */
#include "game/features/mercenaries/EmployRoleSelect.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/OperateSure.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/HeroEntry.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/Texts.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmployRoleSelect> employRoleSelectRegistration{std::string(EmployRoleSelect::kPath)};

constexpr Size kCell{140, 173};

}  // namespace

EmployRoleSelect::EmployRoleSelect() : BaseLayer(std::string(kLayout)) { setClassName("EmployRoleSelect"); }

EmployRoleSelect& EmployRoleSelect::open() {
    auto& alerts = the<AlertManager>();
    auto& picker = alerts.addLayerByFile<EmployRoleSelect>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween0);
    alerts.show();
    return picker;
}

void EmployRoleSelect::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(
        *find("panel_huadong"), [] { return the<ScreenLayouts>().load("lineup/ArmyRoleItem"); }, kCell,
        [this](QKWidget& cell, int index) { fillCell(cell, index); }, {.perRow = kPerRow});
    find("panel_choice")->setVisible(false);
}

void EmployRoleSelect::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_listType", [this] { find("panel_choice")->setVisible(true); });
    auto* choice = find("panel_choice");
    choice->setTouchEnabled(true);
    // A tap on the panel itself puts it away and leaves the filter as it was.
    onClick(*choice, [choice] { choice->setVisible(false); });
    for (int n = 1; n <= 4; ++n)
        onClick("btn_choice_" + std::to_string(n), [this, n] {
            find("panel_choice")->setVisible(false);
            // The choices are worked out at the tap, not when the button is bound, because they
            // depend on the filter in force. Button 1 takes entry 0.
            setFilter(choices()[std::size_t(n - 1)]);
        });
}

void EmployRoleSelect::removeUI() {
    list_ = {};
    BaseLayer::removeUI();
}

void EmployRoleSelect::initDateByFilter(const QKArray<int>& heroes, const QKArray<int>& leaveOut, Pick pick) {
    candidates_.clear();
    // indexOf gives -1 for an id that is not in the list, so those are the ones kept.
    for (const int id : heroes)
        if (leaveOut.indexOf(id) == -1) candidates_.pushBack(id);
    pick_ = std::move(pick);
    // Applies the current filter to the new candidates, which also redraws the choices and the
    // grid.
    setFilter(filter_);
}

std::array<int, 4> EmployRoleSelect::choices() const { return otherFilters(filter_); }

void EmployRoleSelect::setFilter(int filter) {
    // A filter outside 0 to kFilters - 1 is ignored and the current one stays.
    if (filter < 0 || filter >= kFilters) return;
    filter_ = filter;
    drawFilterChoices(*this, filter_);
    refreshList();
}

void EmployRoleSelect::refreshList() {
    shown_.clear();
    auto& heroes = the<model::CardRoleManager>();
    for (const int id : candidates_) {
        const auto hero = heroes.getRoleById(id);
        // Filter 0 keeps each hero that is found. Other filters are compared as text with the
        // outline, so filter 3 keeps heroes whose outline is "3". Ids without a hero are dropped.
        if (hero && (filter_ == 0 || hero->outline == std::to_string(filter_))) shown_.pushBack(id);
    }
    // Rounded up to whole rows; the cells past the last hero find no id in fillCell and hide their
    // panel.
    if (list_) list_.setCount((shown_.size() + kPerRow - 1) / kPerRow * kPerRow);
}

void EmployRoleSelect::fillCell(QKWidget& cell, int index) {
    const int* id = shown_.objectAt(index + 1);
    const auto hero = id ? the<model::CardRoleManager>().getRoleById(*id) : nullptr;
    if (auto* info = kit::namedChild(cell, "panel_info")) info->setVisible(hero != nullptr);
    auto* button = kit::namedChild(cell, "btn_pingzhianniu");
    if (!hero || !button) return;
    kit::showHeroEntry(cell, *hero);
    for (const char* hidden : {"img_zhan", "img_fate", "img_zhu"})
        if (auto* mark = kit::namedChild(cell, hidden)) mark->setVisible(false);
    // Just the id is kept for the click, and the hero is looked up again at the tap, in case he is
    // gone by then.
    const auto gmId = hero->gmId;
    onClick(*button, [this, gmId] {
        if (const auto picked = the<model::CardRoleManager>().getRoleByGmid(gmId)) ask(*picked);
    });
}

void EmployRoleSelect::ask(const model::CardRole& hero) {
    const auto gmId = hero.gmId;
    // Copied so that the confirmation can still run the callback if this picker is gone. The hero
    // is fetched by id once more on confirming, and an empty callback is skipped.
    auto pick = pick_;
    OperateSure::open(
        [gmId, pick](const std::any&) {
            if (const auto picked = the<model::CardRoleManager>().getRoleByGmid(gmId); picked && pick) pick(*picked);
        },
        [](const std::any&) { the<AlertManager>().close(); },
        {.title = data::text("common_tips"),
         .msg = data::text("common_tips_zhuzhan_text2"),
         .showtype = LayerMode::BlockAndGray});
}

}  // namespace nf::mercenaries

/*
 * Drives a sliding list of heroes whose picks go to a callback. The caller fills it through one of
 * the two init methods after the layout is built; both end in show, which sets the hint, pads the
 * list to whole rows and redraws the shades. The list then calls fill for each place, and fill
 * binds the tap to pick. Two flags steer the slides: isFirst_ allows one slide in for each
 * opening, and leaving_ keeps a second close request from starting another slide out.
 */
#include "game/features/guild_practice/HeroPicker.h"

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/kit/HeroEntry.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/Part.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_practice {
namespace {

constexpr std::string_view kItemLayout = "lineup/ArmyRoleItem";

using kit::part;

}  // namespace

HeroPicker::HeroPicker(std::string className, Look look) : BaseLayer(std::string(look.layout)), look_(look) {
    setClassName(std::move(className));
}

void HeroPicker::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The pet layout carries a second, left-hand panel for the pet picker: the heroes take the right-hand one.
    if (auto* left = findOptional("Panel_PracticeRoleSelect_2")) left->setVisible(false);
    auto* area = find("panel_cardregional");
    if (auto* drawer = dynamic_cast<QKWidget*>(area->getParent())) drawer->setTouchEnabled(true);  // its taps stay
    // The root must take touches for a tap beside the list to reach the handler that slides the
    // picker out.
    this->ui()->setTouchEnabled(true);
    // The close button stays above the two shades, which stay above the rows.
    find("btn_shousuo")->setLocalZOrder(30);
    find("img_di")->setLocalZOrder(20);
    find("img_di2")->setLocalZOrder(20);
    find("img_di2")->setVisible(!shadesFollowScroll());
    list_ = kit::RowList(
        *area, [] { return createUIByLayoutNew(std::string(kItemLayout)); }, {look_.spacing, kRowHeight},
        [this](QKWidget& item, int index) { fill(item, index); }, {.perRow = look_.perRow});
}

void HeroPicker::registerEvents() {
    onClick(*find("btn_shousuo"), [this] { moveOut(); });
    onClick(*ui(), [this] { moveOut(); });
    if (auto* view = list_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKWidget&) { keepShades(); });
}

void HeroPicker::removeEvents() {
    // The next onShow then counts as a first one and slides in again.
    isFirst_ = true;
    BaseLayer::removeEvents();
}

void HeroPicker::removeUI() {
    // Dropped before the base removes the layout the list was built in.
    list_ = {};
    BaseLayer::removeUI();
}

void HeroPicker::onShow() {
    BaseLayer::onShow();
    // Later onShow calls during the same opening must not replay the slide or cancel one that is
    // leaving.
    if (isFirst_) {
        leaving_ = false;
        moveIn();
    }
    isFirst_ = false;
}

void HeroPicker::initDate(const QKArray<int>& templateIds, const std::string& hint, OnPick onPick) {
    roles_ = templateIds;
    show(hint, std::move(onPick));
}

void HeroPicker::initDateByFilter(const QKArray<int>& candidates, const QKArray<int>& excluded, const std::string& hint,
                                  OnPick onPick) {
    QKArray<int> shown;
    for (const int id : candidates)
        if (excluded.indexOf(id) < 0) shown.push(id);
    roles_ = shown;
    show(hint, std::move(onPick));
}

void HeroPicker::show(const std::string& hint, OnPick onPick) {
    onPick_ = std::move(onPick);
    auto* text = find<QKLabel>("txt_zhiyin1");
    text->setText(hint);
    text->setVisible(!hint.empty());
    // Rounds up to whole rows: 9 heroes at 4 a row give (9 + 3) / 4 = 3 rows, so the list gets 12
    // places and the last 3 are drawn empty.
    const int rows = (roles_.length() + look_.perRow - 1) / look_.perRow;
    if (namedForTests())
        if (const auto* tests = Game::current().find<AutoTestManager>(); tests && list_.view())
            tests->addAutoTestName(*list_.view(), "tableViewLen_" + std::to_string(roles_.length()));
    list_.setCount(rows * look_.perRow);
    keepShades();
}

void HeroPicker::fill(QKWidget& item, int index) {
    // The list counts places from 0 and the array from 1. A padding place has no id, and an id
    // whose hero is gone is drawn as empty too.
    const int* id = roles_.objectAt(index + 1);
    const auto hero = id ? the<model::CardRoleManager>().getRoleById(*id) : nullptr;
    if (namedForTests())
        if (const auto* tests = Game::current().find<AutoTestManager>())
            tests->addAutoTestName(item, "panel_" + std::to_string(index + 1));
    part(item, "panel_empty")->setVisible(true);
    part(item, "panel_info")->setVisible(hero != nullptr);
    auto* frame = part<QKButton>(item, "btn_pingzhianniu");
    frame->setTouchEnabled(hero != nullptr);  // an empty place takes no tap
    if (!hero) return;
    // Bound by position, and bound anew on each fill, so an item drawn for another place picks the
    // hero it now shows.
    onClick(*frame, [this, index] { pick(index); });
    kit::showHeroEntry(item, *hero);
    part(item, "img_fate")->setVisible(false);
    badges(item, *hero);
}

// Looks the hero up again at the tap, so the callback never receives null. The picker stays open;
// sliding out is left to the callback.
void HeroPicker::pick(int index) {
    const int* id = roles_.objectAt(index + 1);
    const auto hero = id ? the<model::CardRoleManager>().getRoleById(*id) : nullptr;
    if (hero && onPick_) onPick_(hero);
}

void HeroPicker::keepShades() {
    if (!shadesFollowScroll()) return;
    auto* view = list_.view();
    if (!view) return;
    // The offset runs from a negative value at the top of the list up to 0 at its end. With a view
    // 500 high and a container of 692, the top is -192: there img_di2 hides, and at 0 img_di
    // hides.
    const float y = view->getContentOffset().y;
    const float top = view->getSize().height - view->getInnerContainerSize().height;
    find("img_di2")->setVisible(y != top);
    find("img_di")->setVisible(y != 0);
}

void HeroPicker::moveIn() { kit::playLayoutAnimation(*this, "Action0"); }

void HeroPicker::moveOut() {
    if (leaving_) return;
    leaving_ = true;
    kit::playLayoutAnimation(*this, "Action1", [this] {
        // If the picker was opened anew during the slide, onShow has cleared the flag and this
        // late callback must not close it.
        if (!leaving_) return;
        leaving_ = false;
        the<AlertManager>().closeLayer(*this);
    });
}

}  // namespace nf::guild_practice

/*
 * Lets defenders be dragged between the four part columns and turns each drop into one request.
 * refreshUI copies the lists from race() and fillCell binds every filled row to its player. A move
 * then creates a floating copy of the row, and the release removes it and passes the world point
 * to releaseSelectCussor. No list is changed locally: the columns are read again on
 * RECEIVE_CHANGE_SIGN_UP_INFO or the next show.
 */
#include "game/features/escort/BiaocheChangeList.h"

#include <algorithm>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/BiaocheBaoMingList.h"
#include "game/features/escort/EscortShared.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaocheChangeList> biaocheChangeListRegistration{std::string(BiaoCheManager::kChangeListPath)};

/// Whether a world point lies on the widget's box, its edges included.
bool covers(const QKWidget& widget, Vec2 world) {
    const auto size = widget.getContentSize();
    // Takes two opposite corners in world space; the min and max below keep the test right even if
    // a parent's transform swaps their order.
    const Vec2 a = widget.convertToWorldSpace({0, 0}), b = widget.convertToWorldSpace({size.width, size.height});
    return world.x >= std::min(a.x, b.x) && world.x <= std::max(a.x, b.x) && world.y >= std::min(a.y, b.y) &&
           world.y <= std::max(a.y, b.y);
}

}  // namespace

int dropPlace(std::optional<int> rowHit, int defenders, int capacity) {
    const int place = rowHit.value_or(defenders);
    // With capacity 10 and five defenders, a hit on row 2 gives 2 and no hit gives 5. In a full
    // part no hit gives min(10, 9) = 9. Capacity 0 makes the inner result -1, which the outer max
    // lifts to 0.
    return std::max(0, std::min(place, capacity - 1));
}

BiaocheChangeList::BiaocheChangeList() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaocheChangeList");
    setLayerName(std::string(BiaoCheManager::kChangeListPath));
}

QKWidget* BiaocheChangeList::columnPart(int partType, std::string_view name) const {
    return find("panel_zhenlie" + std::to_string(partType) + "." + std::string(name));
}

void BiaocheChangeList::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* model = find("panel_role_cell");
    cellTemplate_ = std::static_pointer_cast<QKWidget>(model->shared());
    // Only after cellTemplate_ shares ownership, or the model could be destroyed on leaving its
    // parent.
    cellTemplate_->removeFromParent();
    for (int part = 1; part <= kParts; ++part)
        column(part) = kit::RowList(
            *columnPart(part, "Panel_role"),
            [kept = cellTemplate_] {
                auto copy = kept->clone();
                copy->setVisible(true);
                return copy;
            },
            {kRowWidth, kRowHeight}, [this, part](QKWidget& cell, int index) { fillCell(part, cell, index); });
}

void BiaocheChangeList::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(BiaoCheManager::RECEIVE_CHANGE_SIGN_UP_INFO, [this] { refreshUI(); });
}

void BiaocheChangeList::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void BiaocheChangeList::removeUI() {
    // The floating copy is a child of this layer and of no row, so a drag still running when the
    // screen goes has to be cleared here.
    if (auto image = dragImage_.lock()) image->removeFromParent();
    cellTemplate_.reset();
    BaseLayer::removeUI();
}

void BiaocheChangeList::refreshUI() {
    for (int part = 1; part <= kParts; ++part) {
        Column& c = columns_[std::size_t(part - 1)];
        c.defenders = race().getSignUpInfo(part);
        kit::setLabelText(columnPart(part, "txt_number"),
                          std::to_string(c.defenders.size()) + "/" + std::to_string(partCapacity(part)));
    }
    // Starts once all four copies are fresh, because fillCell takes its players from columns_.
    for (int part = 1; part <= kParts; ++part)
        column(part).setCount(int(columns_[std::size_t(part - 1)].defenders.size()));
}

void BiaocheChangeList::fillCell(int partType, QKWidget& cell, int index) {
    const auto& defenders = columns_[std::size_t(partType - 1)].defenders;
    // An index past the copied list leaves the cell untouched and binds no player to it.
    if (index >= int(defenders.size())) return;
    const PlayerRecord& p = defenders[std::size_t(index)];
    kit::part(cell, "img_putongdi")->setVisible(false);
    auto* filled = kit::part(cell, "img_putong");
    filled->setVisible(true);
    if (auto* head = kit::part<QKImage>(*filled, "img_touxiang")) {
        head->setTexture(roleIcon(p.useCoin.value_or(kDefaultRole)));
        kit::addFrameImg(*head, p.frameId.value_or(1));
        kit::addInfoListen(*head, true, kGuildMemberInfo, p.playerId.value_or(0));
    }
    kit::setLabelText(kit::part(*filled, "txt_name"), p.playerName.value_or(""));
    kit::setLabelText(kit::part(*filled, "txt_num"), std::to_string(p.power.value_or(0)));
    filled->setTouchEnabled(true);
    // The handlers capture the id by value, so a row filled for another player needs binding again
    // to send the right id.
    bindTouches(*filled, p.playerId.value_or(0));
}

// One drag runs through these handlers: the touch start is stored, the first move makes the copy,
// later moves shift it, and the end removes it and judges the drop. They share dragImage_ and
// lastTouch_, so the layer tracks a single drag at a time.
void BiaocheChangeList::bindTouches(QKWidget& filled, std::int64_t playerId) {
    filled.addZQListener(QKWIDGET_TOUCHBEGAN, [this](QKWidget& w) { lastTouch_ = w.getTouchStartPos(); });
    filled.addZQListener(QKWIDGET_TOUCHMOVED, [this](QKWidget& w) {
        const Vec2 at = w.getTouchMovePos();
        auto image = dragImage_.lock();
        if (!image) {
            // The finger carries the defender now: the columns no longer scroll with it.
            for (int part = 1; part <= kParts; ++part)
                if (auto* view = column(part).view()) view->onInterceptEnded({});
            play_press();
            auto copy = w.clone();
            copy->setAnchorPoint({0.5f, 0.5f});
            // The touch point is in world space while the copy becomes a child of this layer, so
            // it is converted first. With the anchor in the middle, the copy's centre sits under
            // the finger.
            copy->setPosition(convertToNodeSpace(at));
            copy->setVisible(true);
            // The copy is only a picture under the finger and must not be a touch target itself.
            copy->setTouchEnabled(false);
            addChild(copy, kDragZ);
            // Only a weak reference is kept: the layer's child list owns the copy, so dragging()
            // turns false once it is removed and released.
            dragImage_ = copy;
        } else {
            // Shifts by the step since the last event: from (100, 200) to (104, 197) the copy
            // moves by (4, -3). This is why lastTouch_ is updated after every move.
            image->setPosition(image->getPosition() + (at - lastTouch_));
        }
        lastTouch_ = at;
    });
    filled.addZQListener(QKWIDGET_TOUCHENDED, [this, playerId](QKWidget& w) {
        if (auto image = dragImage_.lock()) image->removeFromParent();
        dragImage_.reset();
        releaseSelectCussor(playerId, w.getTouchEndPos());
    });
    // A cancelled touch clears the copy but judges no drop, so no request goes out.
    filled.addZQListener(QKWIDGET_TOUCHCANCELLED, [this](QKWidget&) {
        if (auto image = dragImage_.lock()) image->removeFromParent();
        dragImage_.reset();
    });
}

void BiaocheChangeList::releaseSelectCussor(std::int64_t playerId, Vec2 world) {
    for (int part = 1; part <= kParts; ++part) {
        // The first column whose box holds the point takes the drop; a release outside all four
        // ends the loop without a request.
        if (!covers(*columnPart(part, "Panel_role"), world)) continue;
        // Judged against the rows drawn now; one queued for reuse is no row.
        std::optional<int> hit;
        const int defenders = int(columns_[std::size_t(part - 1)].defenders.size());
        for (int i = 0; i < defenders && !hit; ++i)
            if (QKWidget* row = column(part).itemAt(i); row && row->isVisible() && covers(*row, world)) hit = i;
        // Without a hit the place follows the last defender: three defenders and capacity 10 give
        // place 3. A full part is still sent, with its last place.
        race().requestChangeSignUp(playerId, part, dropPlace(hit, defenders, partCapacity(part)));
        return;
    }
}

}  // namespace nf::escort

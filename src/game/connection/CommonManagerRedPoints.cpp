// The connection manager's red points: badges on widgets (the marks themselves are RedPoint.h's), keyed badges gated
// by a function's opening, the locked look of function buttons and the cache of computed red-point states.
#include "game/common/DialogHost.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKButton.h"

namespace nf::connection {
namespace {
constexpr float kModeTwoShift = 3;
}

void CommonManager::updateRedPoint(QKWidget* widget, bool show, Vec2 offset) {
    show ? addRedPoint(widget, offset) : removeRedPoint(widget);
}

void CommonManager::addRedPoint(QKWidget* widget, Vec2 offset) {
    if (widget) nf::setRedPoint(*widget, true, {}, offset);
}

void CommonManager::removeRedPoint(QKWidget* widget) {
    if (widget) nf::setRedPoint(*widget, false);
}

void CommonManager::setRedPoint(QKWidget* widget, bool show, const std::string& key, Vec2 offset,
                                std::optional<int> functionId) {
    if (!widget) return;
    // A function still closed shows no mark, but its key's mark still goes.
    const bool open = !functionId || dialogHost().isFunctionOpen(*functionId);
    nf::setRedPoint(*widget, show && open, key, offset);
}

void CommonManager::setRedPointMode(QKWidget* widget, int mode, std::optional<Vec2> offset) {
    if (!widget || !hasRedPoint(*widget)) return;
    // The offset is a copy: the caller's point stays as it was.
    Vec2 at = offset.value_or(Vec2{});
    if (mode == 2 && offset) at = at + Vec2{kModeTwoShift, kModeTwoShift};
    nf::setRedPointMode(*widget, mode, at);
}

void CommonManager::updateWidgetState(QKWidget* widget, std::optional<int> functionId, bool show, Vec2 offset,
                                      std::function<void()> clickCallback) {
    if (!widget) return;
    const auto* row = functionId ? data::FunctionOpenConfigure().objectByID(*functionId) : nullptr;
    if (!row) return updateRedPoint(widget, show, offset);
    if (dialogHost().teamLevel() < row->level) {
        widget->removeZQListener(QKWIDGET_CLICK);
        widget->setTouchEnabled(true);
        widget->addZQListener(
            QKWIDGET_CLICK, audioClickfun([level = row->level](QKWidget& button) {
                if (auto text = data::stringUtils::format(data::text("common_function_openlevel"), level))
                    toastMessage(*text);
                if (auto* b = dynamic_cast<QKButton*>(&button)) b->setHighlighted(false);
                button.setGrayEnabled(true);
            }));
        widget->setGrayEnabled(true);
        lockedButtons_.insert(widget->id());
        return;
    }
    widget->setGrayEnabled(false);
    if (clickCallback) {
        widget->addZQListener(QKWIDGET_CLICK, audioClickfun([clickCallback](QKWidget&) { clickCallback(); }));
    } else if (lockedButtons_.contains(widget->id())) {
        // The lock's answer must not outlive the lock.
        widget->removeZQListener(QKWIDGET_CLICK);
    }
    lockedButtons_.erase(widget->id());
    updateRedPoint(widget, show, offset);
}

bool CommonManager::checkRedPointByKey(const std::string& key, double now) {
    return redPoints().checkRedPointByKey(key, now);
}

void CommonManager::setRedPointStateByKey(const std::string& key, bool state) {
    redPoints().setRedPointStateByKey(key, state);
}

bool CommonManager::getRedPointStateByKey(const std::string& key) const {
    return redPoints().getRedPointStateByKey(key);
}

void CommonManager::clearRedPoint() { redPoints().clear(); }

}  // namespace nf::connection

/*
 * Keeps a mark as a child of the widget, and apart from that a cache of key states. setRedPoint
 * creates the mark the first time it is shown and later reuses it, changing its place, visibility
 * and key. The other widget functions look it up among the children and do nothing, or answer
 * false, when there is none. The cache touches no widget: it stores the state given for a key and
 * says when that state is due again.
 */
#include "game/common/RedPoint.h"

#include "widgets/QKImage.h"

namespace nf {

namespace {

constexpr std::string_view kName = "RedPoint";
constexpr const char* kPictures[] = {"theme/red_point.png", "ui_new/common/img_daoqi.png"};

// The mark remembers the key it was set under.
class RedPointMark final : public QKImage {
public:
    std::string key;
};

RedPointMark* markOf(const QKWidget& widget) {
    for (QKWidget* child : widget.widgetChildren())
        if (child->getName() == kName)
            if (auto* mark = dynamic_cast<RedPointMark*>(child)) return mark;
    return nullptr;
}

void place(QKWidget& widget, QKImage& mark, Vec2 offset) {
    const Size size = widget.getSize();
    // With no offset, a widget of 100 by 40 gets its mark at (88, 28).
    mark.setPosition(size.width - 12 + offset.x, size.height - 12 + offset.y);
}

}  // namespace

void setRedPoint(QKWidget& widget, bool show, std::string_view key, Vec2 offset) {
    RedPointMark* mark = markOf(widget);
    if (!show) {
        if (!mark) return;
        // A mark set under "mail" ignores a clear under "bag"; an empty key on either side skips
        // this test.
        if (!key.empty() && !mark->key.empty() && mark->key != key) return;
        mark->setVisible(false);
        return;
    }
    if (!mark) {
        auto made = std::make_shared<RedPointMark>();
        made->setTexture(kPictures[0]);
        made->setName(std::string(kName));
        widget.addChild(made, 100);
        // The raw pointer outlives made because the widget now holds the child.
        mark = made.get();
    }
    place(widget, *mark, offset);
    mark->setVisible(true);
    mark->key = std::string(key);
}

void setRedPointMode(QKWidget& widget, int mode, Vec2 offset) {
    RedPointMark* mark = markOf(widget);
    if (!mark) return;
    mark->setTexture(kPictures[mode == 2 ? 1 : 0]);
    place(widget, *mark, offset);
}

bool hasRedPoint(const QKWidget& widget) {
    const RedPointMark* mark = markOf(widget);
    return mark && mark->isVisible();
}

bool RedPointCache::checkRedPointByKey(std::string_view key, double now) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{now, false});
        return true;
    }
    if (!it->second.state) return true;
    // firstAsked is not moved by later asks: with the state on, a key first asked at 10 gives
    // false up to and including 15, and true after that.
    return now - it->second.firstAsked > kKeepSeconds;
}

void RedPointCache::setRedPointStateByKey(std::string_view key, bool state) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
    it->second.state = state;
}

bool RedPointCache::getRedPointStateByKey(std::string_view key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.state;
}

RedPointCache& redPoints() {
    auto& game = Game::current();
    return game.find<RedPointCache>() ? game.get<RedPointCache>() : game.emplace<RedPointCache>();
}

}  // namespace nf

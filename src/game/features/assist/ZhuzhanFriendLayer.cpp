/*
 * Runs a screen with two drag-and-drop panels, one for the heroes the player offers to friends and
 * one for the hero he wishes for. AssistPickPanel owns the touch handling: a press fills the
 * shared Drag, a timer tells a drag from a scroll on the list, moves carry a cursor image, and the
 * release hands key, source and target to releaseSelectCussor. The subclasses turn that into a
 * request to AssistFightManager, whose update events lead back to reload. Keys are hero instance
 * ids on the offer panel but template ids on the wish panel.
 */
#include "game/features/assist/ZhuzhanFriendLayer.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistShared.h"
#include "game/features/friends/FriendManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::assist {

namespace {

ScreenRegistration<ZhuzhanFriendLayer> zhuzhanFriendLayerRegistration{std::string(ZhuzhanFriendLayer::kPath)};

constexpr std::string_view kArmyItemLayout = "lineup/ArmyRoleItem";
constexpr double kEveryFrameMs = 0.001;

model::CardRoleManager& ownHeroes() { return the<model::CardRoleManager>(); }

}  // namespace

// --- the drag, shared by both panels ---------------------------------------------------------------------------------

/// The touch under way: what was picked up where, whether it became a drag, and its cursor.
struct AssistPickPanel::Drag {
    QKWidget* button = nullptr;
    int from = kPanelNowhere;
    // The hero being dragged, in the id kind of the panel; 0 means an empty cell, which the move
    // handler refuses to drag.
    long long key = 0;
    bool isDrag = false;
    // Weak because the widget tree owns the image. A live cursor is also the sign that a drag
    // really took place.
    std::weak_ptr<QKImage> cursor;
    // The touch position at the last move; the cursor advances by the difference to it.
    Vec2 last;
    TimerId timer = 0;
};

AssistPickPanel::AssistPickPanel(QKWidget& panel, BaseLayer& screen)
    : panel_(&panel), screen_(&screen), drag_(std::make_shared<Drag>()) {
    // The row callback uses the pure virtuals count, loadItemNode and keyAt, so it must not run
    // before the subclass is constructed. The list gets its cell count only later, through
    // refreshTableView.
    list_ = kit::RowList(
        *kit::namedChild(panel_, "panel_cardregional"), [] { return the<ScreenLayouts>().load(kArmyItemLayout); },
        {kItemWidth, kRowHeight},
        [this](QKWidget& item, int index) {
            // Rows are padded with cells past the last hero; these keep their frame but hide the
            // content and get no drag.
            const bool has = index < count();
            if (auto* info = kit::namedChild(&item, "panel_info")) info->setVisible(has);
            if (!has) return;
            loadItemNode(item, index);
            if (auto* button = kit::namedChild(&item, "btn_pingzhianniu")) bindDrag(*button, kPanelList, keyAt(index));
        },
        {.perRow = kPerRow, .itemGap = kItemGap});
}

void AssistPickPanel::registerEvents() {
    // Keeps a repeated call from adding the listeners a second time; removeEvents lifts the guard.
    if (registered_) return;
    registered_ = true;
    ADD_ALERT_CLOSE_LISTENER(*screen_, *kit::namedChild(panel_, "btn_close"));
    screen_->onClick(*kit::namedChild(panel_, "btn_chakan"), [this] {
        if (auto* screen = dynamic_cast<ZhuzhanFriendLayer*>(screen_)) screen->onChakanBtnClick();
    });
    // Key 0 is just a filler here: a cell's hero changes over time, so bindDrag asks cellKey at
    // the moment of the touch.
    for (int cell = 1; cell <= cellCount(); ++cell)
        if (auto* target = cellTarget(cell)) bindDrag(*target, cell, 0);
    bindOwnEvents();
}

void AssistPickPanel::removeEvents() {
    registered_ = false;
    // A touch may still be under way when the events go, so its timer and cursor are cleared here
    // and the list, which a drag switches off, is made touchable again.
    if (drag_->timer != 0) the<Director>().removeTimer(drag_->timer);
    drag_->timer = 0;
    if (auto cursor = drag_->cursor.lock()) cursor->removeFromParent();
    if (auto* view = list_.view()) view->setTouchEnabled(true);
}

void AssistPickPanel::setVisible(bool shown) {
    panel_->setVisible(shown);
    if (shown) reload();
}

bool AssistPickPanel::visible() const { return panel_->isVisible(); }

int AssistPickPanel::dropTarget(Vec2 world) const {
    // Cells are tested before the list, so a cell wins where the two overlap. Hidden targets do
    // not count, which is why the drawing code keeps panel_info visible even in an empty cell.
    for (int cell = 1; cell <= cellCount(); ++cell)
        if (auto* target = cellTarget(cell); target && target->isVisible() && target->hitTestExact(world)) return cell;
    if (kit::namedChild(panel_, "panel_cardregional")->hitTestExact(world)) return kPanelList;
    return kPanelNowhere;
}

QKWidget* AssistPickPanel::listButton(long long key) const {
    for (int i = 0; i < count(); ++i)
        if (keyAt(i) == key)
            if (QKWidget* item = list_.itemAt(i)) return kit::namedChild(item, "btn_pingzhianniu");
    return nullptr;
}

void AssistPickPanel::loadPair() {
    auto& assists = the<AssistFightManager>();
    // The model lists the offered heroes by template id, while pair_ holds instance ids, so each
    // one is looked up among the player's own heroes. A missing entry or a hero he does not own
    // leaves 0: one owned hero offered gives {gmId, 0}.
    const auto offered = assists.getRoleInfoByType(1);
    for (std::size_t i = 0; i < pair_.size(); ++i) {
        const auto hero = i < offered.size() ? ownHeroes().getRoleById(offered[i]) : nullptr;
        pair_[i] = hero ? hero->gmId : 0;
    }
    const auto wished = assists.getRoleInfoByType(2);
    // A wished id without a row in the role table counts as no wish, so the box and the drag see
    // 0.
    wish_ = !wished.empty() && data::RoleData().objectByID(wished.front()) ? wished.front() : 0;
}

void AssistPickPanel::drawOfferCells(QKWidget& box) {
    auto& assists = the<AssistFightManager>();
    for (int cell = 1; cell <= 2; ++cell) {
        auto* slot = kit::namedChild(&box, "img_di" + std::to_string(cell));
        const auto hero = ownHeroes().getRoleByGmid(pair_[std::size_t(cell - 1)]);
        auto* info = kit::namedChild(slot, "panel_info");
        // Every part is switched on or off each time, because a cell that held a hero at the last
        // draw may be empty now.
        for (const char* name : {"img_quality", "img_icon", "img_martialLevel", "img_zhiye", "txt_lv", "txt_leiji"})
            kit::namedChild(slot, name)->setVisible(hero != nullptr);
        // Stays visible without a hero too: on the offer panel it is the drop target, and
        // dropTarget passes over hidden ones.
        info->setVisible(true);
        if (!hero) continue;
        kit::namedChild<QKImage>(slot, "img_quality")->setTexture(data::GetColorIconByQuality(hero->GetQuality()));
        kit::namedChild<QKImage>(slot, "img_icon")->setTexture(hero->getIconPath());
        kit::namedChild<QKImage>(slot, "img_martialLevel")
            ->setTexture(data::GetFightRoleIconByWuXueLevel(hero->martialLevel));
        kit::namedChild<QKImage>(slot, "img_zhiye")->setTexture(professionIcon(hero->outline));
        kit::namedChild<QKLabel>(slot, "txt_lv")->setText(std::to_string(hero->level));
        // A hero without a use record falls back to the count of a default RoleUse.
        const int times = assists.getMyRoleUseInfo(hero->id).value_or(RoleUse{}).times;
        kit::namedChild<QKLabel>(slot, "txt_leiji")
            ->setText(data::stringUtils::format(data::text("Assist_UI_Assist"), times).value_or(""));
    }
}

void AssistPickPanel::drawWishBox() {
    auto* box = kit::namedChild(panel_, "img_xuqiu");
    const data::RoleRow* row = wish_ != 0 ? data::RoleData().objectByID(wish_) : nullptr;
    auto* info = kit::namedChild(box, "panel_info");
    kit::namedChild(box, "img_icon")->setVisible(row != nullptr);
    kit::namedChild(box, "txt_name")->setVisible(row != nullptr);
    // As in the offer cells, the drop target has to stay visible while the box is empty, or no
    // hero could be dropped there.
    info->setVisible(true);
    if (!row) return;
    kit::namedChild<QKImage>(box, "img_icon")->setTexture(row->getIconPath());
    kit::namedChild<QKLabel>(box, "txt_name")->setText(row->getName());
}

void AssistPickPanel::refreshTableView() {
    // Rounds up to whole rows and never goes below kMinRows: 10 heroes give (10 + 2) / 3 = 4 rows
    // and 12 cells, while 4 heroes need 2 rows but get 3, so 5 of the 9 cells stay empty.
    const int rows = std::max((count() + kPerRow - 1) / kPerRow, kMinRows);
    list_.setCount(rows * kPerRow);
}

void AssistPickPanel::bindDrag(QKWidget& widget, int from, long long fixedKey) {
    // The panel holds the lasting reference to the Drag, so once the panel is destroyed the lock
    // fails and the handlers return before they touch the captured this.
    std::weak_ptr<Drag> weak = drag_;
    widget.setTouchEnabled(true);
    widget.addZQListener(QKWIDGET_TOUCHBEGAN, [this, weak, from, fixedKey](QKWidget& w) {
        auto d = weak.lock();
        if (!d) return;
        d->button = &w;
        d->from = from;
        // A list entry keeps the key it was bound with, while a cell is asked for the hero it
        // holds now.
        d->key = from == kPanelList ? fixedKey : cellKey(from);
        d->isDrag = from != kPanelList;  // a cell's hero follows the first move
        d->last = w.getTouchStartPos();
        // Only the list needs the timer: it scrolls as well, so there the direction of the first
        // movement has to decide.
        if (from != kPanelList) return;
        // A timer left from an earlier touch is removed first, as its id is about to be
        // overwritten.
        if (d->timer != 0) the<Director>().removeTimer(d->timer);
        d->timer = screen_->addTimer(kEveryFrameMs, Timers::kForever, nullptr, [this, weak](double) {
            auto drag = weak.lock();
            if (!drag || !drag->button) return;
            // Start minus current position, so delta.x grows as the finger moves towards smaller
            // x. Nothing is decided until one of the two differences reaches kDragDistance.
            const Vec2 delta = drag->button->getTouchStartPos() - drag->button->getTouchMovePos();
            if (delta.x < kit::LineupEditor::kDragDistance && delta.y < kit::LineupEditor::kDragDistance) return;
            the<Director>().removeTimer(drag->timer);
            drag->timer = 0;
            // The decision is made once per touch. A delta of (30, 5) gives 25 and one of (5, 30)
            // gives -25, so a mostly sideways pull can pass the slant while a mostly vertical one
            // is left to the list as a scroll.
            drag->isDrag = delta.x - delta.y > kit::LineupEditor::kDragSlant;
            if (auto* view = list_.view(); view && drag->isDrag) {
                // Ends the touch the list has been following and switches the list off, so it does
                // not scroll under the dragged hero. The end handler switches it on again.
                view->onInterceptEnded({});
                view->setTouchEnabled(false);
            }
        });
    });
    widget.addZQListener(QKWIDGET_TOUCHMOVED, [this, weak](QKWidget& w) {
        auto d = weak.lock();
        // Ignores moves of another widget, touches not recognised as a drag, and empty cells. No
        // cursor appears for them, so their release has no effect either.
        if (!d || d->button != &w || !d->isDrag || d->key == 0) return;
        auto cursor = d->cursor.lock();
        // The first move of a drag only creates the cursor, under the finger; later moves shift
        // it.
        if (!cursor) {
            const std::string icon = iconOf(d->key);
            // An empty icon means the panel does not let this hero be dragged.
            if (icon.empty()) return;
            play_press();
            cursor = QKImage::create(icon);
            cursor->setScaleX(-1);
            // Hung on the panel's parent where that is a widget, and on the panel itself
            // otherwise; the position is converted to the space of whichever was chosen.
            auto* host = dynamic_cast<QKWidget*>(panel_->getParent());
            if (!host) host = panel_;
            cursor->setPosition(host->convertToNodeSpace(w.getTouchMovePos()));
            host->addChild(cursor, kCursorZ);
            d->cursor = cursor;
            d->last = w.getTouchMovePos();
            return;
        }
        cursor->setPosition(cursor->getPosition() + (w.getTouchMovePos() - d->last));
        d->last = w.getTouchMovePos();
    });
    // Shared by release and cancel: both clean up, but only a release with a cursor counts as a
    // drop.
    const auto end = [this, weak](QKWidget& w, bool released) {
        auto d = weak.lock();
        if (!d || d->button != &w) return;
        if (d->timer != 0) the<Director>().removeTimer(d->timer);
        d->timer = 0;
        // Has to be read before the cursor is reset below, since the cursor's existence is what
        // marks a real drag.
        const bool dragged = d->cursor.lock() != nullptr;
        if (auto cursor = d->cursor.lock()) cursor->removeFromParent();
        d->cursor.reset();
        // Makes further move or end events of this touch fall through the button checks.
        d->button = nullptr;
        if (auto* view = list_.view()) view->setTouchEnabled(true);
        if (released && dragged) releaseSelectCussor(d->key, d->from, dropTarget(w.getTouchEndPos()));
    };
    widget.addZQListener(QKWIDGET_TOUCHENDED, [end](QKWidget& w) { end(w, true); });
    widget.addZQListener(QKWIDGET_TOUCHCANCELLED, [end](QKWidget& w) { end(w, false); });
    // A tap only presses.
    widget.addZQListener(QKWIDGET_CLICK, [](QKWidget&) { play_press(); });
}

// --- the offer panel ----------------------------------------------------------------------------------------------

ProvideRoleLayer::ProvideRoleLayer(QKWidget& panel, BaseLayer& screen) : AssistPickPanel(panel, screen) {
    loadPair();
    drawWishBox();
    drawOfferCells(*kit::namedChild(panel_, "role_select"));
    const int me = the<model::MainPlayer>().getProfession();
    // The hero whose id equals the player's profession is left out and so cannot be dragged in
    // from the list. The list is filled once, so heroes gained while the screen is open do not
    // show up.
    for (const int id : ownHeroes().cardRoleList)
        if (id != me) heroes_.push_back(id);
}

void ProvideRoleLayer::bindOwnEvents() {
    screen_->onClick(*kit::namedChild(panel_, "img_xuqiu"), [this] {
        if (auto* screen = dynamic_cast<ZhuzhanFriendLayer*>(screen_)) screen->onShowLayerClick(2);
    });
    // The answer to send arrives here, and only this reload puts the new pair on screen.
    screen_->listen(AssistFightManager::UPDATEPROVIDE, [this] { reload(); });
}

void ProvideRoleLayer::reload() {
    loadPair();
    drawWishBox();
    drawOfferCells(*kit::namedChild(panel_, "role_select"));
    refreshTableView();
}

long long ProvideRoleLayer::keyAt(int index) const {
    const auto hero = ownHeroes().getRoleById(heroes_[std::size_t(index)]);
    // A hero no longer owned gives key 0, which cannot be dragged.
    return hero ? hero->gmId : 0;
}

QKWidget* ProvideRoleLayer::cellTarget(int cell) const {
    // The target is the inner panel_info rather than the slot; drops and drags both use it.
    return kit::namedChild(kit::namedChild(kit::namedChild(panel_, "role_select"), "img_di" + std::to_string(cell)),
                           "panel_info");
}

void ProvideRoleLayer::loadItemNode(QKWidget& item, int index) {
    const auto hero = ownHeroes().getRoleById(heroes_[std::size_t(index)]);
    // The id was noted when the panel was created, so the hero may be gone by now; his cell is
    // then drawn empty.
    if (!hero) return kit::namedChild(&item, "panel_info")->setVisible(false);
    kit::namedChild<QKImage>(&item, "img_touxiang")->setTexture(hero->getIconPath());
    kit::namedChild<QKImage>(&item, "img_pinzhiditu")->setTexture(data::GetColorIconByQuality(hero->GetQuality()));
    kit::namedChild<QKLabel>(&item, "txt_name")
        ->setText(hero->starlevel > 0 ? hero->name + " +" + std::to_string(hero->starlevel) : hero->name);
    kit::namedChild<QKImage>(&item, "img_zhiye")->setTexture(professionIcon(hero->outline));
    kit::namedChild<QKImage>(&item, "img_quality")->setTexture(data::GetFightRoleIconByWuXueLevel(hero->martialLevel));
    kit::namedChild<QKLabel>(&item, "txt_lv_word")->setText(std::to_string(hero->level));
    for (const char* mark : {"img_zhan", "img_zhu", "img_fate"}) kit::namedChild(&item, mark)->setVisible(false);
}

std::string ProvideRoleLayer::iconOf(long long key) const {
    const auto hero = ownHeroes().getRoleByGmid(key);
    return hero ? hero->getIconPath() : std::string();
}

void ProvideRoleLayer::releaseSelectCussor(long long key, int from, int to) {
    // Works on a copy, because pair_ holds what the model last confirmed and changes only in
    // loadPair.
    std::array<HeroGmId, 2> next = pair_;
    if (to >= 1 && from == kPanelList) {
        // A hero can stand in just one cell. With {A, B}, dropping B from the list on cell 1 swaps
        // to {B, A} instead of giving {B, B}; dropping a new hero C on cell 2 replaces B and gives
        // {A, C}.
        const auto held = std::find(next.begin(), next.end(), key);
        if (held != next.end()) {
            const std::size_t s = std::size_t(held - next.begin());
            if (s == std::size_t(to - 1)) return;  // already in that cell
            std::swap(next[s], next[std::size_t(to - 1)]);
        } else {
            next[std::size_t(to - 1)] = key;
        }
        return send(next, false);
    }
    if (to >= 1 && from >= 1) {
        // Also moves a hero to an empty cell: {A, 0} dragged from cell 1 to cell 2 becomes {0, A}.
        std::swap(next[std::size_t(from - 1)], next[std::size_t(to - 1)]);
        return send(next, false);
    }
    if (to == kPanelList && from >= 1) {
        // Dropping a cell's hero back on the list empties his cell and leaves the other one in
        // place. Other combinations, such as list to list or a drop beside everything, send
        // nothing.
        std::replace(next.begin(), next.end(), HeroGmId(key), HeroGmId{0});
        return send(next, true);
    }
}

void ProvideRoleLayer::send(std::array<HeroGmId, 2> next, bool takeOff) {
    // Heroes the player no longer owns are sent as 0, so a stale id does not travel along with the
    // changed one.
    for (HeroGmId& id : next)
        if (id != 0 && !ownHeroes().getRoleByGmid(id)) id = 0;
    takeOff ? play_buzhenluoxia() : play_buzhenyidong();
    the<AssistFightManager>().requestUpdateProvide(next[0], next[1]);
    drawOfferCells(*kit::namedChild(panel_, "role_select"));  // still the old pair: the confirmation redraws
}

// --- the wish panel -----------------------------------------------------------------------------------------------

requestRoleLayer::requestRoleLayer(QKWidget& panel, BaseLayer& screen) : AssistPickPanel(panel, screen) {}

void requestRoleLayer::bindOwnEvents() {
    screen_->onClick(*kit::namedChild(panel_, "img_tigong"), [this] {
        if (auto* screen = dynamic_cast<ZhuzhanFriendLayer*>(screen_)) screen->onShowLayerClick(1);
    });
    screen_->listen(AssistFightManager::UPDATEDEMANDROLE, [this] { reload(); });
}

void requestRoleLayer::reload() {
    loadPair();
    // The candidates depend on the line-up type, so setLineUpType has to come before the reload
    // that should use it.
    wishes_ = the<AssistFightManager>().getRequestRoleList(lineUpType_);
    drawOfferCells(*kit::namedChild(panel_, "img_tigong"));
    drawWishBox();
    refreshTableView();
}

// QKArray counts from 1 while the list counts from 0, hence the shift by one.
long long requestRoleLayer::keyAt(int index) const { return (*wishes_.objectAt(index + 1)).role->id; }

QKWidget* requestRoleLayer::cellTarget(int) const {
    // The single wish box serves whatever cell number is asked for.
    return kit::namedChild(kit::namedChild(panel_, "img_xuqiu"), "panel_info");
}

void requestRoleLayer::loadItemNode(QKWidget& item, int index) {
    const WishCandidate& wish = *wishes_.objectAt(index + 1);
    kit::namedChild<QKImage>(&item, "img_touxiang")->setTexture(wish.role->getIconPath());
    kit::namedChild<QKImage>(&item, "img_pinzhiditu")->setTexture(data::GetColorIconByQuality(wish.role->quality));
    kit::namedChild<QKLabel>(&item, "txt_name")->setText(wish.role->getName());
    // A wish is a template from the role table, not an owned hero, so the marks for level, martial
    // level and profession stay hidden.
    for (const char* hidden : {"img_zhiye", "img_quality", "txt_lv_word", "img_zhan", "img_zhu"})
        kit::namedChild(&item, hidden)->setVisible(false);
    kit::namedChild(&item, "img_fate")->setVisible(wish.fate == 1);
}

std::string requestRoleLayer::iconOf(long long key) const {
    // The wished-for hero can leave the cell only when the wish list holds him.
    for (const WishCandidate& wish : wishes_)
        if (wish.role->id == key) return wish.role->getIconPath();
    return {};
}

void requestRoleLayer::releaseSelectCussor(long long key, int from, int to) {
    auto& assists = the<AssistFightManager>();
    if (to >= 1 && from == kPanelList) {
        // Wishing for the same hero again would change nothing, so no request goes out.
        if (key == wish_) return;
        play_buzhenyidong();
        assists.requestUpdateDemand(int(key));
    } else if (to >= 1 && from >= 1) {
        // Dropped back on its own box: the sound plays, but the wish stays and nothing is sent.
        play_buzhenyidong();
    } else if (to == kPanelList && from >= 1) {
        play_buzhenluoxia();
        // Hero id 0 withdraws the wish.
        assists.requestUpdateDemand(0);
    } else {
        return;
    }
    // Draws the last confirmed wish; a new one appears when UPDATEDEMANDROLE brings a reload.
    drawWishBox();
}

// --- the screen ---------------------------------------------------------------------------------------------------

ZhuzhanFriendLayer::ZhuzhanFriendLayer() : BaseLayer(std::string(kLayout)) { setClassName("ZhuzhanFriendLayer"); }

ZhuzhanFriendLayer& ZhuzhanFriendLayer::open(int lineUpType) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ZhuzhanFriendLayer>(kPath, LayerMode::BlockAndGray, LayerTween::None);
    // Uses both panels, which initUI creates, so the layer has to exist first. It also shows the
    // offer panel and thereby loads it.
    screen.setLineUpType(lineUpType);
    alerts.show();
    return screen;
}

void ZhuzhanFriendLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* offerPanel = find("Panel_ZhuzhanRoleSelect1");
    auto* wishPanel = find("Panel_ZhuzhanRoleSelect2");
    offerPanel->setVisible(true);
    wishPanel->setVisible(false);
    offer_ = std::make_unique<ProvideRoleLayer>(*offerPanel, *this);
    wish_ = std::make_unique<requestRoleLayer>(*wishPanel, *this);
}

void ZhuzhanFriendLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    offer_->registerEvents();
    wish_->registerEvents();
}

void ZhuzhanFriendLayer::removeEvents() {
    registered_ = false;
    if (offer_) offer_->removeEvents();
    if (wish_) wish_->removeEvents();
    BaseLayer::removeEvents();
}

void ZhuzhanFriendLayer::removeUI() {
    // The panels keep raw pointers to widgets of this screen, so they go before the base class
    // removes the UI.
    offer_.reset();
    wish_.reset();
    BaseLayer::removeUI();
}

void ZhuzhanFriendLayer::setLineUpType(int type) {
    LineUpType = type;
    wish_->setLineUpType(type);
    onShowLayerClick(1);
}

void ZhuzhanFriendLayer::onShowLayerClick(int n) {
    // Exactly one panel is visible: 1 selects the offers, any other number the wish. The one being
    // shown reloads, so it catches up with the model on each switch.
    offer_->setVisible(n == 1);
    wish_->setVisible(n != 1);
}

void ZhuzhanFriendLayer::onChakanBtnClick() {
    openFeature<friends::FriendManager>("friends", [](auto& friends) { friends.openFriendZhuzhanLayer(); });
}

}  // namespace nf::assist

/*
 * Edits a nine-cell line-up: draws the heroes in the cells and in a scrolling list, and turns
 * touches on them into taps and drags. A touch passes from touchBegan through touchMoved to
 * touchEnded, and a drag ends in hooks.drop with the hero, where he came from and where he was let
 * go. The editor changes no line-up itself: the screen does so in its hooks, then calls
 * updateIcon, refreshCells or refreshTable to show the result. Cells, list buttons, timer and menu
 * share one State, which their handlers hold weakly, so a handler that outlives the editor does
 * nothing.
 */
#include "game/common/kit/LineupEditor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "framework/ui/WidgetService.h"
#include "game/common/BaseLayer.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/HeroEntry.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/RowList.h"
#include "game/data/QualityUtil.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::kit {

namespace {

// Shorter than any frame, so that the timer of startDecision is due again at each frame.
constexpr double kEveryFrameMs = 0.001;
constexpr std::string_view kStrongerMark = "isHaveBook";
constexpr Vec2 kStrongerMarkAt{70, 80};

std::shared_ptr<model::CardRole> heroOfTemplate(int templateId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes ? heroes->getRoleById(templateId) : nullptr;
}

std::shared_ptr<model::CardRole> heroOfInstance(model::HeroGmId gmId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes && gmId != 0 ? heroes->getRoleByGmid(gmId) : nullptr;
}

// Null when the parent has no child of that name or the child is no widget; callers test for it,
// since layouts differ in the parts they have.
QKWidget* child(const QKWidget* parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(parent, name));
}

template <class T>
T* childAs(QKWidget* parent, std::string_view name) {
    return dynamic_cast<T*>(child(parent, name));
}

std::string professionIcon(const model::CardRole& hero) { return "ui_new/fight/zhiye_" + hero.outline + ".png"; }

}  // namespace

struct LineupEditor::State : std::enable_shared_from_this<State> {
    // The widgets of one grid position. Panel and button are used without a test, so a layout
    // needs both for all nine positions; the other three may be null.
    struct Cell {
        QKWidget* panel = nullptr;
        QKButton* button = nullptr;
        QKImage* head = nullptr;
        QKImage* profession = nullptr;
        QKWidget* quality = nullptr;
    };
    /// The hero under the finger: where he was picked up and whether he is shown.
    struct Touch {
        QKWidget* button = nullptr;
        // Where the hero was picked up; it decides how a drag starts and is handed to the drop
        // hook as its origin.
        int posIndex = kLineupNowhere;  // a grid position, or kLineupList
        // 0 means that this touch carries nobody: touchMoved and touchEnded then leave it alone.
        model::HeroGmId gmId = 0;
        // isClick holds from the press until a cursor is made, so a finished drag is not taken for
        // a tap as well. isDrag is set for list touches only, by onLongTouch.
        bool isClick = false, isDrag = false;
    };

    BaseLayer* owner = nullptr;
    Hooks hooks;
    Options options;
    LineupEditorPlace place;
    std::array<Cell, 9> cells{};
    // Who was last drawn at each position, 0 for an empty one. heroOn reads it at the press, so a
    // redrawn cell needs no new binding of its button.
    std::array<model::HeroGmId, 9> cellHeroes{};
    QKWidget* region = nullptr;
    RowList list;
    QKArray<int> roles;
    int sort = kSortByQuality;

    Touch touch;
    // The head that follows the finger. The owner holds it as a child; whether it still exists is
    // also the sign that a drag is on.
    std::weak_ptr<QKImage> cursor;
    Vec2 lastPoint;
    // What lies under the dragged hero: a position from 1 to 9, kLineupList or kLineupNowhere.
    // releaseSelectCussor takes it as the goal.
    int curIndex = kLineupNowhere;
    bool isMove = false;
    TimerId longTouchTimerId = 0;
    // Tutorial limits, 0 for none. guideRolePos: a hero from the list must go to this position;
    // guideCurrPos and guideChangePos: the hero at the first must go to the second.
    int guideRolePos = 0, guideCurrPos = 0, guideChangePos = 0;

    bool guided() const { return guideRolePos > 0 || guideCurrPos > 0; }

    // --- drawing ------------------------------------------------------------------------------------------------

    void updateIcon(int p) {
        // Positions count from 1 to 9 and the arrays from 0, so position 9 is cells[8]; the caller
        // keeps p in that range.
        Cell& cell = cells[std::size_t(p - 1)];
        const auto hero = hooks.roleAt ? hooks.roleAt(p) : nullptr;
        // Recorded before the return for an empty cell, or a cell just emptied would still give
        // its former hero to the next touch.
        cellHeroes[std::size_t(p - 1)] = hero ? hero->gmId : 0;
        if (cell.quality) cell.quality->setVisible(false);
        cell.button->setVisible(hero != nullptr);
        if (cell.head) cell.head->setVisible(hero != nullptr);
        if (cell.profession) cell.profession->setVisible(hero != nullptr);
        if (!hero) {
            // The head widget stays when its hero leaves, so the glow he wore has to be taken off
            // it.
            if (cell.head) addLianTiEffect(*cell.head, 0, false);
            return;
        }
        cell.button->setTextureNormal(data::GetColorRoadIconByQuality(hero->GetQuality()));
        if (cell.head) {
            cell.head->setTexture(hero->getHeadPath());
            addLianTiEffect(*cell.head, hero->getMaxLianTiQua(), true);
        }
        if (cell.profession) cell.profession->setTexture(professionIcon(*hero));
    }

    void loadItemNode(QKWidget& entry, const model::CardRole& hero) {
        if (auto* info = child(&entry, "panel_info")) info->setVisible(true);
        if (auto* button = childAs<QKWidget>(&entry, "btn_pingzhianniu")) {
            // Bound anew at each fill: list entries are reused, and the button has to give the
            // hero now shown and not the one before him.
            bindButton(*button, kLineupList, hero.gmId);
            setRedPoint(*button, hooks.redPoint && hooks.redPoint(hero), kStrongerMark, kStrongerMarkAt);
        }
        showHeroEntry(entry, hero);
        if (auto* on = child(&entry, "img_zhan")) on->setVisible(hero.pos != 0);
        if (auto* assist = child(&entry, "img_zhu")) assist->setVisible(false);
        if (hooks.decorate) hooks.decorate(entry, hero);
    }

    void fillEntry(QKWidget& entry, int index) {
        // List entries count from 0 and QKArray from 1. Entries that only fill up a row find no id
        // here, and their panel is hidden.
        const int* templateId = roles.objectAt(index + 1);
        const auto hero = templateId ? heroOfTemplate(*templateId) : nullptr;
        if (auto* info = child(&entry, "panel_info")) info->setVisible(hero != nullptr);
        if (hero) loadItemNode(entry, *hero);
    }

    int entryCount() const {
        // Rounds up to whole rows, but never below minRows. With 4 in a row and minRows 2, 9
        // heroes give (9 + 3) / 4 = 3 rows, so 12 entries with the last 3 empty; no heroes give 0
        // rows, raised to 2, so 8 empty entries.
        const int rows = std::max((roles.length() + options.perRow - 1) / options.perRow, options.minRows);
        return rows * options.perRow;
    }

    void refreshTable() {
        // Fetched even when the screen has no list region, so that roleList() answers there too.
        roles = hooks.roleList ? hooks.roleList(sort) : QKArray<int>{};
        if (!region) return;
        // The first call builds the list and puts it at its top; later calls only set the count,
        // with no scroll of their own, so a hero dropped or taken out does not send the player
        // back to the start.
        if (!list) {
            auto self = weak_from_this();
            list = RowList(
                *region, [layout = options.entryLayout] { return the<ScreenLayouts>().load(layout); },
                options.entrySize,
                [self](QKWidget& entry, int index) {
                    if (auto state = self.lock()) state->fillEntry(entry, index);
                },
                {.perRow = options.perRow});
            list.setCount(entryCount());
            list.scrollToIndex(0);
            return;
        }
        list.setCount(entryCount());
    }

    // --- gestures -----------------------------------------------------------------------------------------------

    std::shared_ptr<model::CardRole> heroById(model::HeroGmId id) const {
        auto hero = heroOfInstance(id);
        // Heroes that the player's own manager does not know come from the screen's fighter hook.
        // Id 0 is nobody and never reaches it.
        if (!hero && id != 0 && hooks.fighter) hero = hooks.fighter(id);
        return hero;
    }
    std::shared_ptr<model::CardRole> touchedHero() const { return heroById(touch.gmId); }

    void bindButton(QKWidget& button, int posIndex, model::HeroGmId gmId) {
        auto self = weak_from_this();
        // Turns a member function into a listener. The lock keeps State alive until the handler
        // returns, even if a hook called from it destroys the editor.
        const auto with = [self](auto fn) {
            return [self, fn](QKWidget& widget) {
                if (auto state = self.lock()) (state.get()->*fn)(widget);
            };
        };
        // For a grid cell the id passed in is not used, since cellHeroes holds it; for a list
        // button the new id replaces the former one.
        if (posIndex == kLineupList) heroByButton[&button] = gmId;
        button.addZQListener(QKWIDGET_TOUCHBEGAN, with(&State::touchBegan));
        button.addZQListener(QKWIDGET_TOUCHMOVED, with(&State::touchMoved));
        button.addZQListener(QKWIDGET_TOUCHENDED, with(&State::touchEnded));
        button.addZQListener(QKWIDGET_TOUCHCANCELLED, with(&State::touchCancelled));
        button.addZQListener(QKWIDGET_CLICK, with(&State::clicked));
    }

    /// The hero each list button shows (a cell's is the one last drawn there).
    std::map<const QKWidget*, model::HeroGmId> heroByButton;
    /// The table each card of a screen's second list stands in.
    std::map<const QKWidget*, QKTableView*> cardTables;

    model::HeroGmId heroOn(const QKWidget& button) const {
        for (int p = 1; p <= 9; ++p)
            if (cells[std::size_t(p - 1)].button == &button) return cellHeroes[std::size_t(p - 1)];
        const auto it = heroByButton.find(&button);
        return it == heroByButton.end() ? 0 : it->second;
    }

    int positionOfButton(const QKWidget& button) const {
        for (int p = 1; p <= 9; ++p)
            if (cells[std::size_t(p - 1)].button == &button) return p;
        // Any button that is no cell counts as a list button, cards bound through bindListCard
        // included.
        return kLineupList;
    }

    /// Whether the tutorial lets this hero be touched from where he is.
    bool allowedByGuide(int posIndex, const model::CardRole& hero) const {
        // With guideRolePos 5, a hero standing in a cell cannot be picked up, nor a list hero
        // whose pos is 3; a list hero with pos 0 can. With guideCurrPos 2, only the hero in cell 2
        // can.
        if (guideRolePos > 0 && posIndex != kLineupList) return false;
        if (guideRolePos > 0 && hero.pos != 0) return false;
        if (guideCurrPos > 0 && posIndex != guideCurrPos) return false;
        return true;
    }

    void touchBegan(QKWidget& button) {
        // Cleared before the tests, so that a press on an empty cell or one the tutorial refuses
        // leaves no hero of an earlier touch for the moves and the click to find.
        touch = {};
        const auto hero = heroById(heroOn(button));
        if (!hero) return;
        const int posIndex = positionOfButton(button);
        if (!allowedByGuide(posIndex, *hero)) return;
        touch = {&button, posIndex, hero->gmId, true, false};
        isMove = false;
        lastPoint = button.getTouchStartPos();
        curIndex = posIndex;
        // A touch on a cell needs no judgement between drag and scroll; touchMoved starts its drag
        // by distance alone.
        if (posIndex != kLineupList) return;
        // The list scrolls under a finger that has not yet gone far enough to tell a drag from a scroll (one that
        // goes up before it goes left); the entry goes on hearing it, so that the drag still starts.
        if (auto* widgets = Game::current().find<WidgetService>()) widgets->touches().keepThroughScroll(button);
        startDecision();
    }

    void startDecision() {
        // Ends the timer of an earlier touch first: only one id is kept, and a timer whose id is
        // lost would run on.
        removeLongTouchTimer();
        auto self = weak_from_this();
        longTouchTimerId = owner->addTimer(kEveryFrameMs, Timers::kForever, nullptr, [self](double) {
            if (auto state = self.lock()) state->onLongTouch();
        });
    }

    void removeLongTouchTimer() {
        // Id 0 stands for no timer, so this may be called again when the judgement is already
        // over.
        if (longTouchTimerId != 0) the<Director>().removeTimer(longTouchTimerId);
        longTouchTimerId = 0;
    }

    /// A list lets go of the touch, which carries a hero now: a scroll it had begun stops where it is, without a
    /// fling, and comes back within its ends.
    static void letGo(QKTableView& view) {
        if (view.isScrolling()) {
            view.onTouchCancelled({});
            view.stopAutoScroll();
        }
        view.onInterceptEnded({});
    }

    /// A list touch: a drag once the finger has gone far enough to the left, a scroll when it went down.
    void onLongTouch() {
        // Nothing is judged until this touch has moved once, which isMove tells.
        if (!touch.button || !isMove) return;
        // Start minus present place: x grows as the finger goes left, y as it goes down. A finger
        // that goes right or up stays undecided and is judged again at the next move or frame.
        const Vec2 d = touch.button->getTouchStartPos() - touch.button->getTouchMovePos();
        if (d.x < kDragDistance && d.y < kDragDistance) return;
        // The judgement falls once per touch. A touch taken for a scroll stays one, because
        // touchMoved calls here only while the timer id is set.
        removeLongTouchTimer();
        // Left has to outweigh down by more than kDragSlant. For d = (60, 50) the difference is
        // 10, for (60, 10) it is 50, and for (60, -20), left and a little up, it is 80.
        touch.isDrag = d.x - d.y > kDragSlant;
        if (auto* view = list.view(); view && touch.isDrag) {
            letGo(*view);
            // Without this the list would go on scrolling under the hero being carried;
            // listTakesTouches turns it on again.
            view->setTouchEnabled(false);
        }
        if (const auto other = cardTables.find(touch.button); other != cardTables.end() && touch.isDrag)
            letGo(*other->second);
    }

    void touchMoved(QKWidget& button) {
        if (touch.button != &button || touch.gmId == 0) return;
        isMove = true;
        // A list touch still undecided is judged at each move as well as each frame: a hand faster than a frame
        // whose last move crosses the line would otherwise end before the judgement, and its drag with it.
        if (touch.posIndex == kLineupList && longTouchTimerId != 0) onLongTouch();
        // No cursor yet: see whether this move starts the drag. A list hero waits for onLongTouch;
        // a hero in a cell starts at the first move if the place says so, else after kDragDistance
        // along either axis, in any direction.
        if (!cursor.lock()) {
            const Vec2 d = button.getTouchStartPos() - button.getTouchMovePos();
            const bool starts =
                touch.posIndex == kLineupList
                    ? touch.isDrag
                    : place.dragAtFirstMove || std::fabs(d.x) >= kDragDistance || std::fabs(d.y) >= kDragDistance;
            if (!starts) return;
            const auto hero = touchedHero();
            if (!hero) return;
            if (hooks.canDrag && !hooks.canDrag(*hero)) {
                play_press();
                touch.isDrag = false;
                touch.gmId = 0;  // a refusal leaves the touch a tap: the click still finds the hero
                refusedTap = hero->gmId;
                return;
            }
            createSelectCussor(*hero, button.getTouchMovePos());
        }
        if (touch.isClick) return;
        moveSelectCussor(button.getTouchMovePos());
    }

    void createSelectCussor(const model::CardRole& hero, Vec2 at) {
        play_press();
        // From here on the touch is a drag, and clicked no longer takes it for a tap.
        touch.isClick = false;
        // The next move is measured from here. touchMoved calls moveSelectCussor with this same
        // point right after, which shifts the head by nothing and finds the first drop target.
        lastPoint = at;
        auto image = QKImage::create(hero.getHeadPath());
        // The negative x scale mirrors the head left to right.
        image->setScaleX(-place.cursorScale);
        image->setScaleY(place.cursorScale);
        image->setPosition(owner->convertToNodeSpace(at) + place.cursorOffset);
        owner->addChild(image, kCursorZ);
        cursor = image;
        curIndex = touch.posIndex;
    }

    void moveSelectCussor(Vec2 at) {
        // Shifted by the finger's step and not set to its place, so the cursorOffset given at the
        // start is kept.
        if (auto image = cursor.lock()) image->setPosition(image->getPosition() + (at - lastPoint));
        lastPoint = at;
        curIndex = dropTarget(at);
    }

    int dropTarget(Vec2 world) const {
        for (int p = 1; p <= 9; ++p) {
            const Cell& cell = cells[std::size_t(p - 1)];
            // With dropOnButtons only a visible button counts, and updateIcon hides the button of
            // an empty cell: a hero can then be dropped on occupied cells only. Otherwise the
            // whole panel takes him, empty or not.
            if (place.dropOnButtons ? cell.button->isVisible() && cell.button->hitTestExact(world)
                                    : cell.panel->hitTestExact(world))
                return p;
        }
        // Tried after the cells, so a cell that overlaps the list region wins. Without a list
        // there is no region, and a miss is kLineupNowhere.
        if (region && region->hitTestExact(world)) return kLineupList;
        return kLineupNowhere;
    }

    void removeCursor() {
        if (auto image = cursor.lock()) image->removeFromParent();
        cursor.reset();
    }

    void listTakesTouches() {
        if (auto* view = list.view()) view->setTouchEnabled(true);
    }

    void touchEnded(QKWidget& button) {
        // Noted before the cursor is removed, since its existence is what tells a drag.
        const bool dragged = cursor.lock() != nullptr;
        removeCursor();
        if (touch.button != &button || touch.gmId == 0) return;
        removeLongTouchTimer();
        if (dragged) {
            // The head is already gone; this call brings curIndex up to the point where the finger
            // left, which may differ from the last move.
            moveSelectCussor(button.getTouchEndPos());
            releaseSelectCussor();
        }
        listTakesTouches();
    }

    void touchCancelled(QKWidget&) {
        // A cancelled touch drops nobody: the head goes, the timer stops, and the touch is
        // forgotten so that no click finds it.
        reset();
        touch = {};
    }

    void releaseSelectCussor() {
        // Looked up again by id, as the hero may have gone while he was carried; then nothing is
        // dropped.
        const auto hero = touchedHero();
        if (!hero || curIndex == kLineupNowhere) return;
        // With guideRolePos 5 a drop on cell 4 or on the list does nothing, and the player can try
        // again.
        if (guideRolePos > 0 && curIndex != guideRolePos) return;
        if (guideChangePos > 0 && curIndex != guideChangePos) return;
        // A drop on the place he came from is passed on as well, with both positions equal; the
        // hook has to cope with it.
        if (hooks.drop) hooks.drop({hero, touch.posIndex, curIndex});
    }

    void clicked(QKWidget& button) {
        // During a tutorial step heroes can be dragged but not tapped open.
        if (guided()) return;
        model::HeroGmId gmId = 0;
        // Reads the touch as the press left it, which is why touchEnded does not clear it.
        if (touch.button == &button && touch.isClick) gmId = touch.gmId;
        if (refusedTap != 0 && touch.button == &button) gmId = refusedTap;
        refusedTap = 0;
        const auto hero = heroById(gmId);
        if (!hero || !hooks.tap) return;
        play_press();
        hooks.tap(*hero);
    }

    void reset() {
        removeCursor();
        removeLongTouchTimer();
        listTakesTouches();
    }

    // The hero whose drag canDrag turned down, 0 for none. It is kept apart because touch.gmId is
    // set to 0 to stop that drag.
    model::HeroGmId refusedTap = 0;

    // --- sort menu ----------------------------------------------------------------------------------------------

    void showMenu(bool open) {
        if (auto* menu = owner->findOptional("panel_menu")) menu->setVisible(open);
        // panel_bg shows together with the menu; a click on it closes both.
        if (auto* bg = owner->findOptional("panel_bg")) bg->setVisible(open);
    }

    void markSort() {
        if (auto* power = owner->findOptional("btn_zhanli-press")) power->setVisible(sort == kSortByPower);
        // Any order other than by power is marked as quality.
        if (auto* quality = owner->findOptional("btn_pinzhi-press")) quality->setVisible(sort != kSortByPower);
    }

    void bindMenu() {
        auto* toggle = owner->findOptional("btn_xiala");
        // A screen without the toggle has no sort menu, and its order stays the one from the
        // options.
        if (!toggle) return;
        auto self = weak_from_this();
        owner->onClick(*toggle, [self] {
            if (auto s = self.lock()) {
                auto* menu = s->owner->findOptional("panel_menu");
                s->showMenu(!(menu && menu->isVisible()));
            }
        });
        const auto choose = [self](int type) {
            return [self, type] {
                if (auto s = self.lock()) {
                    s->showMenu(false);
                    // Choosing the order already in use only closes the menu and leaves the list
                    // as it is.
                    if (s->sort != type) s->setSort(type);
                }
            };
        };
        if (auto* power = owner->findOptional("btn_zhanli")) owner->onClick(*power, choose(kSortByPower));
        if (auto* quality = owner->findOptional("btn_pinzhi")) owner->onClick(*quality, choose(kSortByQuality));
        if (auto* equip = owner->findOptional("btn_zhuangbei"))
            owner->onClick(*equip, [self] {
                if (auto s = self.lock()) {
                    s->showMenu(false);
                    if (auto* power = s->owner->findOptional("btn_zhanli-press")) power->setVisible(true);
                    s->refreshTable();
                }
            });
        if (auto* bg = owner->findOptional("panel_bg"))
            owner->onClick(*bg, [self] {
                if (auto s = self.lock()) s->showMenu(false);
            });
        showMenu(false);
        markSort();
    }

    void setSort(int type) {
        // Set first, because both calls below read it.
        sort = type;
        markSort();
        refreshTable();
    }
};

LineupEditor::LineupEditor(BaseLayer& owner, Hooks hooks, Options options, LineupEditorPlace place)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.owner = &owner;
    s.hooks = std::move(hooks);
    s.options = std::move(options);
    s.place = std::move(place);
    // Before bindMenu, whose markSort shows this order.
    s.sort = s.options.sortType;
    // The prefix for the cells' paths: root "bg" gives "bg.panel_item1", an empty one
    // "panel_item1". The list region, the menu and the skill button are looked up without it.
    const std::string root = s.place.root.empty() ? std::string() : s.place.root + ".";
    for (int p = 1; p <= 9; ++p) {
        const std::string n = std::to_string(p);
        State::Cell& cell = s.cells[std::size_t(p - 1)];
        cell.panel = owner.find<QKWidget>(root + "panel_item" + n);
        cell.button = owner.find<QKButton>(root + "btn_icon" + n);
        cell.head = childAs<QKImage>(cell.button, "img_touxiang");
        cell.profession = childAs<QKImage>(cell.panel, "img_zhiye");
        cell.quality = child(cell.panel, "img_quality");
        // Works already here because make_shared owns the State, which weak_from_this needs.
        // Nothing is drawn yet: the screen calls refreshCells and refreshTable for that.
        s.bindButton(*cell.button, p, 0);
    }
    if (s.place.hasList) {
        s.region = owner.find<QKWidget>("panel_cardregional");
        s.bindMenu();
    }
    if (const auto type = s.options.skillOrder) {
        auto* button = owner.find<QKWidget>("btn_skill");
        button->setTouchEnabled(true);
        button->addZQListener(QKWIDGET_CLICK, [type = *type](QKWidget&) {
            play_press();
            if (auto* manager = Game::current().find<fight::CustomSkillAiManage>())
                manager->openCustomSkillAiLayer(type);
        });
        refreshSkillOrder();
    }
}

void LineupEditor::updateIcon(int position) {
    // Positions outside 1 to 9, such as kLineupList taken from a drop, must not reach the cell
    // array.
    if (!state_ || position < 1 || position > 9) return;
    state_->updateIcon(position);
    refreshSkillOrder();
}

void LineupEditor::refreshCells() {
    if (!state_) return;
    // Draws through State and not through the public updateIcon, so the skill button is refreshed
    // once and not nine times.
    for (int p = 1; p <= 9; ++p) state_->updateIcon(p);
    refreshSkillOrder();
}

void LineupEditor::refreshSkillOrder() {
    if (!state_ || !state_->options.skillOrder) return;
    auto* skills = Game::current().find<fight::CustomSkillAiManage>();
    if (auto* button = state_->owner->findOptional<QKWidget>("btn_skill"))
        button->setVisible(skills && skills->checkIsOpen());
    if (auto* tips = state_->owner->findOptional<QKWidget>("btn_skill_tips"))
        tips->setVisible(skills && skills->checkShowTipsIcon(*state_->options.skillOrder));
}

void LineupEditor::refreshTable() {
    if (state_) state_->refreshTable();
}

void LineupEditor::bindListCard(QKWidget& button, std::int64_t id, QKTableView* table) {
    if (!state_) return;
    state_->bindButton(button, kLineupList, id);
    if (table)
        state_->cardTables[&button] = table;
    else
        state_->cardTables.erase(&button);
}

int LineupEditor::sortType() const { return state_ ? state_->sort : kSortByQuality; }

void LineupEditor::reset() {
    if (state_) state_->reset();
}

void LineupEditor::setGuideMode(int rolePos) {
    if (!state_) return;
    // A position of 0 ends this mode and gives the list its inertia back. While there is no list
    // view, only the position is kept.
    state_->guideRolePos = rolePos;
    // In the put mode the list scrolls without inertia, so the guided hero stays where the hand points.
    if (auto* view = state_->list.view()) view->setInertiaScrollEnabled(rolePos <= 0);
}

void LineupEditor::setChangePosGuide(int currPos, int changePos) {
    if (!state_) return;
    // With 2 and 5, only the hero in cell 2 can be picked up and only cell 5 takes him; 0 and 0
    // lift the limit.
    state_->guideCurrPos = currPos;
    state_->guideChangePos = changePos;
}

int LineupEditor::guideRolePos() const { return state_ ? state_->guideRolePos : 0; }
int LineupEditor::guideChangePos() const { return state_ ? state_->guideChangePos : 0; }

int LineupEditor::dropTarget(Vec2 world) const { return state_ ? state_->dropTarget(world) : kLineupNowhere; }

const QKArray<int>& LineupEditor::roleList() const {
    // The result is a reference, so an editor without state needs an empty list that outlives the
    // call.
    static const QKArray<int> none;
    return state_ ? state_->roles : none;
}

QKWidget* LineupEditor::listButton(int templateId) const {
    if (!state_ || !state_->list) return nullptr;
    const int index = state_->roles.indexOf(templateId);
    // indexOf counts from 1, so anything below 1 means the hero is not in the list; itemAt counts
    // from 0. The result is also null when itemAt gives no entry for him.
    if (index < 1) return nullptr;
    QKWidget* entry = state_->list.itemAt(index - 1);
    return entry ? child(entry, "btn_pingzhianniu") : nullptr;
}

QKTableView* LineupEditor::listView() const { return state_ ? state_->list.view() : nullptr; }

}  // namespace nf::kit

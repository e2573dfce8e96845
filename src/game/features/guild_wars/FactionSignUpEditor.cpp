/*
 * Edits a working copy of the war's battle lines, edit_, and hands it over in one save. dataReady
 * fills the copy from the line store, the handlers change it, and refreshUI redraws the screen
 * from it. A drag runs from touchBegan through touchMoved to touchEnded: a clone of the card
 * follows the finger, the nearest gap marker becomes insertIndex_, and the release applies the
 * move to edit_. Cards are known by number, slots from 1 and list cards above kListCardBase, so
 * one set of touch handlers serves both.
 */
#include "game/features/guild_wars/FactionSignUpEditor.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "messages/guild_wars.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FactionSignUpEditor> factionSignUpEditorRegistration{std::string(kEditorPath)};
const ScreenRegistration<CrossFightSignUpEditor> crossFightSignUpEditorRegistration{std::string(kCrossEditorPath)};

constexpr double kEveryFrameMs = 0.001;
constexpr float kSlant = -10;
constexpr int kCursorZ = 1000, kFlightZ = 100;
constexpr engine::Vec2 kFlightTarget{312, 0};
constexpr float kEditorScrollSlack = 0.5f;
constexpr std::array<const char*, kLineCount> kTitles{"ui_new/faction/fight/img_zhenlie1_1.png",
                                                      "ui_new/faction/fight/img_zhenlie2_1.png",
                                                      "ui_new/faction/fight/img_zhenlie3_1.png"};

}  // namespace

FactionSignUpEditor::FactionSignUpEditor(War war) : BaseLayer(std::string(kLayout)), war_(war) {
    setClassName(std::string(screensOf(war).editorClass));
    setLayerName(std::string(screensOf(war).editorPath));
}

void FactionSignUpEditor::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("img_di22.panel_table"), *find("img_di22.panel_zhenlie1"),
                         [this](QKWidget& row, int index) { fillRow(row, index); });
    // The markers stay in the tree while hidden, because markerAt still measures their positions
    // during a drag.
    for (int marker = 1; marker <= kGapMarkers; ++marker) find("img_fenge" + std::to_string(marker))->setVisible(false);
    if (auto* view = rows_.view()) {
        kit::bindScrollFun(*view);
        view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { showScrollHints(); });
    }
}

void FactionSignUpEditor::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_pageleft", [this] { onPageLeftClickHandle(); });
    onClick("btn_pageright", [this] { onPageRightClickHandle(); });
    onClick("img_di.btn_ok", [this] { onOKClickHandle(); });
    for (int slot = 1; slot <= kLineCapacity; ++slot) {
        auto* panel = find("img_di.panel_zhenlie" + std::to_string(slot));
        onClick(*inside(*panel, "btn_xuanze"), [this, slot] { onDeleteClickHandle(slot); });
        auto* card = inside(*panel, "img_jingying1");
        card->setTouchEnabled(true);
        // A slot's card keeps this number, unlike a list card, which fillRow numbers again on each
        // fill.
        cardNumbers_[card] = slot;
        bindCard(*card);
    }
    listen(screensOf(war_).memberUpdate, [this] {
        // One event answers both a load and a save. With firstShow_ set it fills the editor; once
        // the confirm has cleared the flag, the update is taken as the save's success.
        if (firstShow_) return dataReady();
        the<AlertManager>().closeLayer(*this);
        toastMessage(data::text("FactionFightManager_edit_success"));
    });
    // A refused save saved nothing: the editor goes on editing, and the next member info loads it again rather than
    // closing it with the success toast. The refusal is only observed, so its text still shows.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(screensOf(war_).saveCode, scope(), [this](std::uint16_t, int) {
            firstShow_ = true;
            return false;
        });
}

void FactionSignUpEditor::removeEvents() {
    // A drag can still be under way when the screen goes, so its timer and its clone are cleared
    // here as well as in touchEnded.
    stopWatch();
    removeCursor();
    BaseLayer::removeEvents();
}

void FactionSignUpEditor::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// The copy stays empty until the member update arrives and dataReady fills it.
void FactionSignUpEditor::updateMemberInfo() {
    edit_ = {};
    leaderData_ = {};
    sideOf(war_).requestLines();
}

void FactionSignUpEditor::dataReady() {
    for (int line = 1; line <= kLineCount; ++line) {
        const auto elite = sideOf(war_).lines().getLeaderDataByIndex(line);
        leaderData_[std::size_t(line - 1)] = elite ? *elite : std::nullopt;
        const auto* members = sideOf(war_).lines().getMemberDataByIndex(line);
        // A line for which the store has no members becomes an empty one, which also replaces
        // whatever an earlier load left there.
        edit_.line(line) = members ? *members : std::vector<LineMember>{};
    }
    edit_.unsignedMembers = sideOf(war_).lines().getUnSignupMemberData();
    rows_.setCount(int(edit_.unsignedMembers.size()));
    refreshLeft();
    showScrollHints();
}

void FactionSignUpEditor::refreshUI() {
    // Sorting comes first because a list card's number is its index in unsignedMembers: rows drawn
    // before the sort would stand for other members.
    edit_.sortUnsigned();
    refreshLeft();
    refreshUp();
    rows_.setCount(int(edit_.unsignedMembers.size()));
    rows_.scrollToIndex(0);
    showScrollHints();
}

void FactionSignUpEditor::refreshLeft() {
    const auto& shown = edit_.line(curLine_);
    for (int slot = 1; slot <= kLineCapacity; ++slot) {
        auto* panel = find("img_di.panel_zhenlie" + std::to_string(slot));
        auto* card = inside(*panel, "img_jingying1");
        inside(*panel, "img_jingying1di")->setVisible(true);
        card->setVisible(false);
        // An empty slot has nothing to take out.
        inside(*panel, "btn_xuanze")->setVisible(slot <= int(shown.size()));
        // With 3 members in the line, slots 4 and up stop here, showing the empty plate without
        // card or remove button.
        if (slot > int(shown.size())) continue;
        const auto& member = shown[std::size_t(slot - 1)];
        card->setVisible(true);
        auto* head = inside(*card, "img_touxiang");
        if (!showMemberHead(head, member)) setPicture(head, "");
        setText(inside(*card, "txt_name"), member.playerName);
        setText(inside(*card, "txt_num"), std::to_string(member.power));
    }
}

void FactionSignUpEditor::refreshUp() { setPicture(find("img_di.img_di2"), kTitles[std::size_t(curLine_ - 1)]); }

void FactionSignUpEditor::fillRow(QKWidget& row, int index) {
    row.setOpacity(255);
    auto* card = inside(row, "img_jingying1");
    // The number is written before the range check: a row past the last member then carries a
    // number beyond the list's size, which touchMoved turns down. Index 0 gets kListCardBase + 1.
    cardNumbers_[card] = kListCardBase + index + 1;
    if (index >= int(edit_.unsignedMembers.size())) return;
    const auto& member = edit_.unsignedMembers[std::size_t(index)];
    auto* head = inside(*card, "img_touxiang");
    const std::string icon = professionIcon(member.profession);
    setPicture(head, icon);
    kit::addFrameImg(*head, member.headPicFrame);
    setText(inside(*card, "txt_name"), member.playerName);
    setText(inside(*card, "txt_num"), std::to_string(member.power));
    card->setTouchEnabled(true);
    bindCard(*card);
}

void FactionSignUpEditor::onPageLeftClickHandle() {
    curLine_ = curLine_ == 1 ? kLineCount : curLine_ - 1;
    refreshUI();
}

void FactionSignUpEditor::onPageRightClickHandle() {
    curLine_ = curLine_ == kLineCount ? 1 : curLine_ + 1;
    refreshUI();
}

void FactionSignUpEditor::onOKClickHandle() {
    // Cleared before the request goes out, so that the member update that follows counts as the
    // answer to this save.
    firstShow_ = false;
    sideOf(war_).saveLines(edit_.ids());
}

void FactionSignUpEditor::onDeleteClickHandle(int slot) {
    const auto& shown = edit_.line(curLine_);
    if (slot > int(shown.size())) return;
    // The member is noted by id and line, not by slot: the player can page on or move cards during
    // the 0.3 seconds of flight, and the slot may then show someone else.
    const std::int64_t playerId = shown[std::size_t(slot - 1)].playerId;
    const int line = curLine_;
    auto* left = find("img_di");
    auto* panel = find("img_di.panel_zhenlie" + std::to_string(slot));
    auto* card = inside(*panel, "img_jingying1");
    auto flying = card->clone();
    // The clone becomes a child of img_di while the card sits deeper in the tree, so the position
    // goes through world coordinates.
    flying->setPosition(left->convertToNodeSpace(card->convertToWorldSpaceAR({0, 0})));
    left->addChild(flying, kFlightZ);
    card->setVisible(false);
    // The callback runs after the flight, when the screen or the card may be gone. It therefore
    // holds weak references and tests the screen's before touching any member.
    std::weak_ptr<engine::Node> alive = shared();
    std::weak_ptr<QKWidget> flyer = flying;
    std::weak_ptr<engine::Node> cardRef = card->shared();
    flying->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kFlightSeconds, kFlightTarget)),
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this, alive, flyer, cardRef, line, playerId] {
            if (alive.expired()) return;
            if (auto f = flyer.lock()) f->removeFromParent();
            // Shown again before refreshUI, which then decides from the changed line whether this
            // slot is still filled.
            if (auto c = cardRef.lock()) c->setVisible(true);
            edit_.takeOutMember(line, playerId);
            refreshUI();
        }))));
}

// --- drag and drop --------------------------------------------------------------------------------------------------

void FactionSignUpEditor::bindCard(QKWidget& card) {
    card.addZQListener(QKWIDGET_TOUCHBEGAN, [this](QKWidget& w) { touchBegan(w); });
    card.addZQListener(QKWIDGET_TOUCHMOVED, [this](QKWidget& w) { touchMoved(w); });
    card.addZQListener(QKWIDGET_TOUCHENDED, [this](QKWidget& w) { touchEnded(w); });
    // A cancelled touch ends like a released one: the clone, the timer and the list's touch switch
    // need the same clearing up, and a drag already begun is applied.
    card.addZQListener(QKWIDGET_TOUCHCANCELLED, [this](QKWidget& w) { touchEnded(w); });
}

// Records which card owns the gesture; touchMoved and touchEnded ignore calls for other cards. A
// timer left from an earlier touch is dropped before the new one starts.
void FactionSignUpEditor::touchBegan(QKWidget& card) {
    touch_ = {&card, false, card.getTouchStartPos()};
    stopWatch();
    longTouchTimerId_ = addTimer(kEveryFrameMs, Timers::kForever, nullptr, [this](double) { watch(); });
}

// Waits until the finger is at least 60 away across and 100 along, then decides once and stops its
// own timer. d is the start minus the present position: d = (70, 120) gives -50, not above -10,
// and the list keeps its touches; d = (70, -120) gives 190 and switches them off until touchEnded.
void FactionSignUpEditor::watch() {
    if (!touch_.card || !touch_.moved) return;
    const auto d = touch_.card->getTouchStartPos() - touch_.card->getTouchMovePos();
    if (std::fabs(d.x) < kDragAcross || std::fabs(d.y) < kDragAlong) return;
    stopWatch();
    listTakesTouches(!(d.x - d.y > kSlant));
}

void FactionSignUpEditor::stopWatch() {
    if (longTouchTimerId_) the<Director>().removeTimer(*longTouchTimerId_);
    longTouchTimerId_.reset();
}

void FactionSignUpEditor::listTakesTouches(bool on) {
    if (auto* view = rows_.view()) view->setTouchEnabled(on);
}

void FactionSignUpEditor::touchMoved(QKWidget& card) {
    if (touch_.card != &card) return;
    touch_.moved = true;
    const auto number = cardNumbers_.find(&card);
    if (number == cardNumbers_.end()) return;
    // Without a clone the drag has not begun, and the tests below decide whether this move starts
    // it. Once the clone exists they are skipped, so the finger may go anywhere.
    if (!selectCussor_.lock()) {
        if (number->second > kListCardBase) {
            const auto d = card.getTouchStartPos() - card.getTouchMovePos();
            // Mostly sideways: a drag; other moves are the list's scrolling.
            if (std::fabs(d.x) < kDragAcross || std::fabs(d.y) > kDragAlong) return;
            // Turns down a row without a member: with 5 in the list, number kListCardBase + 6
            // starts no drag.
            if (number->second - kListCardBase > int(edit_.unsignedMembers.size())) return;
            if (auto* view = rows_.view()) view->onInterceptEnded({});
        } else if (number->second > int(edit_.line(curLine_).size())) {
            // An empty slot has nothing to drag. A filled one needs no minimum distance, so its
            // first move lifts the card.
            return;
        }
        createSelectCussor(card, card.getTouchMovePos());
        curIndex_ = number->second;
    }
    moveSelectCussor(card.getTouchMovePos());
}

void FactionSignUpEditor::createSelectCussor(QKWidget& card, engine::Vec2 at) {
    play_press();
    // moveSelectCussor adds the difference from this point. Left at the touch start, it would make
    // the clone jump by the distance the finger had already gone.
    touch_.last = at;
    auto image = card.clone();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(convertToNodeSpace(at));
    image->setVisible(true);
    image->setName("select_cussor");
    addChild(image, kCursorZ);
    // The screen owns the clone as its child; this reference is weak, and an expired one reads as
    // no drag in progress.
    selectCussor_ = image;
}

void FactionSignUpEditor::moveSelectCussor(engine::Vec2 at) {
    auto image = selectCussor_.lock();
    if (!image) return;
    image->setPosition(image->getPosition() + (at - touch_.last));
    touch_.last = at;
    image->setVisible(true);
    const engine::Vec2 world = image->convertToWorldSpaceAR({0, 0});
    // Over the list no gap is marked, and the empty insertIndex_ tells touchEnded to take a member
    // out instead of inserting him.
    if (world.x >= listBoundary()) return showFenge(std::nullopt);
    showFenge(getClosestFenge(world));
}

// Compares the distance to each gap marker in world space; on a tie the lower number stays, as the
// comparison is strict. The line's present size then limits the result.
int FactionSignUpEditor::getClosestFenge(engine::Vec2 world) const {
    int best = 1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int marker = 1; marker <= kGapMarkers; ++marker) {
        const float distance = (markerAt(marker) - world).length();
        if (distance < bestDistance) best = marker, bestDistance = distance;
    }
    return LineEdit::limitMarker(best, int(edit_.line(curLine_).size()));
}

void FactionSignUpEditor::showFenge(std::optional<int> marker) {
    // An empty marker equals no k, so the same loop hides them all.
    for (int k = 1; k <= kGapMarkers; ++k) find("img_fenge" + std::to_string(k))->setVisible(marker == k);
    insertIndex_ = marker;
}

engine::Vec2 FactionSignUpEditor::markerAt(int marker) const {
    return find("img_fenge" + std::to_string(marker))->convertToWorldSpaceAR({0, 0});
}

float FactionSignUpEditor::listBoundary() const {
    auto* right = find("img_di22");
    return right->convertToWorldSpace({0, 0}).x;
}

void FactionSignUpEditor::removeCursor() {
    if (auto image = selectCussor_.lock()) image->removeFromParent();
    selectCussor_.reset();
}

void FactionSignUpEditor::touchEnded(QKWidget& card) {
    if (touch_.card != &card) return;
    // Has to be read before removeCursor drops the clone. Likewise insertIndex_ is used before
    // showFenge empties it at the end.
    const bool dragged = selectCussor_.lock() != nullptr;
    removeCursor();
    stopWatch();
    listTakesTouches(true);
    if (dragged) {
        if (insertIndex_) {
            edit_.drop(curLine_, *insertIndex_, curIndex_);
            refreshUI();
        } else if (curIndex_ >= 1 && curIndex_ <= kLineCapacity) {
            edit_.takeOut(curLine_, curIndex_);
            refreshUI();
        }
    }
    showFenge(std::nullopt);
    touch_ = {};
}

// The vertical offset equals view height minus content height at the top of the list, and 0 at its
// end. With a view of 600 and content of 1000, an offset of -400 hides img_lines and shows
// img_linexia; at 0 it is the other way round. The slack absorbs small float differences.
void FactionSignUpEditor::showScrollHints() {
    auto* view = rows_.view();
    if (!view) return;
    const float y = view->getContentOffset().y;
    const float top = view->getViewSize().height - view->getContentSize().height;
    find("img_lines")->setVisible(std::fabs(y - top) > kEditorScrollSlack);
    find("img_linexia")->setVisible(std::fabs(y) > kEditorScrollSlack);
}

}  // namespace nf::guild_wars

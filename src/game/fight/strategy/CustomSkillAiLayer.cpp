/*
 * Edits a StrategyDraft and redraws from it: a tap, drag or picker result changes the draft first,
 * then refreshBaseOrderInfo or reloadList brings the widgets in line. setData fills the draft and
 * a snapshot of the line-up, which the pickers offer and the warning marks are tested against.
 * Callbacks that can outlive the editor hold a weak scope and do nothing once it has expired.
 * Nothing reaches the server until leave sends the draft.
 */
#include "game/fight/strategy/CustomSkillAiLayer.h"

#include <string>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/fight/strategy/StrategyHeroLook.h"
#include "game/model/CardRole.h"
#include "widgets/PopupFrame.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::fight {

namespace {

ScreenRegistration<CustomSkillAiLayer> customSkillAiLayerRegistration{std::string(CustomSkillAiLayer::kPath)};

using kit::part;

std::string conditionText(int type) { return data::textAt("CustomSkillCondition", type); }

}  // namespace

CustomSkillAiLayer::CustomSkillAiLayer() : BaseLayer(std::string(kLayout)) { setClassName("CustomSkillAiLayer"); }

void CustomSkillAiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("btn_baocun")->setVisible(false);
    // Its one way out: out of sight while a picker or a question stands over the editor.
    markBackButton(*find<QKButton>("btn_fanhui"));
    rows_ = kit::RowList(*find("Panel_bg"), *find("img_cell"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 6});
}

void CustomSkillAiLayer::removeUI() {
    // The list's fill callback captures this and its rows are widgets of the layout, so it is
    // dropped before the base class takes the UI down.
    rows_ = {};
    // The dragged head is a child of the layer itself, not of the loaded layout, so a drag cut
    // short by closing has to remove it here.
    if (auto cursor = drag_.selectCussor.lock()) cursor->removeFromParent();
    BaseLayer::removeUI();
}

void CustomSkillAiLayer::registerEvents() {
    onClick("btn_fanhui", [this] { leave(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("jinengcelue"); });
    auto* box = find<QKCheckBox>("CheckBox_queren");
    // Changes the draft alone; the switch goes to the server with the rest of the strategy in
    // leave.
    onClick(*box, [this, box] { skillData_.setUse(box->getSelectedState()); });
    // The cast-order slots get no onClick: their taps are told apart from drags in dragEnded.
    for (int slot = 1; slot <= StrategyDraft::kBaseSlots; ++slot) bindDrag(slot);
}

// Needs initUI to have built rows_. The draft and the line-up are filled before the list is
// counted and drawn, because fillRow reads both. The ids are kept twice: roleList_ holds the order
// for the pickers, roleIdTable_ answers whether a hero is in the line-up. With no lineUpHeroes
// hook the line-up is empty, so each hero the strategy names gets a warning mark.
void CustomSkillAiLayer::setData(int strategyType, const CustomSkillInfo* stored) {
    skillData_ = StrategyDraft(strategyType, stored);
    roleList_ = {};
    roleIdTable_.clear();
    const auto& manager = the<CustomSkillAiManage>();
    for (int id : manager.lineUpHeroes ? manager.lineUpHeroes(strategyType) : std::vector<int>{}) {
        roleList_.pushBack(id);
        roleIdTable_.insert(id);
    }
    rows_.setCount(skillData_.cellMax());
    rows_.scrollToIndex(0);
    refreshBaseOrderInfo();
}

QKWidget* CustomSkillAiLayer::baseSlot(int slot) const {
    return find("Panel_RoleHead.img_head" + std::to_string(slot));
}

// Cast order.

void CustomSkillAiLayer::refreshBaseOrderInfo() {
    // Found once before the loop so that at most one empty slot shows img_jia, the one where the
    // next pick lands.
    const auto firstEmpty = skillData_.firstEmptyBase();
    for (int slot = 1; slot <= StrategyDraft::kBaseSlots; ++slot) {
        QKWidget& cell = *baseSlot(slot);
        const int id = skillData_.baseAt(slot);
        showStrategyHero(*part(cell, "panel_info"), strategyHeroLook(id));
        // Warns about a hero who is in the strategy but not in the line-up; id 0 is an empty slot
        // and gets no warning.
        part(cell, "img_gantan")->setVisible(id != 0 && !roleIdTable_.count(id));
        part(cell, "img_jia")->setVisible(id == 0 && firstEmpty == slot);
        // The green marks belong to the gaps between slots, so the last slot has none to look up.
        if (slot < StrategyDraft::kBaseSlots)
            find("Panel_RoleHead.img_Green" + std::to_string(slot) + ".img_hbg")->setVisible(id != 0);
    }
    find<QKCheckBox>("CheckBox_queren")->setSelectedState(skillData_.isUse());
    refreshTipsState();
}

void CustomSkillAiLayer::tapBase(int slot) {
    if (skillData_.baseAt(slot) != 0) {
        skillData_.clearBase(slot);
        refreshBaseOrderInfo();
        return;
    }
    // The picker stays open: each pick fills the next empty slot, whichever one was tapped. The pickers report to
    // this editor only while it is open: one left open after it (the chooser has no backdrop) changes nothing.
    the<CustomSkillAiManage>().openRoleSelectLayer(roleList_, 1,
                                                   [this, alive = scope().weak()](const model::CardRole& hero) {
                                                       if (alive.expired()) return;
                                                       // On false the draft has not taken the hero, so the
                                                       // player gets a toast and there is nothing to
                                                       // redraw.
                                                       if (!skillData_.addToBase(hero.id)) {
                                                           toastMessage(data::text("CustomSkillBaseNoPos"));
                                                           return;
                                                       }
                                                       refreshBaseOrderInfo();
                                                   });
}

// Sends the four touch events of one slot into the shared drag_ state. A cancelled touch removes
// the carried image and resets the state without counting as a tap or a swap.
void CustomSkillAiLayer::bindDrag(int slot) {
    QKWidget& cell = *baseSlot(slot);
    cell.setTouchEnabled(true);
    const auto alive = scope().weak();
    cell.addZQListener(QKWIDGET_TOUCHBEGAN, [this, alive, slot](QKWidget&) {
        if (!alive.expired()) dragBegan(slot);
    });
    cell.addZQListener(QKWIDGET_TOUCHMOVED, [this, alive, slot](QKWidget& w) {
        if (!alive.expired()) dragMoved(slot, w);
    });
    cell.addZQListener(QKWIDGET_TOUCHENDED, [this, alive, slot](QKWidget& w) {
        if (!alive.expired()) dragEnded(slot, w);
    });
    cell.addZQListener(QKWIDGET_TOUCHCANCELLED, [this, alive](QKWidget&) {
        if (alive.expired()) return;
        if (auto cursor = drag_.selectCussor.lock()) cursor->removeFromParent();
        drag_ = {};
    });
}

// Starts each touch from a clean state that is not yet a drag; dragMoved decides whether it
// becomes one.
void CustomSkillAiLayer::dragBegan(int slot) {
    drag_ = {};
    drag_.from = slot;
}

void CustomSkillAiLayer::dragMoved(int slot, QKWidget& widget) {
    // Ignores a slot that did not start the current touch. Between touches from is 0, which
    // matches no slot, since they count from 1.
    if (drag_.from != slot) return;
    const Vec2 at = widget.getTouchMovePos();
    if (!drag_.isDrag) {
        // Only a hero the player owns can be carried; the first move makes the touch a drag.
        const auto hero = ownedHero(skillData_.baseAt(slot));
        // Leaves isDrag false, so a finger that slips a little on an empty slot can still end as a
        // tap.
        if (!hero) return;
        play_press();
        auto image = QKImage::create(hero->getHeadPath());
        // The negative x scale mirrors the head image; its size stays the same on both axes.
        image->setScaleX(-kDragScale);
        image->setScaleY(kDragScale);
        image->setPosition(convertToNodeSpace(at));
        addChild(image, kDragZOrder);
        // The layer owns the image through addChild. The weak pointer lets the later steps find
        // out whether it still exists.
        drag_.selectCussor = image;
        drag_.isDrag = true;
        drag_.last = at;
    }
    // Moves the image by the finger's step since the last event. On the event that creates it,
    // last equals at, so the step is zero and the image stays where it was placed.
    if (auto cursor = drag_.selectCussor.lock()) cursor->setPosition(cursor->getPosition() + (at - drag_.last));
    drag_.last = at;
    drag_.curIndex = slotAt(at);
}

void CustomSkillAiLayer::dragEnded(int slot, QKWidget& widget) {
    if (drag_.from != slot) return;
    if (auto cursor = drag_.selectCussor.lock()) cursor->removeFromParent();
    // The state is copied and reset before anything acts on it, so tapBase and the redraw run with
    // no touch in progress.
    const Drag done = drag_;
    drag_ = {};
    if (!done.isDrag) {
        // A touch released outside its slot without having become a drag does nothing.
        if (widget.hitTestExact(widget.getTouchEndPos())) tapBase(slot);
        return;
    }
    // The target comes from the release point. For example, a drag from slot 2 released over slot
    // 5 calls swapBase(2, 5); released over no slot it gives 0 and the order stays unchanged.
    const int target = slotAt(widget.getTouchEndPos());
    if (target == 0) return;
    skillData_.swapBase(slot, target);
    play_buzhenyidong();
    refreshBaseOrderInfo();
}

int CustomSkillAiLayer::slotAt(Vec2 world) const {
    for (int slot = 1; slot <= StrategyDraft::kBaseSlots; ++slot)
        if (baseSlot(slot)->hitTestExact(world)) return slot;
    return 0;
}

// Conditional slots.

void CustomSkillAiLayer::reloadList() {
    // Refills the rows in view, which also binds their handlers again, then updates the overall
    // warning, since an edit may add or remove a hero outside the line-up.
    rows_.refresh();
    refreshTipsState();
}

// Draws one conditional slot from the draft. List indices start at 0 and slots at 1, and a slot
// without a record is drawn as no hero, no condition, an unchecked box and the start percent. The
// handlers capture the slot number and not s, so they read the draft as it stands at the tap.
void CustomSkillAiLayer::fillRow(QKWidget& row, int index) {
    const int slot = index + 1;
    const SpecialOrderInfo* s = skillData_.specialAt(slot);
    const int id = s ? s->roleId : 0;
    const int type = s ? s->specialOrderType : 0;
    showStrategyHero(*part(row, "panel_info"), strategyHeroLook(id));
    part(row, "img_gantan")->setVisible(id != 0 && !roleIdTable_.count(id));
    part<QKCheckBox>(row, "CheckBox_No")->setSelectedState(s && s->isCheckBox.value_or(false));
    auto* condition = part<QKLabel>(row, "txt_tiaojian");
    auto* reminder = part<QKLabel>(row, "txt_tiaojian_red");
    // A hero without a condition gets the red reminder, because compact drops such a slot when the
    // strategy is saved. With neither hero nor condition the neutral text stands there instead.
    const bool remind = type == 0 && id != 0;
    reminder->setVisible(remind);
    condition->setVisible(!remind);
    if (remind)
        reminder->setText(data::text("CustomSkillConditionRed"));
    else
        condition->setText(type != 0 ? conditionText(type) : data::text("CustomSkillConditionNone"));
    auto* percent = part(row, "btn_number");
    // Conditions 1 and 3 show the percent button; with condition 2, or none, it is hidden.
    percent->setVisible(type == 1 || type == 3);
    part<QKLabel>(row, "txt_number")->setText(std::to_string(s ? s->percentNum : StrategyDraft::kStartPercent) + "%");

    onClick(*part(row, "img_Rolehead"), [this, slot] { tapRowHero(slot); });
    onClick(*part(row, "btn_bg"), [this, slot] { chooseCondition(slot); });
    onClick(*percent, [this, slot] { choosePercent(slot); });
    auto* box = part<QKCheckBox>(row, "CheckBox_No");
    onClick(*box, [this, slot, box] {
        skillData_.setCheckBox(slot, box->getSelectedState());
        reloadList();
    });
}

void CustomSkillAiLayer::tapRowHero(int slot) {
    // A tap on a filled slot takes the hero out by setting id 0 and opens no picker, so replacing
    // a hero takes two taps.
    const SpecialOrderInfo* s = skillData_.specialAt(slot);
    if (s && s->roleId != 0) {
        skillData_.setSpecialHero(slot, 0);
        reloadList();
        return;
    }
    the<CustomSkillAiManage>().openRoleSelectLayer(roleList_, 2,
                                                   [this, alive = scope().weak(), slot](const model::CardRole& hero) {
                                                       if (alive.expired()) return;
                                                       skillData_.setSpecialHero(slot, hero.id);
                                                       reloadList();
                                                   });
}

void CustomSkillAiLayer::chooseCondition(int slot) {
    the<CustomSkillAiManage>().openCustomSkillConditionLayer([this, alive = scope().weak(), slot](int type) {
        if (alive.expired()) return;
        skillData_.setCondition(slot, type);
        reloadList();
    });
}

void CustomSkillAiLayer::choosePercent(int slot) {
    const SpecialOrderInfo* s = skillData_.specialAt(slot);
    // The condition's text is the chooser's title. A slot that has no condition yet borrows the
    // text of type 1.
    const int type = s && s->specialOrderType != 0 ? s->specialOrderType : 1;
    const int start = s ? s->percentNum : StrategyDraft::kStartPercent;
    the<CustomSkillAiManage>().openBloodChoseLayer(conditionText(type), start,
                                                   [this, alive = scope().weak(), slot](int percent) {
                                                       if (alive.expired()) return;
                                                       skillData_.setPercent(slot, percent);
                                                       reloadList();
                                                   });
}

// Tests the whole draft, cast order and conditional slots alike, against the line-up read in
// setData, so both kinds of redraw call it.
void CustomSkillAiLayer::refreshTipsState() {
    find("img_gantan_tips")->setVisible(skillData_.namesMissingHero(roleIdTable_));
}

// Leaving: the strategy is sent every time; an enabled one that casts nothing asks first.

void CustomSkillAiLayer::leave() {
    // Sent before the question is asked: the answer decides only whether the editor closes, not
    // whether the strategy is saved.
    the<CustomSkillAiManage>().sendDataToServer(skillData_.info());
    if (!skillData_.checkNeedShowTips()) {
        the<AlertManager>().closeLayer(*this);
        return;
    }
    // The question is a layer of its own and may be answered after the editor is gone, so its
    // callback checks the scope first.
    const auto alive = scope().weak();
    the<connection::CommonManager>().showOperateSureLayer(
        [this, alive](const std::any&) {
            if (!alive.expired()) the<AlertManager>().closeLayer(*this);
        },
        nullptr, {.title = data::text("common_tips"), .msg = data::text("CustomSkillOperateSure")});
}

}  // namespace nf::fight

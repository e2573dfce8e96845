/*
 * Lets the player fill the wheel's slots from two pools of rewards, working directly on the
 * selection map that LangHuanManager holds. onShow draws everything from that map and counts the
 * filled slots of each kind. After that a tap changes one record, one pool cell, one slot and one
 * counter, without a full redraw, so these four have to be kept in step. The confirm button sends
 * the map as it stands.
 */
#include "game/features/prayer_wheel/LangHuanChooseLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "widgets/QKLabel.h"

namespace nf::prayer_wheel {
namespace {

const ScreenRegistration<LangHuanChooseLayer> langHuanChooseLayerRegistration{std::string(LangHuanChooseLayer::kPath)};

using M = LangHuanManager;

std::string slotName(int slot) { return "img_di2.panel_daoju" + std::to_string(slot); }

// Every kind other than PoolType_Treasures is handled as fine, and so shares the fine slots and
// their counter.
bool isTop(int kind) { return kind == M::PoolType_Treasures; }

/// The first slot of a kind's range (1-3 top, 4-8 fine) without a reward; 0 when all are taken.
int freeSlot(std::map<int, Selection>& selection, int kind) {
    const int first = isTop(kind) ? 1 : M::MaxTreasuresNum + 1;
    const int last = isTop(kind) ? M::MaxTreasuresNum : M::zhuanPanNum;
    for (int slot = first; slot <= last; ++slot) {
        // The lookup creates the record of a slot not seen before, so its index is written at
        // once. With slots 4 and 5 taken, a fine reward gets 6.
        auto& record = selection[slot];
        record.index = slot;
        if (!record.id) return slot;
    }
    return 0;
}

}  // namespace

LangHuanChooseLayer::LangHuanChooseLayer() : BaseLayer(std::string(kLayout)) { setClassName("LangHuanChooseLayer"); }

void LangHuanChooseLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    pools_ = PoolGrids(*this);
}

void LangHuanChooseLayer::registerEvents() {
    onClick("btn_qd", [this] { onTrueBtnClick(); });
    for (int slot = 1; slot <= M::zhuanPanNum; ++slot)
        onClick(slotName(slot) + ".btn_roleicon", [this, slot] { onGoodsOffClick(slot); });
}

void LangHuanChooseLayer::onShow() {
    BaseLayer::onShow();
    drawPool(M::PoolType_Treasures);
    drawPool(M::PoolType_Boutique);
    drawWheel();
}

void LangHuanChooseLayer::drawPool(int kind) {
    pools_.draw(kind, [this, kind](QKWidget& cell, const PoolReward& reward) {
        const int id = reward.record.id.value_or(0);
        if (auto* frame = kit::part<QKWidget>(cell, "bg_icon"))
            onClick(*frame, [this, id, kind] { onGoodsBtnClick(id, kind); });
        // markCell finds the cell through pools_ rather than using `cell`, so it depends on cellOf
        // knowing the cell while draw is still running.
        markCell(kind, id, wheel().isGoodsInSelect(id));
    });
}

void LangHuanChooseLayer::markCell(int kind, int rewardId, bool picked) {
    QKWidget* cell = pools_.cellOf(kind, rewardId);
    if (!cell) return;
    if (auto* mark = kit::part<QKWidget>(*cell, "img_xuanzhong")) mark->setVisible(picked);
    if (auto* frame = kit::part<QKWidget>(*cell, "bg_icon")) frame->setTouchEnabled(!picked);
}

void LangHuanChooseLayer::drawWheel() {
    // drawSlot adds to these counters, so they must start from zero or each onShow would count the
    // same slots again.
    curSelectTreasuresNum_ = curSelectBoutiqueNum_ = 0;
    for (int slot = 1; slot <= M::zhuanPanNum; ++slot) drawSlot(slot);
    setSelectStr();
}

void LangHuanChooseLayer::drawSlot(int slot) {
    auto& record = wheel().getSelectInfo()[slot];
    record.index = slot;
    const PoolReward* reward = slotReward(record);
    QKWidget* cell = find(slotName(slot));
    drawReward(*cell, "btn_roleicon", "txt_number", reward);
    kit::part(*cell, "btn_empty")->setVisible(!reward);
    // Only slots with a reward to show are counted. A record that has an id but for which
    // slotReward gives null looks empty here, while freeSlot still treats it as taken.
    if (reward) ++(isTop(record.kind.value_or(0)) ? curSelectTreasuresNum_ : curSelectBoutiqueNum_);
}

void LangHuanChooseLayer::setSelectStr() {
    find<QKLabel>("txt_jiangli.txt_num")
        ->setText(std::to_string(curSelectTreasuresNum_) + "/" + std::to_string(M::MaxTreasuresNum));
    find<QKLabel>("txt_jp.txt_num")
        ->setText(std::to_string(curSelectBoutiqueNum_) + "/" + std::to_string(M::MaxBoutiqueNum));
}

void LangHuanChooseLayer::onGoodsBtnClick(int rewardId, int kind) {
    auto& selection = wheel().getSelectInfo();
    int& count = isTop(kind) ? curSelectTreasuresNum_ : curSelectBoutiqueNum_;
    const int most = isTop(kind) ? M::MaxTreasuresNum : M::MaxBoutiqueNum;
    const int slot = freeSlot(selection, kind);
    // Both tests are needed because the counter follows the rewards shown and freeSlot follows the
    // ids. If one of three top records has no reward to show, the count is 2 but no slot is free.
    if (count >= most || slot == 0) return void(toastMessage(data::text("activity_langhuan_tip1")));
    ++count;
    selection[slot].id = rewardId;
    selection[slot].kind = kind;
    curSelectIndex_ = slot;
    markCell(kind, rewardId, true);
    QKWidget* cell = find(slotName(slot));
    drawReward(*cell, "btn_roleicon", "txt_number", slotReward(selection[slot]));
    kit::part(*cell, "btn_empty")->setVisible(false);
    setSelectStr();
}

void LangHuanChooseLayer::onGoodsOffClick(int slot) {
    auto& selection = wheel().getSelectInfo();
    const auto it = selection.find(slot);
    // A tap on a slot without a record or without an id changes nothing.
    if (it == selection.end() || !it->second.id) return;
    const int kind = it->second.kind.value_or(0);
    // The pool cell is released before the record is cleared, because its id and kind are needed
    // to find it.
    markCell(isTop(kind) ? M::PoolType_Treasures : M::PoolType_Boutique, *it->second.id, false);
    int& count = isTop(kind) ? curSelectTreasuresNum_ : curSelectBoutiqueNum_;
    if (count > 0) --count;
    it->second.id.reset();
    it->second.kind.reset();
    curSelectIndex_ = slot;
    QKWidget* cell = find(slotName(slot));
    drawReward(*cell, "btn_roleicon", "txt_number", nullptr);
    kit::part(*cell, "btn_empty")->setVisible(true);
    setSelectStr();
}

void LangHuanChooseLayer::onTrueBtnClick() {
    // Sent without checking that the slots are full, and the layer closes without waiting for the
    // reply.
    wheel().requestSeletPool(wheel().getSelectInfo());
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::prayer_wheel

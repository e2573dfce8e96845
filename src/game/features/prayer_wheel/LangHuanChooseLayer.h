#pragma once
// The choice of the prayer wheel's rewards: a tap on a pool's reward puts it on the first free slot of its kind
// (three top slots, five fine ones), a tap on a filled slot takes it off. It edits the manager's selection itself,
// and its confirm, the only way out, sends the selection and closes.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/prayer_wheel/PrayerWheelCells.h"

namespace nf::prayer_wheel {

class LangHuanChooseLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.LangHuanChooseLayer";
    static constexpr std::string_view kLayout = "prayer_wheel/LangHuanChoose";

    LangHuanChooseLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Puts a pool's reward on the first free slot of its kind; the toast when its slots are all taken.
    void onGoodsBtnClick(int rewardId, int kind);
    /// Takes a slot's reward off the wheel.
    void onGoodsOffClick(int slot);
    void onTrueBtnClick();
    int curSelectTreasuresNum() const { return curSelectTreasuresNum_; }
    int curSelectBoutiqueNum() const { return curSelectBoutiqueNum_; }
    int curSelectIndex() const { return curSelectIndex_; }
    const PoolGrids& pools() const { return pools_; }

private:
    void drawPool(int kind);
    void drawWheel();
    void drawSlot(int slot);
    void setSelectStr();
    /// A pool cell picked or put back: its mark, and its frame answering taps only while it is not on the wheel.
    void markCell(int kind, int rewardId, bool picked);

    PoolGrids pools_;
    int curSelectTreasuresNum_ = 0, curSelectBoutiqueNum_ = 0, curSelectIndex_ = 0;
};

}  // namespace nf::prayer_wheel

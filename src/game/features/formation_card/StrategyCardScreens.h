#pragma once
// The formation-card screens: the card list with a card's details (ZhenFaMainLayer), one card's intensify, star-up
// and deduce panel (ZhenFaPanelLayer), the cards a line-up type may wear (EquipZhenFaLayer) and the exchange of a
// card for another of its quality (ZhenfaZhihuanLayer). Each shows the card manager's state and sends its requests.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/formation_card/StrategyCardManager.h"

namespace nf::formation_card {

/// A card's picture in its quality frame, name, level and stars, on the widgets of a card view.
void drawCard(QKWidget& view, const CardStrategy& card);
/// "强化 12 · 3星": a card's level and star.
std::string cardLevelText(const CardStrategy& card);

class ZhenFaMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.strategyCard.ZhenFaMainLayer";
    static constexpr std::string_view kLayout = "formation_card/ZhenFaMainLayer";

    explicit ZhenFaMainLayer(std::int64_t instanceId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void select(std::int64_t instanceId);
    std::int64_t selected() const { return selected_; }

private:
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    std::int64_t selected_ = 0;
    QKArray<CardPtr> cards_;
    kit::RowList list_;
};

class ZhenFaPanelLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.strategyCard.ZhenFaPanelLayer";
    static constexpr std::string_view kLayout = "formation_card/ZhenFaPanelLayer";

    ZhenFaPanelLayer();
    void loadData(std::int64_t instanceId, QKArray<CardPtr> cards, int operation);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    int operation() const { return operation_; }
    void setOperation(int operation);
    /// The operation button: the request of the chosen operation, or a toast saying why not.
    void onOperate();

private:
    void refreshUI();
    CardPtr card() const;
    /// The slot whose deduce level is lowest (the first of equals).
    int deduceSlot(const CardStrategy& card) const;

    std::int64_t instanceId_ = 0;
    QKArray<CardPtr> cards_;
    int operation_ = StrategyCardManager::handleIntensify;
};

class EquipZhenFaLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.strategyCard.EquipZhenFaLayer";
    static constexpr std::string_view kLayout = "formation_card/EquipZhenFaLayer";

    explicit EquipZhenFaLayer(int strategyType = 1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    int strategyType() const { return strategyType_; }
    /// Dresses the card of that place in the list, or takes it off when it is the one worn.
    void onDressClick(int index);
    const QKArray<CardPtr>& cards() const { return cards_; }

private:
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    int strategyType_ = 1;
    QKArray<CardPtr> cards_;
    kit::RowList list_;
};

class ZhenfaZhihuanLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.strategyCard.ZhenfaZhihuanLayer";
    static constexpr std::string_view kLayout = "formation_card/ZhenfaZhihuanLayer";
    /// What an exchange costs in ingots, by the card's quality step.
    static constexpr int kPricePerQuality = 100;

    ZhenfaZhihuanLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void setSelectId(std::int64_t instanceId);
    void chooseTarget(int itemId);
    int price() const;

private:
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    std::int64_t selected_ = 0;
    int target_ = 0;
    std::vector<int> targets_;
    kit::RowList list_;
};

}  // namespace nf::formation_card

#pragma once
// Formation cards: every card the player owns, in arrival order, and which card each line-up type wears. The
// server owns both: the card screens ask for changes under the loading veil, and the cards change on its replies,
// which the screens, the bag and the line-ups hear by events.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/FormationTables.h"
#include "game/model/CardStrategy.h"

namespace s2c {
struct BATTLE_ARRAY_REPONSE;
struct BATTLE_ARRAY_DATA_REPONSE;
struct SINGLE_BATTLE_ARRAY_REPONSE;
struct SINGLE_BATTLE_ARRAY_DATA_REPONSE;
struct SALE_BATTLE_ARRAY_REPONSE;
struct BATTLE_ARRAY_EXCHANGE_REPONSE;
struct BattleArrayInfo;
}  // namespace s2c

namespace nf::model {
class GameItem;
}

namespace nf::formation_card {

// The card itself is the hero model's, and its deduce tables are static data.
using data::DeduceConditionData;
using data::DeduceConditionRow;
using data::DeduceConsumesData;
using data::DeduceConsumesRow;
using data::DeduceExpData;
using data::DeduceExpRow;
using model::CardExtra;
using model::CardStrategy;
using model::ResearchInfo;

using CardPtr = std::shared_ptr<CardStrategy>;

/// An exchange's rewards.
struct ExchangeReward {
    int type = 0;
    int number = 0;
    int itemId = 0;
};

/// An entry of the bag's formation page: a loose card, or a piece.
struct BagCardEntry {
    CardPtr card;
    std::shared_ptr<model::GameItem> piece;
    bool isStrategyPiece = false;
};

class StrategyCardManager final : public Manager {
public:
    /// {card-update operation, card item id}.
    static constexpr Event<int, int> UpdateStrategyCardMessage{"StrategyCardManager.UpdateStrategyCardMessage"};
    /// {dressing operation}.
    static constexpr Event<int> UpdateStrategyMessage{"StrategyCardManager.UpdateStrategyMessage"};
    static constexpr Event<> SaleStrategyMessage{"StrategyCardManager.SaleStrategyMessage"};
    static constexpr Event<int, std::vector<ExchangeReward>> BATTLE_ARRAY_EXCHANGE_REPONSE{
        "StrategyCardManager.BATTLE_ARRAY_EXCHANGE_REPONSE"};

    static constexpr int handleIntensify = 1, handleStarUp = 2, handleChangePos = 3, handleAdd = 4, handDeduce = 5,
                         handleExchange = 6, handleShenyan = 7;
    static constexpr int handleDress = 1, handleUnDress = 2, handleDressChange = 3;
    static constexpr int sortByIntensify = 1, sortByStarLevel = 2;
    static constexpr int extAttributeMax = CardStrategy::extAttributeMax;
    static constexpr int kMaxStarLevel = CardStrategy::kMaxStarLevel;
    static constexpr int kMaxIntensifyLevel = 120;
    static constexpr int kOpenFunction = 2213, kDefaultOpenLevel = 57;

    StrategyCardManager();
    /// Logout and every login: no card, no dressing.
    void restart() override;

    // --- requests (each under the loading veil) -----------------------------------------------------------------
    void sendIntensifyMsg(std::int64_t instanceId, int itemId);
    void sendStarUpMsg(std::int64_t instanceId);
    void sendChangePositionMsg(std::int64_t instanceId, std::vector<int> cells = {});
    void sendRemixingMsg(int pieceItemId);
    void sendDeduceMsg(std::int64_t instanceId, int slot, int itemId, int count);
    void sendDressHandleMsg(std::int64_t instanceId, int strategyType);
    void sendUnDressHandleMsg(int strategyType);
    void sendShenYanMsg(std::int64_t instanceId, int slot);
    void sendSaleBattleArrayMsg(std::int64_t instanceId);
    void requestZhihuan(std::int64_t instanceId, int targetId, int price);

    // --- queries ----------------------------------------------------------------------------------------------
    CardPtr getStrategyCardByGmid(std::int64_t instanceId) const;
    CardPtr getStrategyCardByStrategyType(int strategyType) const;
    int getCardIndexByGmid(std::int64_t instanceId) const;
    CardPtr getCardByIndex(int place) const;
    int getCardMaxNumber() const { return cards_.length(); }
    QKArray<CardPtr> getAllStrategyCard() const { return cards_; }
    QKArray<CardPtr> getCardList(int sortMode, int strategyType) const;
    QKArray<CardPtr> getAllCardEquippedFirst(int sortMode) const;
    std::vector<BagCardEntry> getListForBag() const;
    std::vector<int> getDeduceConsumesData() const;
    int getDeduceExp(int level, int quality) const { return data::getDeduceExp(level, quality); }
    std::map<int, const DeduceExpRow*> getByQualityDeduceList(int quality) const;
    std::pair<int, int> getByExpLevel(std::optional<int> exp, int quality) const {
        return data::getByExpLevel(exp, quality);
    }
    std::pair<int, const DeduceConditionRow*> getAddDeduceConditionValue(int quality,
                                                                         const std::vector<int>& levels) const {
        return data::getAddDeduceConditionValue(quality, levels);
    }
    int getByPosAddIntensifyLevel(std::int64_t instanceId, int quality) const;
    static std::string zhenWeiSpecialAddStr(const std::string& prefix, const std::map<int, double>& special);
    bool checkIsOpen() const;
    int openLevel() const;
    /// The picture of the card a line-up type wears; absent without one.
    std::optional<std::string> getEquippedCardIcon(int strategyType) const;

    // --- screens ----------------------------------------------------------------------------------------------
    void openCardDressLayerByType(int strategyType);
    void openZhenFaMainLayer(std::int64_t instanceId = 0);
    void openEquipOperationLayer(std::int64_t instanceId, int operation);
    void openZhihuanLayer(std::optional<std::int64_t> selectedId = std::nullopt);

    /// The card orders: intensify order and star order.
    static bool intensifyBefore(const CardStrategy& a, const CardStrategy& b);
    static bool starBefore(const CardStrategy& a, const CardStrategy& b);

private:
    void onCards(const s2c::BATTLE_ARRAY_REPONSE& message);
    void onDressings(const s2c::BATTLE_ARRAY_DATA_REPONSE& message);
    void onCardUpdate(const s2c::SINGLE_BATTLE_ARRAY_REPONSE& message);
    void onDressing(const s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE& message);
    void onSale(const s2c::SALE_BATTLE_ARRAY_REPONSE& message);
    void onExchange(const s2c::BATTLE_ARRAY_EXCHANGE_REPONSE& message);
    CardPtr addCard(const s2c::BattleArrayInfo& info);

    QKArray<CardPtr> cards_;
    std::map<int, std::int64_t> strategyInfo;
};

}  // namespace nf::formation_card

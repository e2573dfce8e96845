#pragma once
// The player's destiny stones and the requests about them: slotting a stone into a hero, taking it out, taking all
// off, feeding stones to a stone. The server's full list rebuilds every stone and re-slots the heroes of quality 4
// and above; a single record adds a stone or updates a held one, and re-slots the heroes it leaves and joins. The
// free stones and their counts by shape are always read from the stones themselves.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/CardTianMing.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct HeroDestinyRecord;
struct DESTINY_ALL_DATA_INFO;
struct DESTINY_DATA_INFO;
struct REPONSE_EQUIP_DESTINY;
struct REPONSE_BREACH_DESTINY;
}  // namespace s2c

namespace nf::model {
class CardRole;
}

namespace nf::growth {

using model::CardTianMing;
using StonePtr = std::shared_ptr<CardTianMing>;
using StoneArray = QKArray<StonePtr>;

/// A stone went into a hero's slot or out of it (stone 0 when the slot emptied).
struct StoneSlotChange {
    model::HeroGmId roleId = 0;
    int pos = 0;
    std::int64_t instanceId = 0;
};

/// Stones of higher quality, then level, then experience first.
bool stoneListOrder(const StonePtr& a, const StonePtr& b);

class TianMingManager final : public Manager {
public:
    static constexpr int kDestinyQuality = 4;
    static constexpr Event<> RefreshTianMingList{"TianMingManager.RefreshTianMingList"};
    static constexpr Event<StoneSlotChange> RefreshTianMingPos{"TianMingManager.RefreshTianMingPos"};
    static constexpr Event<std::int64_t> REPONSE_BREACH_DESTINY{"TianMingManager.REPONSE_BREACH_DESTINY"};

    TianMingManager();
    ~TianMingManager() override;
    void restart() override;

    // --- requests ---------------------------------------------------------------------------------------------
    void sendEquipDestiny(model::HeroGmId hero, std::int64_t stone, int slot);
    void sendUpEquipDestiny(model::HeroGmId hero, std::int64_t stone, int slot);
    void sendExLoadDestiny(model::HeroGmId hero);
    void sendBreachDestiny(std::int64_t stone, std::vector<std::int64_t> materials);
    void sendBreachAllDestiny(std::int64_t stone);

    // --- the stones -------------------------------------------------------------------------------------------
    /// Adds or updates one stone; the stone.
    StonePtr addCardTianMing(const s2c::HeroDestinyRecord& record);
    StonePtr getTianMingByGmId(std::int64_t instanceId) const;
    const StoneArray& list() const { return TianMingList; }
    /// The free stones, in list order.
    StoneArray EmptyTianMingList() const;
    int SquareTianMingNum() const { return freeOfShape(CardTianMing::kSquare); }
    int TriangleTianMingNum() const { return freeOfShape(CardTianMing::kTriangle); }
    int CircularTianMingNum() const { return freeOfShape(CardTianMing::kCircle); }
    /// The free stones of a shape, in list order.
    StoneArray freeStonesOfShape(int shape) const;
    /// The stones a hero carries, by slot.
    std::vector<StonePtr> stonesOf(const model::CardRole& hero) const;
    /// The shape a slot (1-9) takes: three rows of square, triangle, circle.
    static int shapeOfSlot(int slot);
    /// What feeding gives: the experience of the materials (each its own plus its level's worth).
    static long long feedExp(const std::vector<StonePtr>& materials);

    // --- screens ----------------------------------------------------------------------------------------------
    /// The slot whose selection panel is open; 0 when none.
    int pos = 0;
    /// Toggles the selection panel of a slot of a hero's destiny screen.
    void openTianMingListSelectLayer(int shape, int slot, model::HeroGmId hero);
    void openTianMingLayer(model::HeroGmId hero, const std::vector<model::HeroGmId>& heroList, int lineupType);
    void openTianMingBagLayer();
    void openTianMingShengJiLayer(std::int64_t stone);
    void openTianMingJiaChengLayer(model::HeroGmId hero);

private:
    void updateTianMingList(const s2c::DESTINY_ALL_DATA_INFO& reply);
    void updateSingleTianMingList(const s2c::DESTINY_DATA_INFO& reply);
    void updateTianMingPos(const s2c::REPONSE_EQUIP_DESTINY& reply);
    void updateTianMingBreach(const s2c::REPONSE_BREACH_DESTINY& reply);
    int freeOfShape(int shape) const;
    /// Empties a hero's slots and puts back the stones it carries.
    void reslot(model::CardRole& hero) const;

    StoneArray TianMingList;
};

}  // namespace nf::growth

#pragma once
// Travel's treasures: the player buries treasures of his treasure bag at the map's treasure spots and digs at them
// for what others buried. The manager gathers what the dig and bury panels of the travel home screen need and hands
// it over once all of it has come, passes a dig's find and a burial on to that screen, opens the record, detail and
// achievement popups, and keeps the dig and bury marks and the achievements reached.
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/travel.h"

namespace nf::travel {

/// A map point of a treasure spot, as the home screen gives it.
struct TreasurePoint {
    int x = 0, y = 0;
};

/// What the achievement popup shows: its kind (1 digging, 2 burying) and the player's count of that kind.
struct TreasureAchievementInfo {
    int type = 0;
    int num = 0;
};

class AdventureTreasureManager final : public Manager {
public:
    /// The two achievement kinds, also the dig and bury panel states.
    static constexpr int openDigAchievement = 1, openBuryAchievement = 2;
    static constexpr std::string_view kDigRecordLayer = "logic.youli.WaBaoRecordLayer";
    static constexpr std::string_view kBuryRecordLayer = "logic.youli.MaiBaoRecordLayer";
    static constexpr std::string_view kDetailLayer = "logic.youli.WaBaoRecordXiangLayer";
    static constexpr std::string_view kAchievementLayer = "logic.youli.WaBaoChengJiuLayer";

    static constexpr Event<> refreshAchievementData{"AdventureTreasureManager.refreshAchievementData"};
    // Declared for the travel screens; the manager dispatches none of them.
    static constexpr Event<> Event_UpdateAllTreasure{"AdventureTreasureManager.Event_UpdateAllTreasure"};
    static constexpr Event<> Event_DigTreasureData{"AdventureTreasureManager.Event_DigTreasureData"};
    static constexpr Event<> Event_BuryTreasureData{"AdventureTreasureManager.Event_BuryTreasureData"};

    AdventureTreasureManager();

    /// Asks for what the dig (1) or bury (2) panel at a point needs; the home screen gets it once all has come.
    void changeToBuryLayerOrDigLayer(int state, TreasurePoint point);
    void requestDigStartTreasure(TreasurePoint point);
    void requestDigTreasure(TreasurePoint point);
    void requestBuryTreasure(TreasurePoint point, int treasureId, int count);
    void requestMyBoxListTreasure();
    void requestMyBoxTreasure();
    void requestDigBoxDate();
    void requestDigRecord();
    void requestBuryRecord();
    void requestBoxRecord(std::int64_t treasureId);

    int TreasureState() const { return treasureState_; }
    const std::optional<s2c::ALL_TREASURE_INFO>& digStartData() const { return digStartData_; }
    const std::vector<s2c::TreasureHold>& getMyBagBoxList() const { return myBagBoxList_; }
    const std::vector<s2c::BuriedTreasure>& getMyBuryBoxList() const { return myBuryBoxList_; }
    const std::vector<s2c::TreasureHistory>& getMyDigBoxList() const { return myDigBoxList_; }

    bool GetDigRedPoint() const { return digTreasure_; }
    void setDigRedPoint(bool on) { digTreasure_ = on; }
    bool GetBuryRedPoint() const { return buriedTreasure_; }
    void setBuryRedPoint(bool on) { buriedTreasure_ = on; }

    /// The treasure achievements are switched on on this server.
    bool getWaBaoChengJiuBYServent() const;
    void openWaBaoChengJiuLayer(int kind);
    /// The achievement row reached of a kind (none for another kind); the one the player has seen; seeing it.
    std::optional<int> giveAchievementId(int kind = openDigAchievement) const;
    std::optional<int> giveOldAchievementId(int kind = openDigAchievement) const;
    void upDataAchievementId(int kind = openDigAchievement);
    int digTotalTimes() const { return digTotalTimes_; }
    int buriedTotalTimes() const { return buriedTotalTimes_; }

    /// Back to the creation values, at logout and before a fresh login: one account's marks and achievements are
    /// not the next one's.
    void restart() override;

private:
    void onAllTreasure(const s2c::ALL_TREASURE_INFO& reply);
    void onBag(const s2c::TREASURE_BAG& reply);
    void onBuried(const s2c::HAS_BURIED& reply);
    void onDigHistoryRefresh(const s2c::REFRESH_DIG_HISTORY& reply);
    void onDig(const s2c::DIG_TREASURE& reply);
    void onBury(const s2c::BURIED_TREASURE& reply);
    void onDigHistory(const s2c::DIG_HISTORY& reply);
    void onBuryHistory(const s2c::BURIED_HISTORY& reply);
    void onDetails(const s2c::TREASURE_DETAILS& reply);
    void onRedPoint(const s2c::SEND_RED_POINT& reply);
    void onAdventureInfo(const s2c::SEND_PLAYER_ADVENTURE_INFO& reply);
    /// One gathering reply has come: the home screen gets the panel's data with the last one.
    void gatheringStep();

    int treasureState_ = 0;
    std::optional<int> addDataCnt_;
    std::optional<s2c::ALL_TREASURE_INFO> digStartData_;
    std::vector<s2c::TreasureHold> myBagBoxList_;
    std::vector<s2c::BuriedTreasure> myBuryBoxList_;
    std::vector<s2c::TreasureHistory> myDigBoxList_;
    bool digTreasure_ = false, buriedTreasure_ = false;
    int digAchievementId_ = 0, buryAchievementId_ = 0;
    std::optional<int> digOldAchievementId_, buryOldAchievementId_;
    int digTotalTimes_ = 0, buriedTotalTimes_ = 0;
};

}  // namespace nf::travel

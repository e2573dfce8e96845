#pragma once
// The prayer wheel: while an events-centre activity of its type runs, the player fills an eight-slot wheel with three
// of the server's top rewards and five of its fine ones, then prays with prayer items, each prayer winning the reward
// of a slot the server draws. The manager keeps the two pools, the wheel's selection and the last records asked for.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "messages/prayer_wheel.h"

namespace nf::prayer_wheel {

/// A reward of a pool as the server sent it, with the drop record it stands for (always goods).
struct PoolReward {
    s2c::LangPoolReward record;
    int itemId = 0;
    int type = 0;
};
/// A slot of the wheel: the reward's id and kind, none for a free slot.
struct Selection {
    int index = 0;
    std::optional<int> id, kind;
};
/// A prayer: when (milliseconds), who, and its rewards in the record's order.
struct PrayerRecord {
    std::int64_t time = 0;
    std::optional<std::string> playerName;
    std::vector<data::DropRecord> rewards;
};

class LangHuanManager final : public Manager {
public:
    static constexpr int MaxTreasuresNum = 3, MaxBoutiqueNum = 5;
    static constexpr int PoolType_Treasures = 1, PoolType_Boutique = 2;
    static constexpr int MaxTreasuresPoolNum = 8, MaxBoutiquePoolNum = 12, PoolCol = 4, zhuanPanNum = 8;
    static constexpr int kPrayerItem = 30300;

    static constexpr Event<> LangBlessedConfigResponse{"LangHuanManager.LangBlessedConfigResponse"};
    static constexpr Event<> LangBlesseSelectResponse{"LangHuanManager.LangBlesseSelectResponse"};
    static constexpr Event<s2c::LANG_BLESSED_PRAY_RESPONSE> LangBlessedPrayResponse{
        "LangHuanManager.LangBlessedPrayResponse"};
    static constexpr Event<> LangBlessedRecord{"LangHuanManager.LangBlessedRecord"};

    LangHuanManager();

    void requestConfigInfo();
    /// The selection becomes the wheel's at once; the request lists its filled slots in slot order.
    void requestSeletPool(std::map<int, Selection> selection);
    void requestPray(int count);
    /// 1 the player's own prayers, 2 all players'.
    void requestPrayRecord(int type);

    /// Both pools by kind (each walked by ascending reward id).
    const std::map<int, std::map<int, PoolReward>>& getRewardPool() const { return rewardPoolInfo_; }
    /// One kind's pool, or null before the first configuration.
    const std::map<int, PoolReward>* getRewardPool(int kind) const;
    std::map<int, Selection>& getSelectInfo() { return selectPoolInfo_; }
    const std::vector<PrayerRecord>& getRecordInfo() const { return recordInfo_; }
    /// Some slot holds this reward, whatever its kind.
    bool isGoodsInSelect(int id) const;

    /// Opens the wheel with its configuration request: the screen opens at once and fills in on the reply.
    void openLangHuanMainLayer();
    void openLangHuanChooseLayer();
    void openLangHuanRecodeLayer();
    void showRuleLayer();
    void restart() override;

    /// A record's rewards: "kind_id_number" joined by "|", every one goods (the kind is not read).
    static std::vector<data::DropRecord> parseRewards(std::string_view text);

private:
    void onConfig(const s2c::LANG_BLESSED_CONFIG_RESPONSE& message);
    void onSelect(const s2c::LANG_BLESSE_SELECT_RESPONSE& message);
    void onPray(const s2c::LANG_BLESSED_PRAY_RESPONSE& message);
    void onRecords(const s2c::LANG_BLESSED_HISTORY_RESPONSE& message);

    std::map<int, std::map<int, PoolReward>> rewardPoolInfo_;
    std::map<int, Selection> selectPoolInfo_;
    std::vector<PrayerRecord> recordInfo_;
};

/// The running game's wheel, as its screens reach it.
inline LangHuanManager& wheel() { return the<LangHuanManager>(); }

}  // namespace nf::prayer_wheel

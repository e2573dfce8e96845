#pragma once
// The guild's aid hall: each member's help request of the day for copies of one soul or piece, the gifts other
// members give toward it and their claim, the giving rank and the gifts received, and the giving achievements whose
// bonus the campaign's and the arena's line-ups take.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"

namespace s2c {
struct GUILD_GIVE_ACHIEVEMENT_RESPONSE;
struct GUILD_GIVE_RESPONSE;
struct GUILD_GIVE_RECEIVE_RESPONSE;
struct GUILD_GIVE_RANK_RESPONSE;
struct GUILD_GIVE_RECORD_RESPONSE;
}  // namespace s2c

namespace nf::guild {

/// The giving achievements' bonus for one line-up kind.
struct GiveAchievementBonus {
    std::map<int, double> attributes;
    std::map<int, double> passive;
    double power = 0;
    std::map<int, double> active;
};

/// A member's help request (templateId 0: none), with its place in the list: status 1 open, 2 fulfilled.
struct GuildGiveInfo {
    std::int64_t playerId = 0;
    std::string playerName;
    int type = 0, templateId = 0, limitNum = 0, currentNum = 0, receiveNum = 0;
    /// Seconds of the server clock; 0 when none.
    std::int64_t updateTime = 0;
    int status = 1, sortId = 0;
    bool fulfilled() const { return currentNum + receiveNum == limitNum; }
};

struct GuildGiveRankRow {
    int rank = 0;
    std::int64_t playerId = 0;
    std::string playerName, guildName;
    int errantry = 0, useCoin = 0, frameId = 0;
};

struct GuildGiveMyRank {
    int myRanking = 0;
    std::optional<int> myErrantry;
    std::string myGuildName, myName;
    int myUseCoin = 0, myFrameId = 0;
};

/// A gift received (seconds), or a date separator (spilt) whose date is "Y-M-D".
struct GuildGiveRecord {
    std::int64_t time = 0;
    std::string playerName;
    int templateId = 0, num = 0;
    bool spilt = false;
    std::string date;
};

class FactionJiShiTangManager final : public Manager {
public:
    static constexpr int INFO_ME = 1, INFO_MEMBER = 2;
    static constexpr int TYPE_GIVE = 1, TYPE_NEED = 2;
    static constexpr int kStrategyPve = 1, kStrategyChampionsDef = 5;
    static constexpr int kSortBase = 1000;

    static constexpr Event<> RECEIVE_JISHITANG_MAIN_INFO{"FactionJiShiTangManager.RECEIVE_JISHITANG_MAIN_INFO"};
    static constexpr Event<> RECEIVE_GIVE_OR_NEED_REWARD{"FactionJiShiTangManager.RECEIVE_GIVE_OR_NEED_REWARD"};
    static constexpr Event<> REFRESH_JISHIBANG_INFO{"FactionJiShiTangManager.REFRESH_JISHIBANG_INFO"};
    static constexpr Event<> REFRESH_SHOUZENGJILU_INFO{"FactionJiShiTangManager.REFRESH_SHOUZENGJILU_INFO"};

    FactionJiShiTangManager();
    ~FactionJiShiTangManager() override;
    void restart() override;
    void dailyReset() override;

    // --- requests ---------------------------------------------------------------------------------------------------
    void requireJiShiTangInfo();
    void requireRankInfo();
    void requireRecord();
    void requireHelp(int itemType, int itemId, int count);
    void requireGive(std::int64_t playerId, int count);
    void requireChengjiuInfo();
    void requireReWard();

    // --- queries ----------------------------------------------------------------------------------------------------
    /// The own request (absent when the main info has none).
    const std::optional<GuildGiveInfo>& myInfo() const { return myInfo_; }
    /// The members' requests: open ones first (the reverse of the server's order), then fulfilled ones.
    const std::vector<GuildGiveInfo>& memberInfo() const { return memberInfo_; }
    /// A member's request; an empty one when absent.
    GuildGiveInfo getMemberInfoByPlayerID(std::int64_t playerId) const;
    bool isCanGive(std::int64_t playerId) const;
    /// The own request was posted on an earlier day (UTC+8) than today.
    bool getHelpStatue() const;
    /// Copies given to the player wait to be claimed.
    bool getRedPiontStatus() const { return myInfo_ && myInfo_->receiveNum > 0; }
    const GuildGiveMyRank& getMyRankInfo() const { return myRankInfo; }
    std::optional<int> getMyErrantry() const { return myRankInfo.myErrantry; }
    const std::vector<GuildGiveRankRow>& getFactionRankInfo() const { return fctionRankInfo; }
    /// From 1; null outside the list.
    const GuildGiveRankRow* getFactionRankInfoByIdx(int index) const;
    const std::optional<std::vector<GuildGiveRecord>>& getFactionGiveRecordInfo() const { return giveRecordInfo; }
    int getOldAchieveId() const { return oldAchievementId.value_or(0); }
    void updateOldAchieveId() { oldAchievementId = giveAchievementIdList; }
    /// Errantry for giving `count` copies of an item of a type and quality ("GuildGive.Goods{type}_{quality}").
    static double getGiveArawdByItemNum(int itemType, int quality, int count);
    /// The bonus of the giving achievements reached, for the campaign's (1) and the arena's (5) line-ups while the
    /// aid hall's switch is open; empty for any other.
    GiveAchievementBonus getGiveAchievementAttr(int strategyType) const;
    bool isopenJiShiTangByFactionLevel() const;
    bool getIsOpenJiShiTangBYServent() const;
    void setTipsStatus(bool on) { TipsStatus = on; }
    bool getTipsStatus() const { return TipsStatus; }
    void setCheckBoxStatus(bool on) { CheckBoxStatus = on; }
    bool getCheckBoxStatus() const { return CheckBoxStatus; }
    std::optional<int> pendingKind() const { return typeGive; }

    // --- screens ----------------------------------------------------------------------------------------------------
    void openJiShiTameMainLayer();
    void openJiShiTangChooseLayer();
    /// The count dialog for a member's request (TYPE_GIVE) or a chosen item (TYPE_NEED).
    void openJiShiTangGiveLayer(const GuildGiveInfo& record, int kind, bool largest);
    void openJiShiBangLayer();
    void openShouZengJiLuLayer();
    void openChengjiuLayer();

    /// The highest giving achievement reached, 0 when none or not known yet.
    int giveAchievementIdList = 0;

private:
    void onAchievement(const s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE& m);
    void onMainInfo(const s2c::GUILD_GIVE_RESPONSE& m);
    void onClaimed(const s2c::GUILD_GIVE_RECEIVE_RESPONSE& m);
    void onRank(const s2c::GUILD_GIVE_RANK_RESPONSE& m);
    void onRecords(const s2c::GUILD_GIVE_RECORD_RESPONSE& m);
    void clearMain();

    std::optional<GuildGiveInfo> myInfo_;
    std::vector<GuildGiveInfo> memberInfo_;
    GuildGiveMyRank myRankInfo;
    std::vector<GuildGiveRankRow> fctionRankInfo;
    std::optional<std::vector<GuildGiveRecord>> giveRecordInfo;
    std::optional<int> oldAchievementId;
    std::optional<int> typeGive;
    bool CheckBoxStatus = false;
    bool TipsStatus = false;
};

}  // namespace nf::guild

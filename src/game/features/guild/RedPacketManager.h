#pragma once
// The guild's red packets: the packets of the guild (handed to the guild channel), buying and sending them, the
// activity packets, the senders' and grabbers' rankings, the score's achievements and the timed bonus of a sent
// packet, which the heroes count and the town marks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Timers.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"

namespace s2c {
struct RED_PACKET_REPONSE;
struct SINGLE_RED_PACKET_REPONSE;
struct MY_RED_PACKET_REPONSE;
struct RED_PACKET_RANKING_REPONSE;
struct RED_PACKET_ATTRIBUTE_REPONSE;
struct GAIN_GUILD_ACTIVE_RED_PACKET_INFO;
struct BEFORE_SEND_GUILD_ACTIVE_RED_PACKET;
struct SEND_GUILD_ACTIVE_RED_PACKET;
struct UPDATE_GUILD_ACTIVE_RED_PACKET;
struct SEND_GUILD_ACTIVE_POINT;
}  // namespace s2c

namespace nf::guild {

using AttrMap = std::map<int, double>;

/// The bonus of a sent packet in force: the packet kind and when it began (milliseconds).
struct SendAttribute {
    std::optional<int> id;
    std::int64_t startTime = 0;
};

struct RedPacketGrab {
    std::int64_t playerId = 0;
    std::string name;
    int sycee = 0;
    int icon = 0, frame = 0;
};

struct RedPacketInfo {
    std::int64_t id = 0;
    /// The kind, 1 to 3.
    int redPacketId = 0;
    /// 1 a guild activity packet; anything else a member's.
    int type = 0;
    std::string desc;
    struct Sender {
        std::int64_t playerId = 0;
        std::string name;
        int icon = 0, level = 0, vipLevel = 0, competence = 3;
        std::optional<int> frame;
    } sendPlayer;
    /// Milliseconds.
    std::int64_t startTime = 0;
    int personNum = 0, totalSycee = 0, surplusSycee = 0;
    std::optional<std::vector<RedPacketGrab>> receiver;
    /// The player's grab; none and 0 both mean not grabbed.
    std::optional<int> myNum;
    bool luckysorted = false;
};

struct RedPacketRankRow {
    int rank = 0;
    std::int64_t playerId = 0;
    std::string name;
    int icon = 0, frame = 0, value = 0;
};

struct RedPacketMyRank {
    int rank = 0;
    int lessIntegral = 0;
};

/// What the achievements reached give: attributes, power per reached id, active and passive effects.
struct RedPacketAchievementBonus {
    AttrMap attributes;
    std::map<int, double> power;
    AttrMap active;
    AttrMap passive;
};

class RedPacketManager final : public Manager {
public:
    static constexpr int RedPacket_1 = 1, RedPacket_2 = 2, RedPacket_3 = 3;
    static constexpr int kMemberRanking = 1, kLuckRanking = 2;

    static constexpr Event<> RECEIVE_All_RED_PACKET{"RedPacketManager.RECEIVE_All_RED_PACKET"};
    static constexpr Event<> RECEIVE_ONE_RED_PACKET{"RedPacketManager.RECEIVE_ONE_RED_PACKET"};
    static constexpr Event<std::int64_t> RECEIVE_SEND_RED_PACKET_SUCCESS{
        "RedPacketManager.RECEIVE_SEND_RED_PACKET_SUCCESS"};
    static constexpr Event<> RECEIVE_MY_RED_PACKET_INFO{"RedPacketManager.RECEIVE_MY_RED_PACKET_INFO"};
    static constexpr Event<> RECEIVE_RANK_INFO{"RedPacketManager.RECEIVE_RANK_INFO"};
    /// The running bonus began or ended.
    static constexpr Event<> RECEIVE_SEND_ATTRIBUTE_BRUSH{"RedPacketManager.RECEIVE_SEND_ATTRIBUTE_BRUSH"};
    static constexpr Event<> RECEIVE_MY_ACTIVITY_RED_PACKET_INFO{
        "RedPacketManager.RECEIVE_MY_ACTIVITY_RED_PACKET_INFO"};
    static constexpr Event<> SEND_GUILD_ACTIVE_RED_PACKET{"RedPacketManager.SEND_GUILD_ACTIVE_RED_PACKET"};
    static constexpr Event<> RECEIVE_ACTIVE_RED_PACKET_OVER{"RedPacketManager.RECEIVE_ACTIVE_RED_PACKET_OVER"};

    RedPacketManager();
    ~RedPacketManager() override;
    void restart() override;

    // --- requests ---------------------------------------------------------------------------------------------------
    void requestBuyRedPacket(int kind, bool overlay = true);
    /// The send screen's values: kind, shares, blessing.
    void requestSendRedPacket(int kind, int shares, const std::string& blessing);
    void requestOpenSendActiveRedPacket(int kind);
    void requestActivitySendRedPacket(int kind, int shares, const std::string& blessing);
    void requestGetRedPacket(std::int64_t id);
    void requestGetRankInfo(int type, bool open);
    void requestGetActivityRedPacket();

    // --- queries ----------------------------------------------------------------------------------------------------
    const std::vector<RedPacketInfo>& getRedPacketList() const { return redPacketList; }
    const RedPacketInfo* getRedPacketByGmId(std::int64_t id) const;
    std::optional<bool> isRedPacketCanReceiveByObject(const RedPacketInfo* packet) const;
    std::optional<bool> isRedPacketCanReceive(std::optional<std::int64_t> id) const;
    /// A member's packet waits to be grabbed in the guild.
    bool checkRedPoint() const;
    std::optional<bool> checkMenuRedPoint() const;
    static int getItemIdByType(int kind);
    static int getRedPacketNumByType(int kind);
    int getMyIntegral() const { return integral; }
    int getCurrenCy() const { return currency; }
    int getCurrenZy() const { return currenzy; }
    const std::vector<RedPacketRankRow>& getRankList() const { return rankList; }
    const RedPacketMyRank& getMyRankInfo() const { return myRank; }
    const AttrMap& getSendAttri() const { return SendAttribute_; }
    /// Whether a timed bonus runs; past its end it ends it (asking the server once).
    bool IsHaveSendAttri();
    const RedPacketAchievementBonus& getAcheivAttri();
    std::pair<AttrMap, AttrMap> getAcheivExtAttri();
    const std::map<int, bool>& getAchievementList() const { return achievementList; }
    void clearRed();
    void sortRedPacketLucky(std::int64_t id);
    /// The lifetime of a packet in seconds.
    static double lifetimeOf(const RedPacketInfo& packet);
    /// The grab state: 1 grabbed by the player, 2 used up, 3 expired, 4 grabbable.
    int stateOf(const RedPacketInfo& packet) const;
    /// The guild has sent its activity packet of that kind today (each kind goes out once a server day).
    bool activitySentToday(int kind) const;

    // --- screens ----------------------------------------------------------------------------------------------------
    void openMainLayer();
    void openHuoYueMainLayer();
    void openRankLayer();
    void openSendLayer(int kind, bool activity);
    void openSendSuccessLayer(std::int64_t id);
    void openAchievementLayer();
    void openLuckRankLayer(std::int64_t id);

    /// The bonus in force; none while none runs.
    std::optional<SendAttribute> curSendData;

private:
    void onList(const s2c::RED_PACKET_REPONSE& m);
    void onSingle(const s2c::SINGLE_RED_PACKET_REPONSE& m);
    void onMine(const s2c::MY_RED_PACKET_REPONSE& m);
    void onRank(const s2c::RED_PACKET_RANKING_REPONSE& m);
    void onAttribute(const s2c::RED_PACKET_ATTRIBUTE_REPONSE& m);
    void onActivityInfo(const s2c::GAIN_GUILD_ACTIVE_RED_PACKET_INFO& m);
    void onBeforeActivitySend(const s2c::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET& m);
    void onActivitySent(const s2c::SEND_GUILD_ACTIVE_RED_PACKET& m);
    void onActivityOver(const s2c::UPDATE_GUILD_ACTIVE_RED_PACKET& m);
    void onActivePoint(const s2c::SEND_GUILD_ACTIVE_POINT& m);
    void tick();
    /// The end of a timed bonus: cleared, asked once more of the server, announced.
    void endBonus();
    void stopTimer();
    std::int64_t ownId() const;

    std::vector<RedPacketInfo> redPacketList;
    std::vector<RedPacketRankRow> rankList;
    RedPacketMyRank myRank;
    int integral = 0, currency = 0, currenzy = 0;
    std::optional<int> menuRedPoint;
    AttrMap SendAttribute_;
    std::optional<RedPacketAchievementBonus> achievement;
    std::map<int, bool> achievementList;
    bool isFirstLoaded = false;
    bool openRankOnReply = false;
    std::optional<TimerId> timer_;
};

}  // namespace nf::guild

#pragma once
// The cross-server escort race: its stage (0 closed with the last race's results, 1 sign-up, 2 race), the own cart's
// defenders and quality, the race's live rankings, the last race's results and the entry that asks for what the
// stage shows and opens its screen when the reply comes. An entry pending while the stage changes ends on the screen
// of the latest stage.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/escort.h"

namespace nf::escort {

using PlayerRecord = s2c::EscortPlayer;

/// A cart's part, its players split into the defenders (type 0) and the attackers.
struct PartRecord {
    int type = 0;    // 1 armour, 2 flag, 3 wheel, 4 carriage
    int status = 0;  // 0 intact, 1 broken
    std::int64_t lastResTime = 0;
    std::vector<PlayerRecord> defensePlayer, attackPlayer, diePlayer;
};

struct CartRecord {
    std::int64_t guildId = 0;
    double score = 0;
    int quality = 1;
    std::vector<PartRecord> partInfo;
    std::string serverName, bannerId;
};

/// The own rank record of a live ranking: place (0 or less: none) and distance or kills.
struct MyRank {
    int rank = 0;
    double lastScore = 0;
};

/// The own server's best in the last race: its best guild (kind 1) or best player (kind 2).
struct ServerBest {
    int rank = 0;
    double lastScore = 0;
    std::int64_t id = 0;  // guild or player
    std::string name, bannerId, guildName;
    int useCoin = 0, frameId = 1;
};

/// A line-up's remaining health in percent from its pieces "index_current_maximum" joined by ";": an empty text is
/// untouched (100), an absent one or "0" has none (0); a piece without both numbers is left out.
int healthPercent(const std::optional<std::string>& formationBlood);

/// Splits each part's players into defenders and attackers.
CartRecord cartOf(const s2c::EscortCart& cart);

class BiaoCheManager final : public Manager {
public:
    static constexpr Event<> RECEIVE_MAIN_INFO{"BiaoCheManager.RECEIVE_MAIN_INFO"};
    static constexpr Event<> RECEIVE_SIGN_UP_INFO{"BiaoCheManager.RECEIVE_SIGN_UP_INFO"};
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"BiaoCheManager.RECEIVE_ACTIVITY_STATE"};
    static constexpr Event<> RECEIVE_HISTORY_RANK_INFO{"BiaoCheManager.RECEIVE_HISTORY_RANK_INFO"};
    static constexpr Event<> RECEIVE_MY_ATTACK_STATE{"BiaoCheManager.RECEIVE_MY_ATTACK_STATE"};
    /// 0 closed with the last race's results (also called ActivityState_3), 1 sign-up, 2 race.
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 0;
    static constexpr int RankType_1 = 1, RankType_2 = 2, RankType_3 = 3;
    static constexpr int RequestCar_1 = 1, RequestCar_2 = 2, RequestCar_3 = 3, RequestCar_4 = 4, RequestCar_5 = 5;
    static constexpr int CarPart_1 = 1, CarPart_2 = 2, CarPart_3 = 3, CarPart_4 = 4;
    /// The three screens of the stages, in the order they are closed.
    static constexpr std::array<std::string_view, 3> kStateScreens = {
        "logic.biaoche.BiaoCheSignUpLayer", "logic.biaoche.BiaoCheMainLayer", "logic.biaoche.BiaoCheHistoryLayer"};

    BiaoCheManager();
    /// Forgets the race and the sign-up, and the pending entry; the last rest and one-cart kind stay.
    void restart() override;

    int getActivityState() const { return activityState_; }
    /// Asks for what the race's stage shows and opens its screen when the reply comes.
    void openMainLayer();
    /// Opens the stage's screen.
    void openCurLayer();
    /// Closes each stage screen that is open, with everything above it.
    void clossAllLayer();
    bool entryPending() const { return isOpenMainLayer_; }

    void requestMainInfo();
    void requestReadyInfo();
    void requestSignUpInfo();
    void requestHistoryRank();

    int getMyCarQuality() const { return carQuality_; }
    std::int64_t getConvergeGuildId() const { return convergeGuildId_; }
    std::int64_t getCurrAttGuildId() const { return currAttGuildId_; }
    int getIsEscort() const { return isEscort_; }
    std::int64_t getRestTime() const { return restTime_; }
    /// The own cart's defenders of a part (1 to 4).
    const std::vector<PlayerRecord>& getSignUpInfo(int part) const;
    const std::vector<s2c::EscortCartRank>& getCartRank() const { return cartRank_; }
    const std::vector<s2c::EscortKillRank>& getKillRank() const { return killRank_; }
    const std::vector<s2c::EscortTarget>& getTargetRank() const { return targetRank_; }
    const MyRank& getMyRankInfo(int kind) const { return kind == RankType_2 ? myKillRank_ : myCartRank_; }
    const std::vector<s2c::EscortCartRank>& getHistoryCartRank() const { return historyCarts_; }
    const std::vector<s2c::EscortKillRank>& getHistoryKillRank() const { return historyKills_; }
    const std::optional<s2c::EscortCartRank>& getMyHistoryCart() const { return myHistoryCart_; }
    const std::optional<s2c::EscortKillRank>& getMyHistoryKill() const { return myHistoryKill_; }
    const std::optional<ServerBest>& getServerBest(int kind) const {
        return kind == RankType_2 ? bestPlayer_ : bestGuild_;
    }
    /// The player's own record among the attackers of the cart he attacks, with the part's state and his health.
    struct MyAttack {
        PlayerRecord player;
        int isInBreak = 0, hpPer = 0;
    };
    const std::optional<MyAttack>& getMyPlayerData() const { return myPlayerData_; }

private:
    void onStatus(const s2c::ESCORT_AGENCY_STATUS_RESPONSE& message);
    void onMainInfo(const s2c::ESCORT_AGENCY_RESPONSE& message);
    void onOneInfo(const s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE& message);
    void onHistory(const s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE& message);
    void clearHistory();
    void storeSignUp(const std::optional<CartRecord>& cart);
    void storeMyAttack(const CartRecord& cart);
    /// The entry's reply found its own stage: open its screen; found another: ask again for the latest.
    void entryAnswered(bool stored);
    bool anyStateScreenOpen() const;
    std::int64_t ownGuild() const;

    int activityState_ = ActivityState_0;
    std::int64_t convergeGuildId_ = 0, currAttGuildId_ = 0;
    int isEscort_ = 0;
    std::int64_t restTime_ = 0;
    int carQuality_ = 1;
    std::map<int, std::vector<PlayerRecord>> signUpInfo_;
    std::vector<s2c::EscortCartRank> cartRank_;
    std::vector<s2c::EscortKillRank> killRank_;
    std::vector<s2c::EscortTarget> targetRank_;
    MyRank myCartRank_, myKillRank_;
    std::vector<s2c::EscortCartRank> historyCarts_;
    std::vector<s2c::EscortKillRank> historyKills_;
    std::optional<s2c::EscortCartRank> myHistoryCart_;
    std::optional<s2c::EscortKillRank> myHistoryKill_;
    std::optional<ServerBest> bestGuild_, bestPlayer_;
    std::optional<MyAttack> myPlayerData_;
    int oneCarRequestType_ = 0;
    bool isOpenMainLayer_ = false;
};

}  // namespace nf::escort

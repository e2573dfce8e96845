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
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/escort/EscortRecords.h"
#include "game/features/escort/MapInfoHelper.h"
#include "messages/escort.h"

namespace nf::escort {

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
    static constexpr Event<> RECEIVE_CHANGE_SIGN_UP_INFO{"BiaoCheManager.RECEIVE_CHANGE_SIGN_UP_INFO"};
    static constexpr Event<> RECEIVE_CONVERGE_INFO{"BiaoCheManager.RECEIVE_CONVERGE_INFO"};
    static constexpr Event<> RECEIVE_REST_SUCCESS{"BiaoCheManager.RECEIVE_REST_SUCCESS"};
    /// The attacked cart as it now stands.
    static constexpr Event<CartRecord> RECEIVE_ATTACK_INFO{"BiaoCheManager.RECEIVE_ATTACK_INFO"};
    /// The own cart's new quality.
    static constexpr Event<int> RECEIVE_UPDATE_QUALITY_INFO{"BiaoCheManager.RECEIVE_UPDATE_QUALITY_INFO"};
    /// 0 closed with the last race's results (also called ActivityState_3), 1 sign-up, 2 race.
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 0;
    static constexpr int RankType_1 = 1, RankType_2 = 2, RankType_3 = 3;
    static constexpr int RequestCar_1 = 1, RequestCar_2 = 2, RequestCar_3 = 3, RequestCar_4 = 4, RequestCar_5 = 5;
    static constexpr int CarPart_1 = 1, CarPart_2 = 2, CarPart_3 = 3, CarPart_4 = 4;
    /// The three screens of the stages, in the order they are closed.
    static constexpr std::string_view kSignUpPath = "logic.biaoche.BiaoCheSignUpLayer",
                                      kRacePath = "logic.biaoche.BiaoCheMainLayer",
                                      kHistoryPath = "logic.biaoche.BiaoCheHistoryLayer",
                                      kSignUpListPath = "logic.biaoche.BiaocheBaoMingList",
                                      kUpgradePath = "logic.biaoche.BiaocheShengJi",
                                      kCartInfoPath = "logic.biaoche.BiaoCheInfoLayer",
                                      kPartInfoPath = "logic.biaoche.BiaoChePartInfoLayer",
                                      kChangeListPath = "logic.biaoche.BiaocheChangeList",
                                      kRewardPath = "logic.biaoche.BiaocheReword";
    static constexpr std::array<std::string_view, 3> kStateScreens = {kSignUpPath, kRacePath, kHistoryPath};

    BiaoCheManager();
    /// Forgets the race and the sign-up, and the pending entry; the last rest and one-cart kind stay.
    void restart() override;

    int getActivityState() const { return activityState_; }
    /// Asks for what the race's stage shows and opens its screen when the reply comes.
    void openMainLayer();
    /// Opens the stage's screen.
    void openCurLayer();
    void openHistoryLayer();
    void openReadyLayer();
    void openFightLayer();
    /// The attack screen of one part of a cart.
    void openPartInfoLayer(const CartRecord& cart, int partType);
    /// These four redraw the screen when it is open instead of opening a second one.
    void openSignUpLayer();
    void openEditChangeLayer();
    void openRewardLayer();
    void openShengjiLayer();
    /// Closes each stage screen that is open, with everything above it.
    void clossAllLayer();
    bool entryPending() const { return isOpenMainLayer_; }

    void requestMainInfo();
    void requestReadyInfo();
    void requestSignUpInfo();
    void requestHistoryRank();
    /// A cart's detail; reached from the own attack, it also opens the part the player attacks.
    void requestCarDetailInfo(std::int64_t guildId, bool attack);
    /// The own attack's record, without the loading veil; nothing while the player attacks no cart.
    void requestMyAttackDetail();
    void requestSignUp(int partType);
    /// Moves a defender to a place (from 0) of a part.
    void requestChangeSignUp(std::int64_t playerId, int partType, int index);
    /// kind 0 marks the cart as the guild's rally target, 1 takes the mark off.
    void requestConverge(std::int64_t guildId, int kind);
    void requestRest(int flag);
    void requestShengji(int quality);
    void requestAttack(std::int64_t guildId, int partType);

    int getMyCarQuality() const { return carQuality_; }
    std::int64_t getConvergeGuildId() const { return convergeGuildId_; }
    std::int64_t getCurrAttGuildId() const { return currAttGuildId_; }
    std::int64_t getAttackGuildId() const { return currAttGuildId_; }
    int getIsEscort() const { return isEscort_; }
    bool getIsSign() const { return isEscort_ == 1; }
    std::int64_t getRestTime() const { return restTime_; }
    /// The own cart's defenders of a part (1 to 4).
    const std::vector<PlayerRecord>& getSignUpInfo(int part) const;
    const std::vector<s2c::EscortCartRank>& getCartRank() const { return cartRank_; }
    const std::vector<s2c::EscortKillRank>& getKillRank() const { return killRank_; }
    const std::vector<s2c::EscortTarget>& getTargetRank() const { return targetRank_; }
    /// The length of a live list (1 carts, 2 kills, 3 enemies).
    int getRankListSize(int kind) const;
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
    void setMyPlayerData(std::optional<MyAttack> record) { myPlayerData_ = std::move(record); }

    // The race model and the track's lanes.
    const MapInfoHelper& model() const { return model_; }
    const InfoNode& getMyInfoNode() const { return model_.getMyInfoNode(); }
    const std::map<std::int64_t, InfoNode>& getInfoNodeList() const { return model_.getInfoNodeList(); }
    const InfoNode* getInfoNode(std::int64_t guildId) const { return model_.getInfoNode(guildId); }
    std::int64_t updateTempTime();
    std::optional<std::int64_t> getTempTime() const { return model_.getTempTime(); }
    /// The height of lane `index` (from 1), 0 for no such lane.
    int getCarNodePosData(int index) const;
    int getCarNodePosDataSize() const;

private:
    void onStatus(const s2c::ESCORT_AGENCY_STATUS_RESPONSE& message);
    void onMainInfo(const s2c::ESCORT_AGENCY_RESPONSE& message);
    void onOneInfo(const s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE& message);
    void onHistory(const s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE& message);
    void onEnroll(const s2c::ESCORT_AGENCY_ENROLL_RESPONSE& message);
    void onDeploy(const s2c::ESCORT_AGENCY_DEPLOY_RESPONSE& message);
    void onTarget(const s2c::ESCORT_AGENCY_TARGET_RESPONSE& message);
    void onRest(const s2c::ESCORT_AGENCY_REST_RESPONSE& message);
    void onAttack(const s2c::ESCORT_AGENCY_ATTACK_RESPONSE& message);
    void onQuality(const s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE& message);
    /// The cart detail screen, and the part screen over it, on a cart of kind 3 or 4.
    void showCarDetail(const CartRecord& cart, bool attack);
    void clearHistory();
    void storeSignUp(const std::optional<CartRecord>& cart);
    void storeMyAttack(const CartRecord& cart);
    /// Whether a pending entry still wants its screen; one that followed the stage from screens now closed ends.
    bool entryWanted();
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
    /// The pending entry follows a stage change from the screens open then, and opens nothing once they are gone.
    bool followsStage_ = false;
    MapInfoHelper model_;
};

}  // namespace nf::escort

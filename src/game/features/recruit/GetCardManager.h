#pragma once
// Hero recruiting: the three kinds of draw as the server reports them (free draws, cool-downs), the draw requests with
// their checks (recruit item first, then a free draw, then sycee within the VIP level's daily allowance), the draw
// effect and its result screens, and the recruit-score ladder whose steps the score buys.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "messages/recruit.h"

namespace nf {
class Random;
class QKWidget;
}  // namespace nf

namespace nf::recruit {

/// The three kinds of draw, by the ids that requests, replies, data rows and VIP rule codes use.
enum class CardKind { Hundred = 1, Million = 2, MillionBatch = 3 };
inline constexpr int kKinds = 3;
/// The VIP rule code of the paid draws of a kind.
constexpr int vipRuleCode(int kind) { return 8300 + kind - 1; }

/// A kind's state as received, with the server-clock second at which its cool-down ends.
struct CardKindState {
    int cardType = 0;
    int cdTime = 0;
    int freeTimes = 0;
    double clientTime = 0;
};

/// Whether a draw of the kind is free at the server-clock second now (none: not free).
bool isFreeDraw(int kind, const std::optional<CardKindState>& state, double now);
/// Mixes a batch's order: 30 exchanges of two positions picked independently and uniformly.
void mixDrawOrder(std::vector<s2c::DrawnElement>& list, Random& random);

/// A step of the recruit-score ladder, as received.
struct ScoreStep {
    int id = 0;
    int consumeScore = 0;
    int consumeSycee = 0;
    int limitTimes = 0;
    std::string rewards;
    /// The first entry of the reward text (none when it holds no entry).
    std::optional<data::DropRecord> firstReward() const;
};

/// The step the score heads for: the first above it, or the last once every step is reached.
struct NextStep {
    bool lockState = false;
    int currScore = 0;
    int maxScore = 0;
    data::DropRecord rewards;
};

/// The purchase counts of a text "id_count|id_count"; an id given twice sums its counts.
std::map<int, int> parseBuyTimes(std::string_view text);
/// The next step of a ladder for a score; none for an empty ladder.
std::optional<NextStep> nextStepOf(const std::vector<ScoreStep>& ladder, int score);
/// Percent of a bar from the score towards a step's score (0 for a step of no score), floored, at most 100.
int percentOf(int score, int stepScore);

/// What the next draw of a kind costs, as every button that draws it shows it: the recruit item while the bag holds
/// enough of it (its picture, "needed/held"), nothing when the draw is free ("免费"), else the sycee price.
struct DrawPrice {
    std::optional<std::string> icon;  // none when free
    std::string text;
};

class GetCardManager final : public Manager {
public:
    static constexpr Event<> UpdateScoreInfo{"GetCardManager.UpdateScoreInfo"};
    static constexpr std::string_view kResultRole = "logic.shop.GetRoleResultLayer";
    static constexpr std::string_view kResultItem = "logic.shop.GetItemResultLayer";
    static constexpr std::string_view kResultTen = "logic.shop.GetTenRoleResultLayer";
    /// The name of the draw effect's veil on the scene.
    static constexpr std::string_view kEffectVeil = "GetCardEffectVeil";

    GetCardManager();
    void restart() override { cardStateInfo_.clear(); }

    // --- the kinds and the draws ---------------------------------------------------------------------------------
    void SendQueryStateMsg();
    bool IsFreeGet(int kind);
    bool isGetCardFree(int kind) { return IsFreeGet(kind); }
    /// Kinds 1 and 2 only: kind 3 is never free.
    bool isHaveGetCardFree();
    /// Checks and sends a draw; true when the request went.
    bool SendGetCardMsg(int kind);
    int getGetRoleTimes(int kind);
    /// The sycee price of a kind (0 for another kind).
    int syceePrice(int kind) const;
    /// What the next draw of the kind costs, by the same steps the draw request pays in.
    DrawPrice drawPrice(int kind);
    const std::map<int, CardKindState>& cardStateInfo() const { return cardStateInfo_; }
    std::optional<CardKindState> stateOf(int kind) const;
    const std::vector<s2c::DrawnElement>& getCardTypeList() const { return getCardTypeList_; }
    double lastSendTime() const { return lastSendTime_; }

    void showGetEffect(int kind);
    void ShowGetOneRoleLayer(int kind, int index);
    void ShowGetOneItemLayer(int kind, int index);

    // --- the recruit-score ladder --------------------------------------------------------------------------------
    const std::vector<ScoreStep>& getScoreRewardList() const { return cardScoreData_; }
    const ScoreStep* scoreStep(int id) const;
    int getCurrentScore() const { return currentScore_; }
    std::int64_t getTotalScore() const;
    bool checkIsExistPubRecruitScore();
    std::optional<NextStep> getNextRewardData();
    void sendScoreCardBuy(int id);
    int getBuyTimesById(int id) const;

private:
    void GetRoleState(const s2c::GET_CARD_ROLE& reply);
    void GetRoleResult(const s2c::GET_CARD_ROLE_RESULT& reply);
    void receiveScoreCardMsg(const s2c::RECRUIT_PRIVILEGE_BUY_REPONSE& reply);
    void takeLadder(const s2c::GET_CARD_ROLE& reply);
    /// The veil's end: removes it and opens the result screens, once.
    void endEffect(int kind);
    double now() const;

    std::map<int, CardKindState> cardStateInfo_;
    double lastSendTime_ = 0;
    std::vector<s2c::DrawnElement> getCardTypeList_;
    std::vector<int> costList_;
    std::vector<ScoreStep> cardScoreData_;
    int currentScore_ = 0;
    std::map<int, int> cardScoreBuyTimes_;
    int BuyScoreCardId_ = 0;
    /// The veil of the draw effect running, to end once.
    std::weak_ptr<QKWidget> effectVeil_;
    bool effectRunning_ = false;
};

}  // namespace nf::recruit

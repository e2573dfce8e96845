/*
 * Takes a draw from the button to its result screen and keeps the recruit-score ladder beside it.
 * SendGetCardMsg settles how the draw is paid and sends it; GetRoleResult stores the kind's new
 * state and the drawn elements, then starts the effect, and endEffect opens the screen that fits
 * the stored list. The list must therefore be complete before the effect starts. GetRoleState
 * replaces the ladder, the score and the purchase counts, while receiveScoreCardMsg adjusts them
 * after a purchase. The three replies end by dispatching UpdateScoreInfo, so listeners read the
 * new state through the getters.
 */
#include "game/features/recruit/GetCardManager.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/Random.h"
#include "framework/core/SceneManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/recruit/RecruitRateTable.h"
#include "game/features/recruit/RecruitScreens.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKPanel.h"

namespace nf::recruit {
namespace {

// In the order of CardKind: the constructor copies them one by one into costList_, which
// syceePrice indexes by kind minus one.
constexpr const char* kPriceKeys[kKinds] = {"Recruit.Consume.Sycee.Hundred", "Recruit.Consume.Sycee.Million",
                                            "Recruit.Consume.Sycee.Million.Batch"};
constexpr int kMixSwaps = 30;
constexpr int kVeilOpacity = 200;
/// Above every screen, below the toasts.
constexpr int kVeilZ = 450;
constexpr std::string_view kEffect = "effect/NewCardEffect.xml";
/// The top-up that a shortage may lead to was asked for by recruiting.
constexpr int kPaySourceRecruit = 1;

// Turns the relative cool-down into an end on the server clock: cdTime 600 received at second 1000
// gives clientTime 1600. cdTime itself is never counted down, so a positive value means that a
// cool-down was running on arrival, not that it still runs.
CardKindState received(const s2c::CardState& s, double now) {
    CardKindState state{s.cardType.value_or(0), s.cdTime.value_or(0), s.freeTimes.value_or(0), 0};
    state.clientTime = now + state.cdTime;
    return state;
}

}  // namespace

bool isFreeDraw(int kind, const std::optional<CardKindState>& state, double now) {
    if (!state) return false;
    const bool cooling = state->cdTime > 0;
    switch (kind) {
        case 1:
            // Kind 1 needs both a draw left and an ended cool-down: with freeTimes 2 and
            // clientTime 1300 it is free from second 1300 on, with freeTimes 0 not at all.
            return state->freeTimes >= 1 && (!cooling || state->clientTime <= now);
        case 2:
            // Once a running cool-down has ended the count left does not matter.
            return cooling ? state->clientTime <= now : state->freeTimes >= 1;
        default:
            return false;
    }
}

void mixDrawOrder(std::vector<s2c::DrawnElement>& list, Random& random) {
    if (list.empty()) return;
    // The last valid index; for an empty list it would be -1, hence the return above.
    const int last = int(list.size()) - 1;
    for (int i = 0; i < kMixSwaps; ++i) {
        const int a = random.range(0, last), b = random.range(0, last);
        // Two equal picks use up one of the exchanges, so a list of one element passes through
        // unchanged.
        if (a != b) std::swap(list[std::size_t(a)], list[std::size_t(b)]);
    }
}

// The sycee prices are read once, here; syceePrice answers from costList_ and restart leaves them
// alone.
GetCardManager::GetCardManager() {
    addProto(&GetCardManager::GetRoleState);
    addProto(&GetCardManager::GetRoleResult);
    addProto(&GetCardManager::receiveScoreCardMsg);
    for (const char* key : kPriceKeys) costList_.push_back(int(data::ConstantData().getValue(key)));
}

double GetCardManager::now() const { return data::GetGameTime(); }

// Hands out a copy, and none for a kind the server has not reported yet, which isFreeDraw takes as
// not free.
std::optional<CardKindState> GetCardManager::stateOf(int kind) const {
    const auto it = cardStateInfo_.find(kind);
    return it == cardStateInfo_.end() ? std::nullopt : std::optional(it->second);
}

int GetCardManager::syceePrice(int kind) const {
    return kind >= 1 && kind <= kKinds ? costList_[std::size_t(kind - 1)] : 0;
}

// Keeps the payment order of SendGetCardMsg, so a held recruit item hides a free draw. A change of
// order in one must be made in the other, or the button shows a price that is not the one paid.
DrawPrice GetCardManager::drawPrice(int kind) {
    constexpr const char* kSyceeIcon = "icon/res/gold.png";
    const auto* rate = RecruitRateData().objectByID(kind);
    const int held = rate ? the<model::BagManager>().getItemNumById(rate->consume_goods_id) : 0;
    // With 1 needed and 5 held the text is "1/5". Without a rate row the item is left out and the
    // draw is free or costs sycee.
    if (rate && held >= rate->consume_goods_num) {
        const auto item = data::getReward({toInt(data::EnumDropType::GOODS), rate->consume_goods_id, 1});
        return {item && item->path ? *item->path : std::string(kSyceeIcon),
                std::to_string(rate->consume_goods_num) + "/" + std::to_string(held)};
    }
    if (IsFreeGet(kind)) return {std::nullopt, data::text("GetRole_free")};
    return {std::string(kSyceeIcon), std::to_string(syceePrice(kind))};
}

// --- the kinds and the draws ----------------------------------------------------------------------------------------

void GetCardManager::SendQueryStateMsg() { send(c2s::QUERY_GET_ROLE{}); }

// Worked out from the clock at each call, so a kind turns free when its cool-down ends without a
// new message.
bool GetCardManager::IsFreeGet(int kind) { return isFreeDraw(kind, stateOf(kind), now()); }

bool GetCardManager::isHaveGetCardFree() { return IsFreeGet(1) || IsFreeGet(2); }

int GetCardManager::getGetRoleTimes(int kind) {
    return the<model::MainPlayer>().getVipRuleTimesByCode(vipRuleCode(kind));
}

// Nothing goes out until the payment is settled and the one-second limit is passed. Payment by
// item is not told to the server: the request carries just the kind and the free flag, which is
// false for an item draw as for a sycee draw.
bool GetCardManager::SendGetCardMsg(int kind) {
    if (kind < 1 || kind > kKinds) return false;
    bool byItem = false;
    if (const auto* rate = RecruitRateData().objectByID(kind))
        if (const auto item = the<model::BagManager>().getItemById(rate->consume_goods_id))
            byItem = item->getNum() >= rate->consume_goods_num;
    // Stays false when the item pays, so a free draw that is also open is not claimed by this
    // request.
    bool free = false;
    if (!byItem) {
        free = IsFreeGet(kind);
        // Only a draw that neither the item nor a free turn covers reaches the sycee check. A
        // shortage notes recruiting as the source of a top-up and ends the attempt.
        if (!free && !the<model::MainPlayer>().isEnoughSycee(syceePrice(kind), true)) {
            the<top_up::PayManager>().setPaySource(kPaySourceRecruit);
            return false;
        }
        if (!free && !the<top_up::VipRuleManager>().showUsedGoldTimeLayer(getGetRoleTimes(kind), vipRuleCode(kind),
                                                                          data::text("getRoleLayer_txt1")))
            return false;
    }
    const double t = now();
    // One request a server-clock second.
    if (t - lastSendTime_ < 1) return false;
    showLoading();
    send(c2s::GET_CARD_ROLE{kind, free});
    // Set only when a request went, so refused taps do not lengthen the wait: after a draw at
    // 100.0 a tap at 100.4 is dropped and one at 101.0 goes.
    lastSendTime_ = t;
    return true;
}

// Ladder, counts and score are emptied first because takeLadder appends and adds to them; a reply
// without ladder data thus leaves them empty and the score at 0.
void GetCardManager::GetRoleState(const s2c::GET_CARD_ROLE& reply) {
    cardScoreData_.clear();
    cardScoreBuyTimes_.clear();
    currentScore_ = 0;
    if (reply.stateList) {
        const double t = now();
        // A list of fewer than three states leaves the missing kinds as they were.
        for (int k = 1; k <= kKinds && k <= int(reply.stateList->size()); ++k) {
            // The place in the list decides the kind, the first state being kind 1; the cardType
            // received is overwritten to match.
            CardKindState state = received((*reply.stateList)[std::size_t(k - 1)], t);
            state.cardType = k;
            cardStateInfo_[k] = state;
        }
    }
    takeLadder(reply);
    dispatch(UpdateScoreInfo);
}

void GetCardManager::GetRoleResult(const s2c::GET_CARD_ROLE_RESULT& reply) {
    hideAllLoading();
    const s2c::CardState state = reply.state.value_or(s2c::CardState{});
    const int kind = state.cardType.value_or(0);
    // A reply without a state has kind 0, and no entry is stored for it.
    if (kind >= 1 && kind <= kKinds) cardStateInfo_[kind] = received(state, now());
    getCardTypeList_ = reply.element.value_or(std::vector<s2c::DrawnElement>{});
    // Must come before showGetEffect, which may end at once and open the screen on this list. Only
    // the order changes, not what was drawn.
    if (kind == int(CardKind::MillionBatch)) mixDrawOrder(getCardTypeList_, the<LooksRandom>());
    showGetEffect(kind);
    if (reply.addScore) {
        currentScore_ += *reply.addScore;
        if (*reply.addScore != 0)
            toastMessage(data::stringUtils::format(data::text("PubRecuitScoreTips7"), *reply.addScore).value_or(""));
    }
    dispatch(UpdateScoreInfo);
}

void GetCardManager::showGetEffect(int kind) {
    if (auto old = effectVeil_.lock()) old->removeFromParent();
    effectVeil_.reset();
    // Set before the scene is looked up: without a scene endEffect is called directly, and it
    // returns early unless this is true.
    effectRunning_ = true;
    auto* scene = currentScene();
    if (!scene) return endEffect(kind);
    auto veil = QKPanel::create();
    veil->setName(std::string(kEffectVeil));
    veil->setSize(the<SceneManager>().stack().getWinSize());
    veil->setBackGroundColorType(BackGroundColorType::Solid);
    veil->setBackGroundColor({0, 0, 0});
    veil->setBackGroundColorOpacity(kVeilOpacity);
    veil->setTouchEnabled(true);
    // A tap during the effect ends it early and does not reach the widgets beneath.
    veil->setSwallowTouch(true);
    veil->addZQListener(QKWIDGET_CLICK, [this, kind](QKWidget&) { endEffect(kind); });
    scene->addChild(veil, kVeilZ);
    // Stored before play, since the end callback compares its veil with this one and a missing
    // effect calls it at once.
    effectVeil_ = veil;
    play_zhaomu_pengwan();
    const Size size = veil->getSize();
    // A missing effect ends at once, so the veil never stays.
    kit::EffectPlayer::play(*veil, kEffect,
                            {.at = {size.width / 2, size.height / 2},
                             .loop = false,
                             .onEnd = [this, kind, weak = std::weak_ptr<QKWidget>(veil)] {
                                 // The weak pointer does not keep the veil alive, and the
                                 // comparison drops a late end from an earlier draw's veil, which
                                 // would otherwise cut the new effect short.
                                 const auto mine = weak.lock();
                                 if (mine && mine == effectVeil_.lock()) endEffect(kind);
                             }});
}

void GetCardManager::endEffect(int kind) {
    // The animation's end and a tap on the veil may both come: the first one ends the effect.
    if (!effectRunning_) return;
    // Cleared before the veil is removed, so a second end arriving during the removal returns
    // above.
    effectRunning_ = false;
    if (auto veil = effectVeil_.lock()) veil->removeFromParent();
    effectVeil_.reset();
    // A reply without elements closes the veil and opens no screen; it also keeps front() below
    // from reading an empty list.
    if (getCardTypeList_.empty()) return;
    if (kind == int(CardKind::MillionBatch)) return openTenResultScreen(kind);
    // Kinds 1 and 2 are judged by the first element alone; one without a resType opens the item
    // screen unless ROLE is 0.
    if (getCardTypeList_.front().resType.value_or(0) == toInt(data::EnumDropType::ROLE))
        ShowGetOneRoleLayer(kind, 1);
    else
        ShowGetOneItemLayer(kind, 1);
}

void GetCardManager::ShowGetOneRoleLayer(int kind, int index) { openRoleResultScreen(kind, index); }

void GetCardManager::ShowGetOneItemLayer(int kind, int index) { openItemResultScreen(kind, index); }

// --- the recruit-score ladder ---------------------------------------------------------------------------------------

std::optional<data::DropRecord> ScoreStep::firstReward() const {
    // "kind,id,count|kind,id,count": only the first entry is shown and used.
    const std::string_view text = rewards;
    const std::string_view first = text.substr(0, std::min(text.find('|'), text.size()));
    if (first.empty()) return std::nullopt;
    int kind = 0, id = 0;
    long long number = 0;
    // Kind and id are required, the count is not: "1,5" gives a count of 0.
    if (std::sscanf(std::string(first).c_str(), "%d,%d,%lld", &kind, &id, &number) < 2) return std::nullopt;
    return data::DropRecord{kind, id, number};
}

// "1_2|3_1|1_1" gives 3 for id 1 and 1 for id 3. An empty text and "0" both mean no purchases, and
// a piece without an underscore is skipped.
std::map<int, int> parseBuyTimes(std::string_view text) {
    std::map<int, int> counts;
    if (text.empty() || text == "0") return counts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view piece = text.substr(start, bar - start);
        if (const auto cut = piece.find('_'); cut != std::string_view::npos) {
            const int id = std::atoi(std::string(piece.substr(0, cut)).c_str());
            counts[id] += std::atoi(std::string(piece.substr(cut + 1)).c_str());
        }
        // After the last piece bar equals the text's size, so start passes it and the loop ends.
        start = bar + 1;
    }
    return counts;
}

// Takes the first match in list order without sorting, so the ladder has to ascend by
// consumeScore. For steps 100, 300 and 500, a score of 100 heads for 300, and 500 gives the last
// step with lockState true.
std::optional<NextStep> nextStepOf(const std::vector<ScoreStep>& ladder, int score) {
    if (ladder.empty()) return std::nullopt;
    const auto above =
        std::find_if(ladder.begin(), ladder.end(), [&](const ScoreStep& s) { return s.consumeScore > score; });
    const bool reachedAll = above == ladder.end();
    const ScoreStep& step = reachedAll ? ladder.back() : *above;
    return NextStep{reachedAll, score, step.consumeScore, step.firstReward().value_or(data::DropRecord{})};
}

int percentOf(int score, int stepScore) {
    if (stepScore <= 0) return 0;
    // Multiplied in 64 bits, as a score above about 21 million times 100 would overflow an int.
    // 250 of 300 gives 83; a negative score gives 0.
    return int(std::clamp<std::int64_t>(std::int64_t(score) * 100 / stepScore, 0, 100));
}

void GetCardManager::takeLadder(const s2c::GET_CARD_ROLE& reply) {
    for (const auto& s : reply.rewardList.value_or(std::vector<s2c::ScoreStep>{}))
        cardScoreData_.push_back({s.id.value_or(0), s.consumeScore.value_or(0), s.consumeSycee.value_or(0),
                                  s.limitTimes.value_or(0), s.rewards.value_or("")});
    if (!reply.recruitPrivilegeInfo) return;
    currentScore_ = reply.recruitPrivilegeInfo->score.value_or(0);
    for (const auto& [id, count] : parseBuyTimes(reply.recruitPrivilegeInfo->buyTimes.value_or("")))
        cardScoreBuyTimes_[id] += count;
}

// The pointer leads into cardScoreData_ and is void once the next GetRoleState rebuilds the list.
const ScoreStep* GetCardManager::scoreStep(int id) const {
    for (const auto& step : cardScoreData_)
        if (step.id == id) return &step;
    return nullptr;
}

// Adds back what purchases used up: 120 now plus two purchases of a 50 step give 220. Counts whose
// id is not on the ladder add nothing.
std::int64_t GetCardManager::getTotalScore() const {
    std::int64_t total = currentScore_;
    for (const auto& [id, count] : cardScoreBuyTimes_)
        if (const auto* step = scoreStep(id); step && count != 0) total += std::int64_t(count) * step->consumeScore;
    return total;
}

bool GetCardManager::checkIsExistPubRecruitScore() {
    const auto event = the<events::OperationActivitiesManager>().ActivityWithType(
        events::OperationActivitiesManager::Type_Pub_Recruit_SCORE);
    if (!event || event->status == 0) return false;
    const double t = the<model::MainPlayer>().getNowtime();
    // An event without a begin or an end is not running.
    return event->beginTime && event->endTime && double(*event->beginTime) <= t && t <= double(*event->endTime);
}

std::optional<NextStep> GetCardManager::getNextRewardData() {
    if (!checkIsExistPubRecruitScore()) return std::nullopt;
    return nextStepOf(cardScoreData_, currentScore_);
}

void GetCardManager::sendScoreCardBuy(int id) {
    // Kept for receiveScoreCardMsg, which books the purchase under this id.
    BuyScoreCardId_ = id;
    send(c2s::RECRUIT_PRIVILEGE_BUY_REQUEST{id});
    showLoading();
}

void GetCardManager::receiveScoreCardMsg(const s2c::RECRUIT_PRIVILEGE_BUY_REPONSE& reply) {
    hideLoading();
    // The score is the server's figure, not a local subtraction; a reply without one leaves it as
    // it was.
    currentScore_ = reply.score.value_or(currentScore_);
    ++cardScoreBuyTimes_[BuyScoreCardId_];
    dispatch(UpdateScoreInfo);
}

int GetCardManager::getBuyTimesById(int id) const {
    const auto it = cardScoreBuyTimes_.find(id);
    return it == cardScoreBuyTimes_.end() ? 0 : it->second;
}

}  // namespace nf::recruit

namespace nf::recruit {
const RecruitRateTable& RecruitRateData() { return data::db().table<RecruitRateTable>(); }
}  // namespace nf::recruit

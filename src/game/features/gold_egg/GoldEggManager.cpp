/*
 * Keeps the golden eggs' state as the server reports it, sends the requests and opens the
 * feature's screens. Each reply handler stores its data, and those that dispatch an event do so
 * last, so listeners can query the manager from inside the event. A smash result is only stored
 * and announced here; showResult() opens its screen when the main screen's animation asks for it.
 * The preview, pool and grand prize texts are parsed when they arrive, so the queries work on
 * finished records.
 */
#include "game/features/gold_egg/GoldEggManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "framework/core/Random.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/gold_egg/GoldEggCheckRewardLayer.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/gold_egg/GoldEggRoleResultLayer.h"
#include "game/features/gold_egg/GoldEggTenRoleResultLayer.h"
#include "game/model/MainPlayer.h"

namespace nf::gold_egg {
namespace {

// A split that yields nothing becomes an empty list, so callers need to check only the number of
// pieces.
std::vector<std::string> piecesOf(std::string_view text, std::string_view separator) {
    return text::split(text, separator).value_or(std::vector<std::string>{});
}

// Accepts a text only if all of it is one number: "12" gives 12, while "12a", " 12", an empty text
// and a value too large for the type give none.
std::optional<long long> numberOf(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A display record of "kind,id[,number]" pieces; none for a piece that names nothing the tables know.
std::optional<data::RewardDisplay> displayOf(const std::vector<std::string>& fields, long long number) {
    if (fields.size() < 2) return std::nullopt;
    const auto kind = numberOf(fields[0]), id = numberOf(fields[1]);
    if (!kind || !id) return std::nullopt;
    return data::getReward(data::DropRecord{int(*kind), int(*id), number});
}

// Compares the optional fields as they are, so a missing number differs from 0 here, unlike in
// IsRewardGot().
bool sameReward(const s2c::EggReward& a, const s2c::EggReward& b) {
    return a.resType == b.resType && a.resId == b.resId && a.number == b.number && a.isSpecial == b.isSpecial;
}

void openEggScreen(std::string_view path, LayerMode mode, std::optional<LayerTween> tween = std::nullopt) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(path, mode, tween);
    alerts.show();
}

/// Adds a result screen, tells it the egg of the last result and shows it.
template <class T>
void openResult(const std::shared_ptr<T>& layer, LayerMode mode, int eggType) {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, mode);
    layer->setEggType(eggType);
    alerts.show();
}

}  // namespace

GoldEggManager::GoldEggManager() {
    // No message id is passed; the handler's parameter type is what ties it to its message.
    addProto(&GoldEggManager::onInfo);
    addProto(&GoldEggManager::onResult);
    addProto(&GoldEggManager::onRecords);
    addProto(&GoldEggManager::onLiveWin);
    addProto(&GoldEggManager::onRank);
    addProto(&GoldEggManager::onCrossRank);
    addProto(&GoldEggManager::onColorData);
    addProto(&GoldEggManager::onBrush);
}

// --- requests ---------------------------------------------------------------------------------------------------

void GoldEggManager::RequestCheckGoldEggInfo() {
    // The loading sign put up by a request is taken down by the handler of its reply, onInfo() for
    // this one. A new request that shows it needs a handler that hides it.
    showLoading();
    send(c2s::GOLD_EGG_INFO{});
}

// Sends without looking at hammers or chances, so callers check these first, as the main screen's
// smash() does. The reply is handled by onResult().
void GoldEggManager::RequestBreakGoldEgg(int type, int count) {
    showLoading();
    send(c2s::GOLD_EGG_RESULT{type, count});
}

// Takes how many records the caller already has and how many more it wants; 0 held asks from the
// newest on.
void GoldEggManager::RequestGoldEggRecord(int held, int wanted, int type) {
    showLoading();
    send(c2s::EGG_RECORD_LIST{held, wanted, type});
}

void GoldEggManager::RequestBrushTDJ() {
    showLoading();
    send(c2s::REFRESH_COLOR_EGG_REQUEST{});
}

// Shows no loading sign, and takeRank() accordingly hides none.
void GoldEggManager::refreshRankList() { send(c2s::FRESH_EGG_RANK{}); }

// --- texts ------------------------------------------------------------------------------------------------------

std::vector<data::RewardDisplay> GoldEggManager::parsePreview(std::string_view text) {
    std::vector<data::RewardDisplay> out;
    for (const std::string& entry : piecesOf(text, "&"))
        if (auto reward = displayOf(piecesOf(entry, ","), 1)) out.push_back(std::move(*reward));
    return out;
}

std::vector<data::RewardDisplay> GoldEggManager::parsePool(std::string_view text) {
    std::vector<data::RewardDisplay> out;
    for (const std::string& entry : piecesOf(text, "&")) {
        const auto fields = piecesOf(entry, ",");
        // The third piece is the quantity: "2,15,30&2,16" gives 30 of the first and 1 of the
        // second. An unreadable quantity also counts as 1 and does not drop the entry.
        const long long number = fields.size() > 2 ? numberOf(fields[2]).value_or(1) : 1;
        if (auto reward = displayOf(fields, number)) out.push_back(std::move(*reward));
    }
    return out;
}

// Reads the reward before the first "&" and the refresh cost after it: "2,15,1&50" is one of item
// 15 of kind 2, at a cost of 50. A missing or unreadable cost leaves the default of GrandPrize,
// and an unresolved reward leaves it without one.
GrandPrize GoldEggManager::parseGrandPrize(std::string_view text) {
    const auto parts = piecesOf(text, "&");
    GrandPrize prize;
    if (parts.empty()) return prize;
    const auto fields = piecesOf(parts[0], ",");
    prize.reward = displayOf(fields, fields.size() > 2 ? numberOf(fields[2]).value_or(1) : 1);
    if (parts.size() > 1)
        if (const auto cost = numberOf(parts[1])) prize.cost = int(*cost);
    return prize;
}

// --- replies ----------------------------------------------------------------------------------------------------

void GoldEggManager::onInfo(const s2c::GOLD_EGG_INFO& message) {
    hideLoading();
    for (const s2c::EggConfig& config : message.configList.value_or(std::vector<s2c::EggConfig>{})) {
        EggInfo& egg = EggInfoList_[config.type.value_or(0)];
        // Replaces the whole entry, so no reward or cost from an earlier message lingers. Eggs the
        // message does not list keep what they had.
        egg = EggInfo{config, {}, {}, {}};
        // The pool and the grand prize are used only when both texts came; with either one missing
        // the colour egg falls back to the plain preview of its config.
        if (config.type == ColorEgg && message.ColorEggInfoReward && message.ColorEggSpecialReward) {
            const GrandPrize prize = parseGrandPrize(*message.ColorEggSpecialReward);
            egg.rewardSpecial = prize.reward;
            egg.brushCost = prize.cost;
            egg.rewardList = parsePool(*message.ColorEggInfoReward);
        } else {
            egg.rewardList = parsePreview(config.reward.value_or(""));
        }
    }
}

// Adds the ordinary rewards of a colour egg result to the list of those already won, leaving out
// the grand prize. With A in the list, a result of A, B and B leaves A, B, B.
void GoldEggManager::collectColourWins(const std::vector<s2c::EggReward>& rewards) {
    // Judged against the list as it stood before this result, so that duplicates of one result all count.
    const std::vector<s2c::EggReward> before = gotRewardList_;
    for (const s2c::EggReward& reward : rewards) {
        if (reward.isSpecial.value_or(0) == 1) continue;
        const bool known = std::ranges::any_of(before, [&](const auto& got) { return sameReward(got, reward); });
        if (!known) gotRewardList_.push_back(reward);
    }
}

// Stores a smash's result and then announces it. The screens read the stored state during the
// event, so the dispatch has to stay last.
void GoldEggManager::onResult(const s2c::GOLD_EGG_RESULT& message) {
    hideLoading();
    GoldEggReward_ = message;
    // A separate copy for the cards: the shuffle below reorders this one and leaves the order in
    // GoldEggReward_ as the server sent it.
    getCardTypeList_ = message.rewardList.value_or(std::vector<s2c::EggReward>{});
    if (getCardTypeList_.size() > std::size_t(kShuffleAbove)) {
        auto& random = the<RulesRandom>();
        const int n = int(getCardTypeList_.size());
        for (int i = 0; i < kShuffleSwaps; ++i) {
            // Positions are drawn from 1 to n and reduced by one for the index. Drawing the same
            // position twice uses up a round without a swap.
            const int a = random.range(1, n), b = random.range(1, n);
            if (a != b) std::swap(getCardTypeList_[a - 1], getCardTypeList_[b - 1]);
        }
    }
    colorEggTime_ = message.count;
    const int type = message.type.value_or(0);
    if (type == ColorEgg) collectColourWins(getCardTypeList_);
    // A free smash is used up by any smash of that egg; clearing it before the dispatch lets the
    // redraw in the listener hide the free mark.
    if (auto it = EggInfoList_.find(type); it != EggInfoList_.end()) it->second.config.freeTime = 0;
    curScore_ = message.score;
    dispatch(GET_HIT_EGG_EVENT, message);
}

void GoldEggManager::onRecords(const s2c::EGG_RECORD_LIST& message) {
    hideLoading();
    const int type = message.type.value_or(0);
    const RecordArrival arrival = records_.receive(type, message.recordList);
    // Only the server-wide list feeds the marquee, and only when the reply carries records; the
    // player's own records leave it alone.
    if (message.recordList && type == RecordLists<s2c::EggWin>::kServer) {
        const auto& others = records_.list(type);
        // Copies the front of the list, limited to its actual size, so a list shorter than the
        // marquee's length is taken whole.
        showOtherHistory_.assign(others.begin(),
                                 others.begin() + std::min<std::ptrdiff_t>(ShowHistoryLength, others.size()));
        dispatch(Show_Histroy_Notice);
    }
    // Sent even when no records came, so a waiting record screen still learns that its request was
    // answered.
    dispatch(GET_RECORD_EGG_EVENT, arrival);
}

void GoldEggManager::onLiveWin(const s2c::EGG_RECORD_SHOW_LIST& message) {
    if (!message.recordList) return;
    // The newest win goes in front. One record enters per message, so dropping one from the back
    // is enough to keep the length within the limit.
    showOtherHistory_.insert(showOtherHistory_.begin(), *message.recordList);
    if (showOtherHistory_.size() > std::size_t(ShowHistoryLength)) showOtherHistory_.pop_back();
    dispatch(Show_Histroy_Notice);
}

void GoldEggManager::takeRank(const std::optional<s2c::EggOwnRank>& own,
                              const std::optional<std::vector<s2c::EggRank>>& list) {
    // A missing own rank resets it to an empty record, while a missing list keeps the rows already
    // held. Both the server and the cross-server reply end here and fill the same two fields.
    myRank_ = own.value_or(s2c::EggOwnRank{});
    if (list) rankList_ = *list;
    dispatch(Fresh_Rank_Notice);
}

void GoldEggManager::onRank(const s2c::FRESH_EGG_RANK_RESULT& message) { takeRank(message.player, message.list); }

void GoldEggManager::onCrossRank(const s2c::FRESH_EGG_CROSS_RANK_RESULT& message) {
    takeRank(message.player, message.list);
}

void GoldEggManager::onColorData(const s2c::COLOR_EGG_DATA_RESPONSE& message) {
    hideLoading();
    colorEggTime_ = message.count;
    curScore_ = message.score;
    // The server's list is the full state and replaces what collectColourWins() had gathered; a
    // missing list means nothing has been won.
    gotRewardList_ = message.rewardList.value_or(std::vector<s2c::EggReward>{});
    dispatch(COLOR_EGG_DATA);
}

void GoldEggManager::onBrush(const s2c::REFRESH_COLOR_EGG_RESPONSE& message) {
    hideLoading();
    const GrandPrize prize = parseGrandPrize(message.ColorEggSpecialReward.value_or(""));
    // Creates the entry if the eggs' data has not arrived yet. Only the grand prize and its cost
    // change; the pool stays.
    EggInfo& colour = EggInfoList_[ColorEgg];
    colour.rewardSpecial = prize.reward;
    colour.brushCost = prize.cost;
    const bool newCycle = message.clearRewardState.value_or(0) == 1;
    // Emptied before the event, so listeners asking IsRewardGot() see the new cycle with nothing
    // won.
    if (newCycle) gotRewardList_.clear();
    dispatch(FRESH_COLOR_EGG_TDJ, newCycle);
}

// --- queries ----------------------------------------------------------------------------------------------------

const EggInfo* GoldEggManager::getEggInfo(int type) const {
    const auto it = EggInfoList_.find(type);
    return it == EggInfoList_.end() ? nullptr : &it->second;
}

// How many smashes the player can pay for, rounded down: 37 hammers at a cost of 10 allow 3. The
// colour egg uses its own count, and an egg without data gives 0.
int GoldEggManager::getMaxEggTimes(int type) const {
    if (type == ColorEgg) return getColorEggTimes();
    const EggInfo* egg = getEggInfo(type);
    if (!egg) return 0;
    const int cost = egg->config.number.value_or(1);
    const std::int64_t held = getHammersHeld(type);
    // A hammer cost of 0 bounds nothing: the most any screen offers.
    if (cost <= 0) return held > 0 ? kMaxOffered : 0;
    return int(held / cost);
}

std::int64_t GoldEggManager::getHammersHeld(int type) const {
    const EggInfo* egg = getEggInfo(type);
    if (!egg) return 0;
    // The hammer is whatever item the egg's config names as its cost; a config without a kind is
    // taken to mean ordinary goods.
    const s2c::EggConfig& c = egg->config;
    return the<model::MainPlayer>().getGoodsNum(model::CostRecord{
        data::EnumDropType(c.resType.value_or(int(data::EnumDropType::GOODS))), c.resId, c.number.value_or(1)});
}

// Matches kind, id and quantity, so the same item in another quantity counts as not won. A missing
// quantity on either side is read as 0.
bool GoldEggManager::IsRewardGot(const std::optional<data::RewardDisplay>& reward) const {
    if (!reward) return false;
    return std::ranges::any_of(gotRewardList_, [&](const s2c::EggReward& got) {
        return got.resType == reward->type && got.resId == reward->itemid &&
               got.number.value_or(0) == reward->number.value_or(0);
    });
}

// Lit by a free silver smash or by a chance at the colour egg. Hammers in hand do not light it.
bool GoldEggManager::isRedPoint() const {
    const EggInfo* silver = getEggInfo(SliverEgg);
    return (silver && silver->config.freeTime.value_or(0) > 0) || getColorEggTimes() > 0;
}

// --- operations -------------------------------------------------------------------------------------------------

void GoldEggManager::resetFreeTime() {
    // Restores the free smash only where the config has the field at all, so an egg that came
    // without one does not gain it. The update event is sent either way.
    if (auto it = EggInfoList_.find(SliverEgg); it != EggInfoList_.end() && it->second.config.freeTime)
        it->second.config.freeTime = 1;
    dispatch(GOLD_EGG_UPDATE);
}

void GoldEggManager::openGoldEggMainLayer() {
    auto& events = the<events::OperationActivitiesManager>();
    // Checked before anything is requested, so a closed event costs a message and no traffic.
    if (!events.ActivityTypeIsOpen(events::OperationActivitiesManager::Type_Hit_Egg)) {
        toastMessage(data::text("GoldEggManager_no_eggacitivty"));
        return;
    }
    // Each opening asks for the newest page of other players' wins: the list starts again, so the marquee shows
    // the newest five and holds no record twice.
    records_.clear(RecordLists<s2c::EggWin>::kServer);
    // The reply comes back through onRecords(), which fills the marquee of the screen opened next.
    RequestGoldEggRecord(0, ShowHistoryLength, RecordLists<s2c::EggWin>::kServer);
    openEggScreen(kMainLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
}

void GoldEggManager::showResult() {
    // The conditional yields a temporary copy, and binding it to this reference keeps it alive to
    // the end of the function.
    const auto& rewards = GoldEggReward_ ? GoldEggReward_->rewardList.value_or(std::vector<s2c::EggReward>{})
                                         : std::vector<s2c::EggReward>{};
    if (rewards.empty()) return;
    if (rewards.size() == 1) {
        // A lone reward opens its own screen, for a hero or for anything else, with position 1
        // because the result holds just that one. Two or more share the multi-card screen.
        if (rewards.front().resType == int(data::EnumDropType::ROLE)) return ShowGetOneRoleLayer(kSingleCard, 1);
        return ShowGetOneItemLayer(kSingleCard, 1);
    }
    auto multi = makeLayer<GoldEggTenRoleResultLayer>(kMultiCard);
    // The hero screen finds it by this name when it closes.
    multi->setLayerName(std::string(kTenRoleResultLayer));
    openResult(multi, LayerMode::BlockAndGray, GoldEggReward_->type.value_or(0));
}

void GoldEggManager::CheckEggReward(int type) {
    // The colour egg has a preview screen of its own, opened by path; the other two share one that
    // is handed the list, empty if the egg has no data.
    if (type == ColorEgg) return openEggScreen(kColorRewardLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    const EggInfo* egg = getEggInfo(type);
    GoldEggCheckRewardLayer::open(egg ? egg->rewardList : std::vector<data::RewardDisplay>{}, std::string{});
}

int GoldEggManager::lastEggType() const { return GoldEggReward_ ? GoldEggReward_->type.value_or(0) : 0; }

void GoldEggManager::ShowGetOneRoleLayer(int cardType, int index) {
    // Takes the egg from the last stored result, so it belongs after onResult(); with no result
    // yet the type is 0.
    openResult(makeLayer<GoldEggRoleResultLayer>(cardType, index), LayerMode::Block, lastEggType());
}

void GoldEggManager::ShowGetOneItemLayer(int cardType, int index) {
    openResult(makeLayer<GoldEggItemResultLayer>(cardType, index), LayerMode::BlockAndGray, lastEggType());
}

void GoldEggManager::ShowRecordLayer() { openEggScreen(kRecordLayer, LayerMode::BlockAndGray); }

// Empties the stored eggs, wins, ranks and colour egg progress without sending an event, so a
// screen that is open is not redrawn by this call.
void GoldEggManager::restart() {
    EggInfoList_.clear();
    showOtherHistory_.clear();
    rankList_.clear();
    myRank_ = {};
    colorEggTime_ = 0;
    gotRewardList_.clear();
    curScore_ = 0;
}

}  // namespace nf::gold_egg

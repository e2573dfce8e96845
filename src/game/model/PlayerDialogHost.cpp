/*
 * Answers the shared dialogs' questions and carries out their actions by forwarding to the player
 * model and the feature managers. Player values are read straight from MainPlayer. Managers
 * fetched with find() may be absent, and each such method then gives a fixed answer, does nothing
 * or hands over to the DialogHost base. Other screens open through openFeature(), which takes a
 * feature name and a callback on its manager.
 */
#include "game/model/PlayerDialogHost.h"

#include <cmath>

#include "framework/core/Director.h"
#include "game/common/FeatureCalls.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/mall/MallManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"

namespace nf::model {

int PlayerDialogHost::teamLevel() const { return the<MainPlayer>().getLevel(); }

int PlayerDialogHost::vipLevel() const { return the<MainPlayer>().getVipLevel(); }

// No record gives nullopt, which a caller can tell apart from a record with zero times left. The
// first value is computed at the time of the call, so the returned struct is a snapshot and does
// not follow later refills.
std::optional<ChallengeTimes> PlayerDialogHost::challengeTimes(data::EnumRecoverableResType type) const {
    const auto* record = the<MainPlayer>().GetChallengeTimesInfo(type);
    if (!record) return std::nullopt;
    return ChallengeTimes{record->getLeftChallengeTimes(), record->maxValue, record->dailyBuyTimes,
                          record->dailyMaxBuyTimes};
}

void PlayerDialogHost::openTopUp() {
    openFeature<top_up::PayManager>("top_up", [](top_up::PayManager& pay) { pay.showPayLayer(); });
}

bool PlayerDialogHost::isEnoughSycee(double need) {
    // Rounds up before the integer cast, which alone would drop the fraction: a need of 10.2 is
    // checked as 11, not 10.
    return the<MainPlayer>().isEnoughSycee(static_cast<std::int64_t>(std::ceil(need)), true);
}

int PlayerDialogHost::usedDeclarations() const { return the<MainPlayer>().getVipDeclarationFreeTimes(); }

int PlayerDialogHost::registerDay() const { return the<MainPlayer>().getRegisterDay(); }

std::int64_t PlayerDialogHost::totalRecharge() const { return the<MainPlayer>().getTotalRecharge(); }

bool PlayerDialogHost::serverSwitch(int type) const { return the<MainPlayer>().getServerSwitchStatue(type); }

// Without a guide manager every function counts as open, so nothing is locked by its absence.
bool PlayerDialogHost::isFunctionOpen(int functionId) const {
    const auto* guides = Game::current().find<guide::PlayerGuideManager>();
    return !guides || guides->isFunctionOpen(functionId);
}

// Here the absent manager means false, the opposite default to isFunctionOpen(): no guide, no
// running tutorial.
bool PlayerDialogHost::tutorialRunning() const {
    const auto* guides = Game::current().find<guide::PlayerGuideManager>();
    return guides && guides->isTutorialRunning();
}

void PlayerDialogHost::restartTutorial() {
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) guides->restart();
}

}  // namespace nf::model

namespace nf::model {

int PlayerDialogHost::bagCount(int itemId) const {
    auto* bag = Game::current().find<model::BagManager>();
    return bag ? bag->getItemNumById(itemId) : 0;
}

// The callback runs when the bag reports the result, not when this method returns. Without a bag
// the base class takes over, callback included.
void PlayerDialogHost::useBatchItem(int itemId, int count, std::function<void()> used) {
    auto* bag = Game::current().find<model::BagManager>();
    if (!bag) return DialogHost::useBatchItem(itemId, count, std::move(used));
    // Listens before the request goes out, so a result raised during the call below is not missed.
    // The lambda keeps its own copy of the callback, since the parameter is gone by the time a
    // later result arrives.
    if (used)
        the<Director>().events().listenOnce(scope_, model::BagManager::ITEMBATCH_USED_RESULT, [itemId, used](int id) {
            // The event carries an item id, and a result for another item must not run this
            // callback.
            if (id == itemId) used();
        });
    bag->useBatchItem(itemId, count);
}

void PlayerDialogHost::useItem(int itemId, bool single) {
    auto* bag = Game::current().find<model::BagManager>();
    if (!bag) return DialogHost::useItem(itemId, single);
    bag->useItem(itemId, single);
}

}  // namespace nf::model

namespace nf::model {

void PlayerDialogHost::openMall() {
    // Returning the void call ends the method here, so the base version runs just when there is no
    // mall manager.
    if (auto* mall = Game::current().find<mall::MallManager>()) return mall->openMallLayer();
    DialogHost::openMall();
}

void PlayerDialogHost::openRecruit() {
    if (auto* mall = Game::current().find<mall::MallManager>()) return mall->openRecruitLayer();
    DialogHost::openRecruit();
}

// The purchase dialog of the row selling the item, offered again after a top-up that raised the VIP level.
void PlayerDialogHost::openItemShop(int itemId, std::function<void()> bought) {
    // The callback is passed on as a copy here and moved only in the fallback, where it is no
    // longer needed.
    if (auto* mall = Game::current().find<mall::MallManager>())
        return mall->openItemShoppingLayer(itemId, bought, true);
    DialogHost::openItemShop(itemId, std::move(bought));
}

}  // namespace nf::model

namespace nf::model {

// The activity hub on its tower entry.
void PlayerDialogHost::openClimbHub() {
    openFeature<hubs::ActivityManager>("hubs", [](auto& hub) { hub.showLayer(hubs::ActivityManager::TAP_Climb); });
}

void PlayerDialogHost::openCampaign() {
    openFeature<campaign::MissionManager>("campaign", [](auto& missions) { missions.showHomeLayer(); });
}

void PlayerDialogHost::gotoUpdate() {
    openFeature<settings::SettingManager>("settings", [](auto& settings) { settings.gotoUpdateLayer(); });
}

}  // namespace nf::model

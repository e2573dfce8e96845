// What the sky books take from around them: the travel sweep with which one-key making fetches missing pieces, the
// book list that puts the main line-up's books first, and the practice-quality effect laid on a book's icon.
#include <algorithm>
#include <cmath>

#include "framework/core/LocalStore.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/StageTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TravelSweep.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

namespace {

using data::text;

constexpr int kResetsBenefit = 2020, kFreeSweepsBenefit = 2060;
constexpr int kLineupSlots = 9;
constexpr const char* kTipKey = "quick_need_money_tip";

// A VIP level without a row for this code counts as a benefit of 0, so callers need no null test.
int vipBenefit(int code) {
    const auto* row = data::VipData().getVipItemByTypeAndVip(code, the<model::MainPlayer>().getVipLevel());
    return row ? static_cast<int>(row->benefit_value) : 0;
}

int constant(std::string_view key) { return static_cast<int>(data::ConstantData().getValue(key)); }

// Confirming opens the pay layer; cancelling has no callback.
void askTopUp(const std::string& title, const std::string& message) {
    SureOptions options{.uiconfig = "common/NeedTpPayLayer", .title = title, .msg = message};
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { the<top_up::PayManager>().showPayLayer(); }, nullptr, std::move(options));
}

std::string plain(const std::string& key) { return text(key); }

}  // namespace

// Takes the smaller of the challenges left and the cap for the difficulty: with 10 challenges, 7
// of them used, and a cap of 5 it gives 3. The result is not held at 0, so quickMission deals with
// a used-up stage before it calls this.
int travelSweepCount(const travel::AdventureMission& stage) {
    const int cap = stage.difficulty == 2 ? kHardSweepCap : kSweepCap;
    return std::min(stage.maxChallengeCount - stage.challengeCount, cap);
}

// Tells how many of count sweeps must be paid for. With count 10, 3 free, 4 cards at 2 per sweep
// and 1 used, 3 + 2 - 1 = 4 are covered and 6 remain. The division drops a leftover card, and a
// cardsPerSweep of 0 or less is read as 1, which avoids dividing by zero.
int travelSweepShortfall(int count, int freePerDay, int cards, int cardsPerSweep, int usedToday) {
    const int perSweep = cardsPerSweep > 0 ? cardsPerSweep : 1;
    // Sweeps used beyond the free ones and cards cover nothing: the part covered never goes below 0.
    const int covered = std::max(0, freePerDay + cards / perSweep - usedToday);
    return std::max(0, count - covered);
}

bool SkyBookManager::quickMission(int missionId, bool allowReset, bool allowVipPrompt) {
    auto* travel = Game::current().find<travel::AdventureMissionManager>();
    travel::AdventureMission* stage = travel ? travel->getMissionById(missionId) : nullptr;
    return stage && quickMission(*stage, allowReset, allowVipPrompt);
}

// True means the call was dealt with here, by a sweep, a prompt or a toast, and not that a sweep
// ran. False means nothing was shown or started, and the caller may go on. The checks run in
// order: VIP level, stamina, resets, then payment.
bool SkyBookManager::quickMission(travel::AdventureMission& stage, bool allowReset, bool allowVipPrompt) {
    auto& me = the<model::MainPlayer>();
    auto& missions = the<campaign::MissionManager>();
    // Written to the stage itself, even when the call then returns false; travelSweepCount reads
    // it further down.
    stage.maxChallengeCount = kTravelDailyChallenges;
    int left = kTravelDailyChallenges - stage.challengeCount;
    if (left <= 0 && !allowReset) return false;
    if (const int needVip = constant("Mission.ManyQuick.NeedVIP"); me.getVipLevel() < needVip) {
        askTopUp(plain("SkyBook_sweep_vip_title"),
                 data::stringUtils::format(text("SkyBook_sweep_vip"), needVip).value_or(""));
        return true;
    }
    // With no challenges left this is 0 or below, so an empty stamina store does not stop the
    // player from reaching the reset branch.
    left = std::min(left, stage.difficulty == 2 ? kHardSweepCap : kSweepCap);
    const auto* stamina = me.GetChallengeTimesInfo(data::EnumRecoverableResType::BAOZI);
    if ((stamina ? stamina->currentValue : 0) < left) {
        the<top_up::VipRuleManager>().showReplyLayer(data::EnumRecoverableResType::BAOZI);
        return true;
    }
    const int id = stage.id;
    if (stage.challengeCount >= kTravelDailyChallenges) {
        if (!allowReset) return false;
        const int allowed = vipBenefit(kResetsBenefit);
        const int used = stage.resetCount;
        // The price rises with each reset: at a unit price of 20 and 2 resets used, the third
        // costs 3 * 20 = 60.
        const int price = (used + 1) * constant("Mission.Reset.Times.price");
        if (allowed - used < 1) {
            if (!allowVipPrompt) return false;
            // Looks for the next VIP level that raises the number of resets. When there is none,
            // topping up would not help, so a toast takes the place of the prompt.
            if (const auto* next = data::VipData().getVipNextAddValueVip(kResetsBenefit, me.getVipLevel())) {
                const std::string key = allowed <= 0 ? "youli_text8" : "youli_text9";
                askTopUp(allowed <= 0 ? plain("SkyBook_sweep_vip_title") : plain("SkyBook_sweep_used_up"),
                         data::stringUtils::format(text(key), next->vip_level, int(next->benefit_value)).value_or(""));
            } else {
                toastMessage(text("SkyBook_sweep_no_reset"));
            }
            return true;
        }
        const auto* tokens = data::ResetConsumeData().objectByID(1);
        const int tokenCost = tokens ? tokens->costOf(used + 1) : 0;
        const int held = tokens ? the<model::BagManager>().getItemNumById(tokens->token_id) : 0;
        // Holds the id and not the stage, because it runs only once the player confirms. It resets
        // the count and starts no sweep.
        const auto reset = [id](const std::any&) { the<campaign::MissionManager>().resetChallengeCount(id); };
        // Tokens are offered before sycee. The row test matters: without a row both tokenCost and
        // held are 0, and the comparison alone would pass.
        if (tokens && held >= tokenCost) {
            const auto msg =
                data::stringUtils::format(text("SkyBook_sweep_reset_token"), tokenCost, held, allowed - used);
            the<connection::CommonManager>().showOperateSureLayer(reset, nullptr, {.msg = msg.value_or("")});
        } else {
            const auto msg = data::stringUtils::format(text("SkyBook_sweep_reset_sycee"), price, allowed - used);
            the<connection::CommonManager>().showOperateSureLayer(
                [id, price](const std::any&) {
                    // The balance is checked on confirming, since it can change while the dialog
                    // is open.
                    if (the<model::MainPlayer>().isEnoughSycee(price, true))
                        the<campaign::MissionManager>().resetChallengeCount(id);
                },
                nullptr, {.msg = msg.value_or("")});
        }
        return true;
    }
    // At least one challenge is left here, as the branch above returns in every case when the
    // stage is used up.
    const int count = travelSweepCount(stage);
    const auto* card = data::SweepData().objectByID(1);
    const int cards = card ? the<model::BagManager>().getItemNumById(card->token_id) : 0;
    const int shortfall = travelSweepShortfall(count, vipBenefit(kFreeSweepsBenefit), cards, card ? card->token_num : 1,
                                               missions.useQuickPassTimes);
    // Captures by value, because the dialog below may call it after this method has returned.
    const auto sweep = [id, count] { the<campaign::MissionManager>().manyQuickPassMission(id, count); };
    if (shortfall <= 0) {
        sweep();
        return true;
    }
    const int unit = constant("Mission.FreeQuick.price");
    // For a single sweep the shortfall can only be 1, so the unit price is the whole cost and no
    // dialog is shown.
    if (count == 1) {
        if (me.isEnoughSycee(unit, true)) sweep();
        return true;
    }
    // Only the uncovered sweeps are paid for: a shortfall of 6 at a unit price of 5 costs 30.
    const int cost = unit * shortfall;
    // Once the player has ticked the box, later sweeps skip the dialog, though the balance is
    // still checked.
    if (quick_need_money_tip.value_or(false)) {
        if (me.isEnoughSycee(cost, true)) sweep();
        return true;
    }
    const auto msg = data::stringUtils::format(text("SkyBook_sweep_pay"), cost).value_or("");
    the<connection::CommonManager>().showOperateSureTipLayer(
        [this, cost, sweep](const std::any&, bool ticked) {
            // When the sycee does not suffice, neither the sweep nor the tick goes through. On
            // cancelling, the tick is still remembered.
            if (!the<model::MainPlayer>().isEnoughSycee(cost, true)) return;
            sweep();
            getHasTip(ticked);
        },
        [this](const std::any&, bool ticked) {
            the<AlertManager>().close();
            getHasTip(ticked);
        },
        {.msg = msg});
    return true;
}

// Can only switch the reminder off: an unticked box leaves an earlier choice as it is. Without a
// LocalStore the choice is held in the member alone.
void SkyBookManager::getHasTip(bool ticked) {
    if (!ticked) return;
    quick_need_money_tip = true;
    if (auto* store = Game::current().find<LocalStore>()) {
        store->setBool(kTipKey, true);
        store->flush();
    }
}

// ---- the book selection list ---------------------------------------------------------------------------------------

BookList SkyBookManager::GetEquipExclude(std::optional<int> kind, const std::vector<int>& lineupIds,
                                         std::optional<BookList> into) const {
    BookList list = into.value_or(BookList{});
    const auto inLineup = [&lineupIds](int templateId) {
        // A 0 marks an empty slot and must not match a template id; entries past the ninth are
        // ignored.
        for (std::size_t k = 0; k < lineupIds.size() && k < kLineupSlots; ++k)
            if (lineupIds[k] != 0 && lineupIds[k] == templateId) return true;
        return false;
    };
    for (const auto& book : books_) {
        if (kind.value_or(0) != 0 && *kind != book->equipType) continue;
        // Books worn by the given line-up are left out. GetAllEquipInWarSideFirst has already put
        // these into the list it passes, so this also keeps them from appearing twice.
        if (book->isWorn() && inLineup(book->equip.templateId)) continue;
        list.push(book);
    }
    // Sorts the entries passed in along with the new ones. Being worn outweighs everything else: a
    // worn book of quality 2 stands before an unworn one of quality 5. Then come the lower
    // equipType, the higher quality and the higher power.
    list.sort([](const BookPtr& a, const BookPtr& b) {
        if (a->isWorn() != b->isWorn()) return a->isWorn();
        if (a->equipType != b->equipType) return a->equipType < b->equipType;
        if (a->quality != b->quality) return a->quality > b->quality;
        return a->getpower() > b->getpower();
    });
    return list;
}

namespace {

// Gives nine ids, with 0 for each slot not filled. Without a line-up manager all are 0, so no book
// is excluded.
std::vector<int> mainLineupIds() {
    std::vector<int> ids(kLineupSlots, 0);
    auto* lineup = Game::current().find<lineup::StrategyManager>();
    if (!lineup) return ids;
    const auto table = lineup->getRoleTemplateIdTable();
    for (std::size_t slot = 0; slot < table.size() && slot < ids.size(); ++slot) ids[slot] = table[slot];
    return ids;
}

}  // namespace

BookList SkyBookManager::GetEquipExcludeInWarSide(std::optional<int> kind) const {
    return GetEquipExclude(kind, mainLineupIds());
}

BookList SkyBookManager::GetAllEquipInWarSideFirst(std::optional<int> kind) const {
    const auto ids = mainLineupIds();
    BookList first;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // Empty slots, heroes not found and heroes without a book add nothing.
    for (const int templateId : ids)
        if (const auto hero = heroes && templateId ? heroes->getRoleById(templateId) : nullptr; hero && hero->bible)
            first.push(hero->bible);
    return GetEquipExclude(kind, ids, first);
}

// ---- the practice effect -------------------------------------------------------------------------------------------

void SkyBookManager::BindEffectOnEquip(QKWidget* widget, const CardSkyBook* book) const {
    if (!widget || !book) return;
    BindEffectOnEquip(widget, book->getMaxPracticeQuality());
}

void SkyBookManager::BindEffectOnEquip(QKWidget* widget, std::optional<int> quality) const {
    if (!widget) return;
    // A book without a practice quality is passed on as 0 and does not skip the call.
    kit::addRecastEffect(*widget, quality.value_or(0));
}

}  // namespace nf::growth

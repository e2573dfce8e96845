#include "game/features/heroes/RoleTransferLayer.h"

#include <algorithm>
#include <optional>

#include "game/common/AlertManager.h"
#include "game/data/ExperienceDan.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardDisplay.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<RoleTransferLayer> roleTransferLayerRegistration{std::string(RoleTransferLayer::kPath)};

using data::text;

long long experienceOf(const std::vector<model::ItemCount>& pills) {
    long long sum = 0;
    for (const model::ItemCount& p : pills) sum += pillExperience(p.itemId) * p.count;
    return sum;
}

/// What feeding the pills costs in coins, by each pill's quality.
long long coinsOf(const std::vector<model::ItemCount>& pills) {
    long long sum = 0;
    for (const model::ItemCount& p : pills) {
        const data::ItemRow* row = data::ItemData().objectByID(p.itemId);
        sum += data::experienceDanCoins(row ? row->quality : 1) * p.count;
    }
    return sum;
}

}  // namespace

std::vector<model::ItemCount> RoleTransferLayer::heldPills() {
    std::vector<model::ItemCount> held;
    const auto& me = the<model::MainPlayer>();
    for (const int id : model::CardRoleManager::experienceItems())
        if (const int n = me.bagCount(id); n > 0) held.push_back({id, n});
    std::sort(held.begin(), held.end(), [](const model::ItemCount& a, const model::ItemCount& b) {
        return pillExperience(a.itemId) < pillExperience(b.itemId);
    });
    return held;
}

void RoleTransferLayer::registerEvents() {
    HeroScreen::registerEvents();
    listen(model::CardRoleManager::ROLE_TRANSFER_RESULT, [this](const auto&) { refresh(); });
    listen(model::MainPlayer::CoinChange, [this](const auto&) { refresh(); });
}

kit::HeroFrame::Content RoleTransferLayer::content() {
    Content c{.title = text("RoleTransfer_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    const int cap = the<model::MainPlayer>().getLevel();
    c.facts.push_back(phrase(text("RoleTransfer_level"), h->level, cap, h->curExp, h->maxExp));
    // The coins held stand with the facts: beside the uses' costs, a fortune of six figures ran off the line.
    c.facts.push_back(phrase(text("RoleTransfer_coins_held"), the<model::MainPlayer>().getCoin()));
    const std::vector<model::ItemCount> held = heldPills();
    // The bag's pills stand as tiles with their names and counts, smallest first.
    for (const model::ItemCount& pill : held)
        if (auto tile = data::getReward({int(data::EnumDropType::GOODS), pill.itemId, pill.count}))
            c.goods.push_back(*tile);
    if (held.empty()) c.facts.push_back(text("RoleTransfer_no_pills"));
    const model::HeroGmId id = h->gmId;
    if (h->level >= cap) {
        c.steps.push_back(text("RoleTransfer_at_cap"));
        addPaging(c);
        return c;
    }
    std::vector<model::ItemCount> one;
    if (!held.empty()) one.push_back({held.front().itemId, 1});
    const std::vector<model::ItemCount> level = pillsForNextLevel(*h, held);
    // The fewest pills that reach the next level, smallest first, may take the hero several levels up (one 侠魂 takes
    // a new hero from 1 to 5): the use names the level it reaches, or that it feeds every pill when they fall short.
    const LevelAndExp levelled = levelAfterExperience({h->level, h->curExp}, experienceOf(level), cap);
    const std::string levelUse = levelled.level > h->level ? phrase(text("RoleTransfer_use_level"), levelled.level)
                                                           : text("RoleTransfer_use_all");
    // What each use gives, then the power after the larger one and what both cost: four lines at most.
    std::optional<LevelAndExp> largest;
    if (!one.empty()) {
        largest = levelAfterExperience({h->level, h->curExp}, experienceOf(one), cap);
        c.steps.push_back(phrase(text("RoleTransfer_one_gives"), experienceOf(one), largest->level, largest->exp));
    }
    if (!level.empty()) {
        largest = levelled;
        c.steps.push_back(
            phrase(text("RoleTransfer_level_gives"), levelUse, experienceOf(level), levelled.level, levelled.exp));
    }
    if (largest) {
        c.steps.push_back(powerChange(h->getpower(), powerAfterLevel(*h, largest->level)));
        c.steps.push_back(phrase(text("RoleTransfer_coins"), coinsOf(one), levelUse, coinsOf(level)));
    }
    // The frame weighs the pills' coins: short of them, a tap opens the coin offer and sends nothing.
    const auto feed = [id](const std::vector<model::ItemCount>& pills) {
        return [id, pills] { the<model::CardRoleManager>().roleTransfer(id, {}, pills); };
    };
    c.actions = {
        {text("RoleTransfer_use_one"), feed(one), !one.empty(), coinsOf(one)},
        {levelUse, feed(level), !level.empty(), coinsOf(level)},
    };
    addPaging(c);
    return c;
}

}  // namespace nf::heroes

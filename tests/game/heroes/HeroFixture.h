/*
 * Sets up a game on PlayerFixture that holds a fake of the sources and a hero manager, and keeps a
 * pointer to each. A test fills the fake's public containers, brings heroes in through add(), acts
 * on the manager and then reads back what the fake recorded. Queries are answered from those
 * containers, and a fight type or fate that was not filled gives an empty answer. Refreshes and
 * toasts are appended in call order.
 */
#pragma once
// The hero manager on the shipped tables, with the features around the heroes (line-ups, assists, bought fates, VIP,
// month cards) played by a fake that a test fills in.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/PlayerFixture.h"
#include "messages/heroes.h"

namespace nf::test {

struct FakeHeroSources final : model::HeroSources {
    std::vector<model::HeroGmId> lineup(int fightType) const override {
        const auto it = lineups.find(fightType);
        return it == lineups.end() ? std::vector<model::HeroGmId>{} : it->second;
    }
    std::optional<std::vector<model::HeroGmId>> assists(int fightType) const override {
        const auto it = assistSlots.find(fightType);
        // No entry and an entry with an empty list are different answers: the first gives nullopt,
        // the second a present but empty vector.
        if (it == assistSlots.end()) return std::nullopt;
        return it->second;
    }
    std::optional<int> friendRoleId() const override { return friendRole; }
    bool freshRoleInStrategyPower(int fightType, model::HeroGmId gmId) override {
        // Recorded before the search, so refreshed also lists the calls that returned false.
        refreshed.emplace_back(fightType, gmId);
        for (const auto id : lineup(fightType))
            if (id == gmId) return true;
        return false;
    }
    // Writes 0 into the slot and keeps the vector's length, so the other heroes keep their places:
    // {7001, 7002, 7003} without 7002 becomes {7001, 0, 7003}. This goes through the line-ups of
    // every fight type.
    void removeFromLineups(model::HeroGmId gmId) override {
        for (auto& [type, list] : lineups)
            for (auto& id : list)
                if (id == gmId) id = 0;
    }
    std::optional<model::FateItem> fateItem(int heroId, int fateId) const override {
        const auto it = fateItems.find({heroId, fateId});
        if (it == fateItems.end()) return std::nullopt;
        return it->second;
    }
    void removeFateItem(int heroId, int fateId) override { fateItems.erase({heroId, fateId}); }
    void showFateTitle(const std::string& title) override { toasts.push_back(title); }
    int monthCardState() const override { return monthCards; }
    double vipBonus() const override { return vip; }
    // One bonus serves every fight type and hero; memberPower below answers with its teamPower, so
    // a test sets both through the same field.
    model::LineupBonus memberBonus(int, const model::CardRole&) const override { return bonus; }
    long long memberPower(int, const model::CardRole&) const override { return bonus.teamPower; }

    std::vector<int> lineupTemplateOrder(int fightType, std::optional<int>) const override {
        const auto it = lineupOrder.find(fightType);
        return it == lineupOrder.end() ? std::vector<int>{} : it->second;
    }

    std::map<int, std::vector<model::HeroGmId>> lineups;
    std::map<int, std::vector<int>> lineupOrder;
    std::map<int, std::vector<model::HeroGmId>> assistSlots;
    std::optional<int> friendRole;
    std::map<std::pair<int, int>, model::FateItem> fateItems;
    std::vector<std::string> toasts;
    std::vector<std::pair<int, model::HeroGmId>> refreshed;
    int monthCards = 0;
    double vip = 0;
    model::LineupBonus bonus;
};

struct HeroFixture : PlayerFixture {
    /// Compiled tables (name -> bytes) may stand in for the shipped ones.
    explicit HeroFixture(std::map<std::string, std::string> tables = {}) : PlayerFixture(std::move(tables)) {
        // The pointers kept here are borrowed: the objects are created in game, and a test must
        // not delete them.
        sources = &game.emplace<FakeHeroSources, model::HeroSources>();
        heroes = &game.emplace<model::CardRoleManager>();
    }

    // Experience starts at 0, and a record field not set here keeps its own default.
    static s2c::HeroRecord record(int templateId, model::HeroGmId gmId, int level = 1, int star = 0) {
        s2c::HeroRecord r;
        r.id = templateId;
        r.userid = gmId;
        r.level = level;
        r.curexp = 0;
        r.starlevel = star;
        return r;
    }
    model::HeroPtr add(int templateId, model::HeroGmId gmId, int level = 1, int star = 0) {
        return heroes->addCardRole(record(templateId, gmId, level, star));
    }

    FakeHeroSources* sources = nullptr;
    model::CardRoleManager* heroes = nullptr;
};

}  // namespace nf::test

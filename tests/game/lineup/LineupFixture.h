#pragma once
// The line-up managers on the shipped tables, with the real hero manager and the line-ups as the heroes' sources;
// server messages are handed straight to their handlers.
#include <initializer_list>
#include <vector>

#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/LineupSources.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/heroes.h"
#include "messages/lineup.h"

namespace nf::test {

struct LineupFixture : PlayerFixture {
    LineupFixture() {
        heroes = &game.emplace<model::CardRoleManager>();
        main = &game.emplace<lineup::StrategyManager>();
        store = &game.emplace<lineup::ZhengbaManager>();
        assists = &game.emplace<assist::AssistFightManager>();
        game.emplace<lineup::LineupSources, model::HeroSources>();
        heroes->unlockRefresh();
    }

    model::HeroPtr add(int templateId, model::HeroGmId gmId, int level = 1, int star = 0) {
        s2c::HeroRecord r;
        r.id = templateId;
        r.userid = gmId;
        r.level = level;
        r.curexp = 0;
        r.starlevel = star;
        return heroes->addCardRole(r);
    }

    /// The main line-up as the server sends it whole: ids by position 1-9, 0 empty.
    void conf(int capacity, const std::vector<model::HeroGmId>& ids) {
        s2c::WAR_MATIX_CONF message{capacity, std::vector<s2c::WarMatixPlace>{}};
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] != 0) message.configure->push_back({ids[i], int(i)});
        deliver(message);
    }

    /// A line-up record with those heroes at positions 1, 2, ... in order.
    static lineup::LineupRecord record(std::initializer_list<model::HeroGmId> ids) {
        lineup::LineupRecord r;
        int p = 1;
        for (const auto id : ids) r.set(p++, id);
        return r;
    }

    std::vector<model::HeroGmId> mainIds() const {
        const auto& ids = main->getList().ids;
        return {ids.begin(), ids.end()};
    }

    model::CardRoleManager* heroes = nullptr;
    lineup::StrategyManager* main = nullptr;
    lineup::ZhengbaManager* store = nullptr;
    assist::AssistFightManager* assists = nullptr;
};

}  // namespace nf::test

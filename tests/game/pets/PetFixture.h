#pragma once
// The pet manager on the shipped tables, with the real heroes, line-ups, bag and player model: three heroes stand in
// the main line-up and a fourth waits outside it. Server messages are handed straight to their handlers.
#include <vector>

#include "game/features/pets/EudemonManager.h"
#include "game/lineup/LineupFixture.h"
#include "game/model/BagManager.h"
#include "messages/bag.h"
#include "messages/login.h"
#include "messages/pets.h"

namespace nf::test {

struct PetFixture : LineupFixture {
    static constexpr model::HeroGmId kGmA = 501, kGmB = 502, kGmC = 503, kGmOut = 504;
    /// The bird (might and inner force), the turtle (defence and crit).
    static constexpr int kBird = 1, kTurtle = 2;

    PetFixture() {
        bag = &game.emplace<model::BagManager>();
        pets = &game.emplace<pets::EudemonManager>();
        makePlayer();
        add(1, kGmA, 10);
        add(2, kGmB, 10);
        add(3, kGmC, 10);
        add(4, kGmOut, 20);
        conf(5, {kGmA, 0, 0, kGmB, 0, 0, kGmC});
    }

    static s2c::BattlePetRecord pet(std::int64_t id, int templateId, int quality, int star,
                                    std::vector<int> lineups = {}) {
        s2c::BattlePetRecord r;
        r.instanceId = id;
        r.templateId = templateId;
        r.quality = quality;
        r.star = star;
        r.formationType = std::move(lineups);
        return r;
    }
    void own(std::vector<s2c::BattlePetRecord> records) { deliver(s2c::BATTLE_PET_RESPONSE{std::move(records)}); }
    void hold(std::vector<std::pair<int, int>> goods) {
        s2c::GET_BAG message;
        std::vector<s2c::BagItemRecord> items;
        for (const auto& [id, n] : goods) items.push_back({id, n});
        message.ItemInfo = items;
        deliver(message);
    }
    void switchOn(data::ServerSwitchType type) {
        s2c::SERVER_SWITCH_INFO change;
        change.record = s2c::SwitchRecord{};
        change.record->switchType = static_cast<int>(type);
        change.record->open = true;
        deliver(change);
    }
    long long mainPower() { return main->getPower(); }
    std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> out;
        for (const auto& p : pets->getEudemonList()) out.push_back(p->getId());
        return out;
    }

    model::BagManager* bag = nullptr;
    pets::EudemonManager* pets = nullptr;
};

}  // namespace nf::test

// The formation-card screens in the tour, for a player of level 60 with three cards, one worn by the main line-up.
#include "framework/net/Protocol.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "game/model/MainPlayer.h"
#include "messages/formation_card.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using formation_card::StrategyCardManager;
using Ints = std::vector<int>;

// The list of cards goes out before the dress record, which refers to card 7001 by its own id. The
// three differ in level and star, and the last comes with nearly all its lists empty, so the
// screens also meet a card never worked on.
void grantCards() {
    the<model::MainPlayer>().setLevel(60, 0);
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::BATTLE_ARRAY_REPONSE{std::vector<s2c::BattleArrayInfo>{
        {7001, 6001, 12, 0, 2, 1, Ints{4, 1, 7}, Ints{200, 50, 0}, Ints{20, 0, 0}, Ints{500, 0, 0}, Ints{}},
        {7002, 6003, 5, 0, 1, 0, Ints{4, 1}, Ints{0, 0}, Ints{}, Ints{}, Ints{}},
        {7003, 6002, 0, 0, 0, 0, Ints{4, 1}, Ints{}, Ints{}, Ints{}, Ints{}}}});
    protocol.dispatch(s2c::BATTLE_ARRAY_DATA_REPONSE{std::vector<s2c::BattleArrayDress>{{1, 7001}}});
}

}  // namespace

TOUR_ENTRY("logic.strategyCard.ZhenFaMainLayer") {
    grantCards();
    // Screens are opened by the card's own id, 7001, not by its item id, 6001.
    the<StrategyCardManager>().openZhenFaMainLayer(7001);
}

TOUR_ENTRY("logic.strategyCard.ZhenFaPanelLayer") {
    grantCards();
    the<StrategyCardManager>().openEquipOperationLayer(7001, StrategyCardManager::handleStarUp);
}

TOUR_ENTRY("logic.strategyCard.EquipZhenFaLayer") {
    grantCards();
    // Type 1 is the line-up the dress record put card 7001 in, so the screen opens with a card
    // worn.
    the<StrategyCardManager>().openCardDressLayerByType(1);
}

TOUR_ENTRY("logic.strategyCard.ZhenfaZhihuanLayer") {
    grantCards();
    the<StrategyCardManager>().openZhihuanLayer(7001);
}

}  // namespace nf::test

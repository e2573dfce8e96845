#pragma once
// Travel: the map, its missions and events, and the book pavilion's purchases. The mission screen opens from the
// drop sources; what others ask of the map is declared here, and until the map is built it does not open.
#include <cstdint>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace s2c {
struct ADVENTURE_SHOP_BUY;
}

namespace nf::data {
struct AdventureShopRow;
}

namespace nf::travel {

class AdventureMissionLayer;

/// The end of a challenge of another player (`type` its fight type): sent (`result` 1), or the server's result.
struct AdventureFightEnd {
    int type = 0;
    int result = 0;
    std::int64_t playerId = 0;
};
/// The server's refusal of a challenge, by fight type.
struct AdventureRefusal {
    int type = 0;
};

class AdventureManager final : public Manager {
public:
    /// The function that opens travel and its book pavilion.
    static constexpr int kTravelFunction = 2203;
    /// A book-pavilion purchase was answered.
    static constexpr Event<s2c::ADVENTURE_SHOP_BUY> adventureShopBuy{"AdventureManager.adventureShopBuy"};

    AdventureManager();

    /// The fight type of a challenge from the massacre board.
    static constexpr int fightType_2 = 22;
    /// A challenge was sent, or its fight has ended.
    static constexpr Event<AdventureFightEnd> fightEndMessage{"AdventureManager.fightEndMessage"};
    /// The server refused a challenge.
    static constexpr Event<AdventureRefusal> unableToChallenge{"AdventureManager.unableToChallenge"};

    /// The travel home screen, once its data has come.
    void openHomeLayer() { notBuiltOpener("travel"); }
    /// The massacre versus screen against a player's two line-ups.
    void openShaluVsLayer(std::int64_t /*playerId*/, int /*fightType*/) { notBuiltOpener("travel"); }
    /// Whether travel has something waiting for the player (the town marks its button).
    bool isYouLiRedPoint() {
        notBuilt("travel");
        return false;
    }
    /// Asks for the second fight of a double fight (its description replaces the result scene).
    void startSecondBattle() { notBuilt("travel"); }
    /// The report to open after the one being watched, 0 for none; clearing forgets it.
    long long getNextReportId() {
        notBuilt("travel");
        return 0;
    }
    void clearNextRecordId() { notBuilt("travel"); }
    void openSecondFightReport(long long /*reportId*/) { notBuilt("travel"); }
    /// How many of a curio the travel curio bag holds.
    int getYiWenLuBagNumById(int /*itemId*/) {
        notBuilt("travel");
        return 0;
    }

    /// Buys that many purchases of a book-pavilion row, behind the loading veil.
    void buyTianShu(const data::AdventureShopRow& row, int count);
    /// The mall on the book pavilion's group, once travel is open; before, a toast with its level.
    void openAdventureMallLayer();
    /// The travel mission screen, shown and answered once a mission has been passed; before, a toast and none.
    AdventureMissionLayer* openMissLayer();

private:
    void onShopBuy(const s2c::ADVENTURE_SHOP_BUY& reply);
};

}  // namespace nf::travel

#pragma once
// Travel: the map's home data (the nearby players on six spots, the random event, their refresh times), the
// challenges of missions, events, nearby players, enemies and the massacre board in two rounds with two line-ups,
// the battle log and its replays, the book pavilion's purchases, and the travel album (its areas and places, its
// bag and trades). It opens the travel screens and tells them of every change by events.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/EncounterTables.h"

namespace s2c {
struct ADVENTURE_SHOP_BUY;
struct ADVENTURE_INTERFACE;
struct ADVENTURE_EVENT;
struct ADVENTURE_CHALLENGE_RESULT;
struct UNABLE_TO_CHALLENGE;
struct ADVENTURE_FORMATION;
struct ADVENTURE_ENEMY;
struct ADVENTURE_MASSACRE;
struct ADVENTURE_BATTLE_LOG;
struct RESET_PLAYER_TIME;
struct TREASURES_OF_ADVENTURE;
struct REQUEST_GOT_TREASURE;
struct REQUEST_GOT_REWARD;
}  // namespace s2c

namespace nf::data {
struct AdventureShopRow;
struct AdventurePreciousRow;
struct AdventurePreciousPositionRow;
}  // namespace nf::data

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

/// A hero of another player's line-up: grid position 0 to 8.
struct AdventureHero {
    int position = 0;
    int templateId = 0;
    int quality = 0;
};
/// Another player met in travel, with his two line-ups.
struct AdventureOpponent {
    std::int64_t id = 0;
    std::string name;
    long long power = 0, secondPower = 0;
    int icon = 0, headPicFrame = 0, level = 0;
    std::vector<AdventureHero> formation, secondFormation;
};
/// The map's home data as the server last sent them; times in milliseconds.
struct AdventureHomeData {
    std::vector<AdventureOpponent> opponent;
    std::optional<long long> refreshOpponentTime, refresheventTime;
    int eventId = 0;
    int massacreValue = 0;
};
/// A challenge of the battle log with its two rounds' reports (the second 0 when there is none).
struct AdventureLog {
    std::int64_t playerId = 0;
    std::string name;
    int result = 0, type = 0;
    long long time = 0, power = 0;
    std::int64_t firstRecordId = 0, secondRecordId = 0;
};
/// The player's massacre record.
struct AdventureMassacre {
    int massacreValue = 0, bestValue = 0, ranking = 0, winCount = 0;
};
/// What the versus screen shows of the other side: both line-ups indexed by grid position (0 to 8).
struct AdventureVersus {
    std::string playerName;
    std::int64_t playerId = 0;
    long long power = 0, secondPower = 0;
    int headIconId = 0, HeadFrameId = 0;
    struct Cell {
        int id = 0;
        int quality = 0;
    };
    std::array<std::array<std::optional<Cell>, 9>, 2> role_list{};
};

/// A place of the travel album: its area, its number there, its treasure, and whether it was taken.
struct AlbumPlace {
    int areaId = 0, index = 0, treasureId = 0;
    bool isGot = false;
    bool operator==(const AlbumPlace&) const = default;
};
/// The album place whose take changed: (treasure, place), (0, 0) for none.
struct AlbumTaken {
    int treasureId = 0, index = 0;
    bool operator==(const AlbumTaken&) const = default;
};

class AdventureManager final : public Manager {
public:
    /// The function that opens travel and its book pavilion; and the album's.
    static constexpr int kTravelFunction = 2203, kAlbumFunction = 2223;
    static constexpr int fightType_0 = 20, fightType_1 = 21, fightType_2 = 22;
    static constexpr int MapTalkIndex = 3;
    /// The map's spots for nearby players.
    static constexpr int kSpots = 6;
    /// The travel line-ups' strategy types.
    static constexpr int kFirstLineup = 10, kSecondLineup = 11;
    static constexpr std::string_view kHomeLayer = "logic.youli.AdventureHomeLayer";
    static constexpr std::string_view kEnemyLayer = "logic.youli.AdventureEnemyLayer";
    static constexpr std::string_view kRecordLayer = "logic.youli.ShaLuRecordLayer";
    static constexpr std::string_view kNearbyLayer = "logic.youli.ShaLuNearbyInfoLayer";
    static constexpr std::string_view kVersusLayer = "logic.youli.ShaLuArmyVSLayer";
    static constexpr std::string_view kMassacreLayer = "logic.youli.ShaLuInfoLayer";
    static constexpr std::string_view kMissionDetailLayer = "logic.youli.AdventureMissionDetailLayer";
    static constexpr std::string_view kRandomDetailLayer = "logic.youli.AdventureRandomDetailLayer";
    static constexpr std::string_view kAlbumChooseLayer = "logic.youli.YiWenLuChooseLayer";
    static constexpr std::string_view kAlbumMainLayer = "logic.youli.YiWenLuMainLayer";

    /// A book-pavilion purchase was answered.
    static constexpr Event<s2c::ADVENTURE_SHOP_BUY> adventureShopBuy{"AdventureManager.adventureShopBuy"};
    static constexpr Event<> openHomeLayerEvent{"AdventureManager.openHomeLayerEvent"};
    static constexpr Event<> refreshHomeLayer{"AdventureManager.refreshHomeLayer"};
    /// A challenge was sent, or its fight has ended.
    static constexpr Event<AdventureFightEnd> fightEndMessage{"AdventureManager.fightEndMessage"};
    /// The server refused a challenge.
    static constexpr Event<AdventureRefusal> unableToChallenge{"AdventureManager.unableToChallenge"};
    static constexpr Event<std::vector<AdventureOpponent>> enemyListData{"AdventureManager.enemyListData"};
    // Declared for the travel screens; the manager dispatches none of them.
    static constexpr Event<> refreshRandomEvent{"AdventureManager.refreshRandomEvent"};
    static constexpr Event<> refreshOtherPlayerInfo{"AdventureManager.refreshOtherPlayerInfo"};
    static constexpr Event<> talkEndMessage{"AdventureManager.talkEndMessage"};
    /// The album came whole; a take was answered; a trade was answered.
    static constexpr Event<> YIWENLUINFO{"AdventureManager.YIWENLUINFO"};
    static constexpr Event<AlbumTaken> YIWENLURAWAD{"AdventureManager.YIWENLURAWAD"};
    static constexpr Event<> YIWENLUBAG{"AdventureManager.YIWENLUBAG"};

    AdventureManager();

    // --- the map --------------------------------------------------------------------------------------------
    /// The travel home screen, once its data have come; below travel's level nothing happens.
    void openHomeLayer();
    /// Asks for the home data; their arrival dispatches the given event (none: refreshHomeLayer).
    void requestHomeLayerData(std::optional<Event<>> then = std::nullopt);
    const std::optional<AdventureHomeData>& mainStructData() const { return main_; }
    /// Seconds until the nearby players change (0 once due; none before the home data), and the players.
    std::pair<std::optional<long long>, std::vector<AdventureOpponent>> getOtherPlayerInfo() const;
    /// Seconds until the random event changes, and its id.
    std::pair<std::optional<long long>, int> getRandomEventInfo() const;
    /// The map point of a nearby player's spot; spot 1's for a player without one.
    data::MapPoint getOtherPlayerInfoPos(std::int64_t playerId) const;
    /// The spot (1 to 6) of a nearby player, if he has one.
    std::optional<int> spotOf(std::int64_t playerId) const;
    const AdventureOpponent* getOtherPlayerInfoByPlayerId(std::int64_t playerId) const;
    /// A nearby player's card, with a value passed on to it.
    void openShaNuLayer(std::int64_t playerId, int value);
    void requestResetPlayerTime();

    // --- missions and events --------------------------------------------------------------------------------
    /// Fights a travel mission (ids below 30000) or takes on an event.
    void requestEventComplete(int id);
    void openAdventureMissionDetailLayer(int missionId);
    void openAdventureRandomDetailLayer(int eventId);
    /// The travel mission screen, shown and answered once a mission has been passed; before, a toast and none.
    AdventureMissionLayer* openMissLayer();
    int requestEventCompleteID() const { return requestEventCompleteID_; }

    // --- player fights --------------------------------------------------------------------------------------
    /// Both travel line-ups hold a hero the player owns.
    bool checkIsDoubleStrategy() const;
    /// The versus screen against a player of a fight type's list (20 nearby, 21 enemies, 22 the massacre board).
    void openShaluVsLayer(std::int64_t playerId, int fightType);
    /// What the versus screen shows of a player of a fight type's list; none when he is not in it.
    std::optional<AdventureVersus> versusOf(std::int64_t playerId, int fightType) const;
    void requestBattle(int fightType, std::int64_t playerId);
    /// Asks for the second round of a two-round fight (the result screen's leaving).
    void startSecondBattle();
    void openAdventureEnemyLayer();
    void requestEnemyList();
    const std::vector<AdventureOpponent>& getEnemyList() const { return enemyList_; }
    const AdventureOpponent* getEnemyPlayerInfoById(std::int64_t playerId) const;
    bool isFightingEnemy() const { return isFightingEnemy_; }
    void requestAdventureMassacre();

    // --- battle log -----------------------------------------------------------------------------------------
    void requestFightRecord();
    void openFightRecordLayer() { requestFightRecord(); }
    const std::vector<AdventureLog>& fightRecordInfo() const { return fightRecordInfo_; }
    /// Replays the first round of the log's record at a place (from 1); its second round follows on leaving.
    void openFightRecordByIndex(int place);
    /// The report to open after the one being watched, 0 for none; clearing forgets it.
    long long getNextReportId() const { return openNextRecordId_.value_or(0); }
    void clearNextRecordId() { openNextRecordId_.reset(); }
    void openSecondFightReport(long long reportId);

    // --- shop -----------------------------------------------------------------------------------------------
    /// Buys that many purchases of a book-pavilion row, behind the loading veil.
    void buyTianShu(const data::AdventureShopRow& row, int count);
    /// The mall on the book pavilion's group, once travel is open; before, a toast with its level.
    void openAdventureMallLayer();

    // --- the album ------------------------------------------------------------------------------------------
    /// The player has reached the album's level.
    bool isOpenYiWenLu() const;
    /// The album's areas, opened at an area with a treasure to look for (0: none); while the album is switched
    /// off, a toast.
    void openYiWenLuLayer(int areaId, int treasureId);
    /// The album's bag and its trade.
    void openYiWenLuMainLayer();
    /// Takes a treasure of the treasure bag into an album place.
    void requestGetReward(int areaId, int index, int treasureId);
    /// Throws away the album bag's treasure at a place.
    void requestUnload(int bagIndex);
    void requestExchangeReward();
    const std::vector<AlbumPlace>* getYiWeiLuInfoById(int areaId) const;
    const std::map<int, std::vector<AlbumPlace>>& getYiWeiLuInfoList() const { return yiWenLuList_; }
    /// The album bag: place -> treasure id.
    const std::map<int, int>& getYiWeiLuBagList() const { return bagList_; }
    /// How many of a treasure the album's bag holds.
    int getYiWenLuBagNumById(int itemId) const;
    const data::AdventurePreciousPositionRow* getYiWeiLuDataByIndex(int id) const;
    /// A trade is ready (the album switched on and the server's counter 0).
    bool isGetYiWenLuExchange() const;
    /// The trade that the album bag makes, or none.
    const data::AdventurePreciousRow* getCheakExchangeReward() const;
    int yiWenLuExChangeState() const { return isYiWenLuExChangeState_; }
    void restartYiWenLu();
    /// The place whose take changed between an area's earlier and new rows; (0, 0) for none.
    static AlbumTaken changedPlace(const std::vector<AlbumPlace>& before, const std::vector<AlbumPlace>& after);

    /// Whether travel has something waiting for the player (the town marks its button).
    bool isYouLiRedPoint() const;

    void restart() override;
    void dailyReset() override { requestHomeLayerData(); }

    /// The spots of nearby players after a home reply: kept while every id has one, else drawn afresh from a
    /// generator seeded with the server's second: k = 1 + (ceil(r x 100) mod n) of the spots left.
    static std::map<std::int64_t, int> placeOpponents(const std::vector<std::int64_t>& ids,
                                                      const std::map<std::int64_t, int>& spots, long long seed);

private:
    void onShopBuy(const s2c::ADVENTURE_SHOP_BUY& reply);
    void onHome(const s2c::ADVENTURE_INTERFACE& reply);
    void onEvent(const s2c::ADVENTURE_EVENT& reply);
    void onChallengeResult(const s2c::ADVENTURE_CHALLENGE_RESULT& reply);
    void onUnable(const s2c::UNABLE_TO_CHALLENGE& reply);
    void onFormation(const s2c::ADVENTURE_FORMATION& reply);
    void onEnemy(const s2c::ADVENTURE_ENEMY& reply);
    void onMassacre(const s2c::ADVENTURE_MASSACRE& reply);
    void onLog(const s2c::ADVENTURE_BATTLE_LOG& reply);
    void onResetTime(const s2c::RESET_PLAYER_TIME& reply);
    void onAlbum(const s2c::TREASURES_OF_ADVENTURE& reply);
    void onTake(const s2c::REQUEST_GOT_TREASURE& reply);
    void onTrade(const s2c::REQUEST_GOT_REWARD& reply);

    std::optional<AdventureHomeData> main_;
    std::map<std::int64_t, int> otherPlayerRandomPos_;
    std::optional<Event<>> homeLayerDispatchMessage_;
    /// The one-shot listener of openHomeLayer, replaced by the next call.
    Scope openHomeLayerCallBack_;
    int requestEventCompleteID_ = 0;
    std::vector<AdventureOpponent> enemyList_;
    bool isOpenEnemyLayer_ = false, isFightingEnemy_ = false;
    std::vector<AdventureLog> fightRecordInfo_;
    std::optional<long long> openNextRecordId_;
    std::map<int, std::vector<AlbumPlace>> yiWenLuList_;
    std::map<int, int> bagList_;  // album bag: place -> treasure id
    /// The server's trade counter: -1 before the first album data, 0 when a trade is ready.
    int isYiWenLuExChangeState_ = -1;
};

}  // namespace nf::travel

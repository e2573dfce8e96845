#pragma once
// The main line-up (strategy type 1): the heroes that fight the campaign, the towers and every mode without a
// line-up of its own. The server owns it: the editor asks for changes through the requests here, and this manager
// applies the server's replies and pushes, keeps each hero's position fields in step, has the heroes reassess their
// fates and tells the screens and the tutorial by events.
#include <memory>
#include <optional>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"

namespace s2c {
struct WAR_MATIX_CONF;
struct WAR_MATIX_CONF_RESULT;
struct WAR_MATIX_SIZE_UPDATE;
struct AUTO_WAR_MATIX_RESULT;
}  // namespace s2c

namespace nf::model {
class CardRole;
}

namespace nf::lineup {

using model::CardRole;

class StrategyManager final : public Manager {
public:
    static constexpr Event<int> UPDATE_STARTEGY_POS{"StrategyManager.UPDATE_STARTEGY_POS"};
    static constexpr Event<> UPDATE_GENERRAL_LIST{"StrategyManager.UPDATE_GENERRAL_LIST"};
    static constexpr Event<> AUTO_WAR_MATIX_RESULT{"StrategyManager.AUTO_WAR_MATIX_RESULT"};
    /// The tutorial waits for these: a hero placed on a position; a change or a whole line-up applied.
    static constexpr Event<> armyLayerMoveSpecial{"armyLayerMoveSpecial"};
    static constexpr Event<> armyLayerPutSpecial{"armyLayerPutSpecial"};

    static constexpr int kDefaultCapacity = 7;

    StrategyManager();

    void restart() override;

    // --- reading ----------------------------------------------------------------------------------------------
    /// The line-up itself; the typed store and the assists read and clean it in place.
    LineupRecord& getList() { return strategylist; }
    const LineupRecord& getList() const { return strategylist; }
    /// The hero at a position, or null when it is empty or names none of the player's heroes.
    std::shared_ptr<CardRole> getRoleByIndex(int position) const;
    /// Positions holding a non-zero id, known hero or not; also kept in num.
    int getFightRoleNum();
    bool canAddFightRole() { return getFightRoleNum() < maxNum; }
    int getMaxNum() const { return maxNum; }
    /// The line-up's power with its assists and bonds; ownPower leaves out the team bonuses in the tower's
    /// own-power mode.
    long long getPower(bool ownPower = false) const;
    /// The hero on the n-th occupied position, in position order.
    std::shared_ptr<CardRole> getFightRoleBySequence(int n) const;
    /// Position to template id for the occupied positions of known heroes.
    std::array<int, kGridCells> getRoleTemplateIdTable() const;
    std::shared_ptr<CardRole> getRoleByTemplateId(int templateId) const;
    /// The strongest hero on the line-up; the lower position wins a tie.
    std::shared_ptr<CardRole> getTopPowerRole() const;

    // --- applying the server's word ---------------------------------------------------------------------------
    /// Places a hero on a position (1-9) or takes him off (0); no hero empties the position. A placement tells the
    /// tutorial, unless it is part of a whole configuration.
    void setRoleIndex(int position, CardRole* hero, bool tellGuide = true);
    /// One change: the hero went from one position to another (1-based, 0 = off).
    void changeStrategy(int fromPos, int toPos, HeroGmId userId);
    /// A whole line-up, as the typed store hands it over.
    void updateFormation(const std::optional<LineupRecord>& record);
    /// Every hero on the line-up reassesses its fates, without recomputing totals.
    void updateAllFate(bool showMessage);

    // --- requests (each under the loading veil; the line-up changes only on the reply) -------------------------
    void requestChangeIndex(int fromPos, int toPos);
    void requestToBattle(HeroGmId gmId, int position);
    void requestOutBattle(HeroGmId gmId);
    void requestAutoMatix();

private:
    void onConf(const s2c::WAR_MATIX_CONF& message);
    void onConfResult(const s2c::WAR_MATIX_CONF_RESULT& message);
    void onSizeUpdate(const s2c::WAR_MATIX_SIZE_UPDATE& message);
    void onAutoResult(const s2c::AUTO_WAR_MATIX_RESULT& message);
    /// Takes a hero off and has him reassess his fates quietly.
    void takeOffQuietly(CardRole& hero);
    void changed(bool showFates);

    LineupRecord strategylist;
    int maxNum = kDefaultCapacity;
    int num = 0;
};

}  // namespace nf::lineup

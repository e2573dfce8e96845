#pragma once
// What the shared dialogs read of the player and ask of features that live elsewhere: the player's levels and
// counters, the bag, and the screens that a dialog's OK leads to. The player model registers its own answers in the
// Game under this type; the base answers are those of a player who has nothing yet, and its openers toast that the
// function will open.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/data/GameEnums.h"

namespace nf {

/// The player's record of a recoverable counter.
struct ChallengeTimes {
    int currentValue = 0;
    int maxValue = 0;
    /// Purchases made today, and allowed today.
    int todayBuyTime = 0;
    int dailyMaxBuyTimes = 0;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // --- the player ----------------------------------------------------------------------------------------
    virtual int teamLevel() const { return 0; }
    virtual int vipLevel() const { return 0; }
    /// The counter's record; absent before the server sent it.
    virtual std::optional<ChallengeTimes> challengeTimes(data::EnumRecoverableResType) const { return std::nullopt; }
    /// True when the player holds need ingots; otherwise opens the offer to top up and answers false.
    virtual bool isEnoughSycee(double need);
    /// Free VIP declarations used so far.
    virtual int usedDeclarations() const { return 0; }
    /// The day of the server's opening period the player is in (1 the first day; 0 before the server said).
    virtual int registerDay() const { return 0; }
    /// Everything the player has topped up.
    virtual std::int64_t totalRecharge() const { return 0; }
    /// A switch the server turns features on and off with.
    virtual bool serverSwitch(int /*type*/) const { return false; }
    /// The tutorial engine reports the function open (a function without a gate is open).
    virtual bool isFunctionOpen(int /*functionId*/) const { return true; }
    /// The tutorial is running (a step under way, or a function's guide).
    virtual bool tutorialRunning() const { return false; }
    virtual void restartTutorial() {}
    /// The client's resource version ("1.0.0").
    virtual std::string clientVersion() const { return "1.0.0"; }

    // --- the bag -------------------------------------------------------------------------------------------
    virtual int bagCount(int /*itemId*/) const { return 0; }
    /// Uses count of the item at once; used runs when the server confirmed it.
    virtual void useBatchItem(int itemId, int count, std::function<void()> used = nullptr);
    /// Uses the item as the bag's use button does; with single false the count chooser opens even for one held.
    virtual void useItem(int itemId, bool single = true);

    // --- other features ------------------------------------------------------------------------------------
    virtual void openTopUp();
    virtual void openMall();
    virtual void openRecruit();
    virtual void openClimbHub();
    virtual void openCampaign();
    /// The item shop on one item; bought runs after a successful purchase.
    virtual void openItemShop(int itemId, std::function<void()> bought);
    /// Resets the player, closes the connection and opens the update screen.
    virtual void gotoUpdate();
    /// The equipment manager takes the gem out of a hole (loading veil and request).
    virtual void gemUnMosaic(std::int64_t equipId, int pos);
    /// The player's new name, as the server confirmed it.
    virtual void setPlayerName(const std::string& /*name*/) {}
};

/// The registered host, or the base answers when the player model has registered none.
DialogHost& dialogHost();

}  // namespace nf

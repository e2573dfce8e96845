/*
 * Decides what a full line-up tells the player and passes a versus screen's drops and hero taps on
 * to the managers that carry them out.
 */
#include "game/features/lineup/LineupRules.h"

#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/LineupEditor.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"

namespace nf::lineup {

std::optional<std::string> fullLineupMessage(int capacity, int playerLevel, std::optional<int> count) {
    if (capacity == kFinalCapacity) return data::text("common_function_number_out");
    // With capacity 3 this asks for function 704, the opening of place 4; a player below its level
    // is told that level and the number 4, unless a count is given.
    const auto openLevel = data::FunctionOpenConfigure().getOpenLevel(kPlaceFunction + capacity + 1);
    if (!openLevel || playerLevel >= *openLevel) return std::nullopt;
    return data::stringUtils::format(data::text("common_function_up_number"), *openLevel, count.value_or(capacity + 1));
}

void toastFullLineup(int capacity, std::optional<int> count) {
    // Without a player the level counts as 0, so a place with a positive open level is still
    // announced.
    auto* player = Game::current().find<model::MainPlayer>();
    if (const auto message = fullLineupMessage(capacity, player ? player->getLevel() : 0, count))
        toastMessage(*message);
}

void dropOnMainLineup(const kit::LineupDrop& drop) {
    if (drop.from < 1 || drop.to < 1) return;
    play_buzhenyidong();
    the<StrategyManager>().requestChangeIndex(drop.from, drop.to);
}

void openHeroDetail(model::HeroGmId gmId) { the<model::CardRoleManager>().openRoleInfo(gmId); }

}  // namespace nf::lineup

#pragma once
// What the examination's checks and pages share: the managers they read, and what the player holds of a drop.
#include "framework/core/Game.h"
#include "game/data/GameEnums.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"

namespace nf::examination {

inline KaojiaoManager& exam() { return the<KaojiaoManager>(); }
inline model::MainPlayer& me() { return the<model::MainPlayer>(); }

/// How many of a goods the bag holds.
inline int held(int itemId) { return the<model::BagManager>().getItemNumById(itemId); }

/// What the player holds of a drop type: goods by bag count, any other type from the player record.
inline long long holding(int type, int id) {
    if (type == static_cast<int>(data::EnumDropType::GOODS)) return held(id);
    return me().getResValueByType(static_cast<data::EnumDropType>(type));
}

/// The soul kind that only gives experience.
inline constexpr int kExpSoulKind = 3;

}  // namespace nf::examination

#pragma once
// What the gold egg's screens share: its manager, its texts, the reward grids' cells and the z order behind a card.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/gold_egg/GoldEggManager.h"

namespace nf::gold_egg {

inline GoldEggManager& eggs() { return the<GoldEggManager>(); }

/// A catalogue text with its placeholders filled, empty when they do not fit.
inline std::string format(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

/// A reward grid's cell and the scale of the icon in it.
inline constexpr engine::Size kCell{120, 125};
inline constexpr float kIconScale = 0.8f;

/// The z order of what is drawn behind a result's card.
inline constexpr int kBehind = -1;

}  // namespace nf::gold_egg

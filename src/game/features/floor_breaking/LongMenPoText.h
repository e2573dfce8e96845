#pragma once
// The texts of the floor breaking's screens: a catalogue text with its placeholders filled, empty when they do not
// fit.
#include <string>
#include <string_view>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf::floor_breaking {

inline std::string say(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

}  // namespace nf::floor_breaking

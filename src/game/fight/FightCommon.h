#pragma once
// Small helpers the fight's units share: a list field of a fight message, and a sound effect.
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"

namespace nf::fight {

/// A message's list field, empty when the message leaves it out.
template <class T>
const std::vector<T>& listOf(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

/// Plays a sound effect on the current audio player; silent without one.
inline void playSound(const std::string& file) {
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect(file);
}

}  // namespace nf::fight

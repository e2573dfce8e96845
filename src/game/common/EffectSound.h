#pragma once
// A sound effect that no fixed play_ function names: a file of sound/effect/, played once.
#include <string_view>

namespace nf {

/// Plays sound/effect/<file> once and returns its handle (0 without sound).
int playEffectSound(std::string_view file);

}  // namespace nf

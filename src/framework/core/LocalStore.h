#pragma once
// The per-device choices (do-not-remind flags, volumes, the last server) under plain keys, in the user's data folder.
// Each game reads the file afresh, so a restart sees what the last one wrote.
#include <string>

#include "engine/KeyValueStore.h"
#include "framework/core/Game.h"

namespace nf {

class LocalStore final : public Service, public engine::KeyValueStore {
public:
    explicit LocalStore(std::string path) : engine::KeyValueStore(std::move(path)) {}
};

}  // namespace nf

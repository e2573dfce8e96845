#pragma once
// The encounters hub. Not built yet: what other features call of it answers "closed" or "nothing"; callers reach it
// through askFeature and openFeature, which give the same while the game has no such manager.
#include <optional>
#include <string>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::encounters {

class QiyuManager final : public Manager {
public:
    /// The invite code typed in the homestead's invite popup at login, if any.
    std::optional<std::string> getLoginAcceptCode() {
        notBuilt("encounters");
        return std::nullopt;
    }
    /// Opens the popup in which a new player types an invite code.
    void openLoginAcceptLayer() { notBuiltOpener("encounters"); }
    /// Opens the encounters hub.
    void OpenHomeLayer() { notBuiltOpener("encounters"); }
    /// Opens the homestead's share popup for a kind of share (2: a level-up).
    void goShare(int /*shareType*/) { notBuiltOpener("encounters"); }
};

}  // namespace nf::encounters

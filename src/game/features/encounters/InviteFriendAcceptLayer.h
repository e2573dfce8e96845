#pragma once
// The popup in which a player at the invite level types a friend's invite code: the field (at most twelve
// characters, cleared at the first touch), the reward an invited player receives, and the button that sends a code
// that passes the code test. The homestead's variant sends the code as a number; both send the same value.
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"

namespace nf {
class QKTextField;
}

namespace nf::encounters {

class InviteFriendAcceptLayer : public BaseLayer {
public:
    static constexpr int kMaxCharacters = 12;

    InviteFriendAcceptLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// What the verify button does with a typed text: the toast when it refuses, else nothing (the code goes).
    static std::optional<std::string> refusalOf(bool invited, const std::string& typed);

protected:
    void verify();

private:
    QKTextField* field_ = nullptr;
    bool touched_ = false;
    kit::RewardStrip rewards_;
};

/// The homestead's own variant of the same popup.
class JiayuanInviteAcceptLayer final : public InviteFriendAcceptLayer {
public:
    JiayuanInviteAcceptLayer() { setClassName("JiayuanInviteAcceptLayer"); }
};

}  // namespace nf::encounters

#pragma once
// The invitation's text popups: the homestead's (the server, the player's name and the own code, to copy or to share
// on a channel) and the plain one (the server and the own code, to copy; its share button copies and says so).
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/encounters/InviteText.h"

namespace nf {
class QKRichText;
}

namespace nf::encounters {

class InviteTextLayer : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/CodeLayerSend";

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

protected:
    explicit InviteTextLayer(std::string_view shareButton);
    /// The text's pieces as they stand now.
    virtual std::vector<InvitePiece> pieces() const = 0;
    /// The share button's own step, after the text is on the clipboard.
    virtual void share() = 0;
    void copy() const;

private:
    std::string shareButton_;
    QKRichText* rich_ = nullptr;
};

class JiayuanInviteSendLayer final : public InviteTextLayer {
public:
    JiayuanInviteSendLayer();

private:
    std::vector<InvitePiece> pieces() const override;
    void share() override;
};

class InviteFriendSendLayer final : public InviteTextLayer {
public:
    InviteFriendSendLayer();

private:
    std::vector<InvitePiece> pieces() const override;
    void share() override;
};

}  // namespace nf::encounters

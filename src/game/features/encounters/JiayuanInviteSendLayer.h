#pragma once
// The invitation's text (the server, the player's name and the own code), to copy or to share on a channel.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKRichText;
}

namespace nf::encounters {

class JiayuanInviteSendLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/CodeLayerSend";

    JiayuanInviteSendLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The text's markup: the catalogue's words in ink, the inserted names and code in jade, each escaped.
    static std::string markup(const std::string& server, const std::string& name, const std::string& code);

private:
    void copy() const;

    QKRichText* rich_ = nullptr;
};

}  // namespace nf::encounters

#pragma once
// The invite code a new player types while creating the character: the field (its placeholder a code found on the
// clipboard), the reward an invited player receives, and the button that keeps the code for the registration.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/RewardDisplay.h"

namespace nf {
class QKTextField;
}

namespace nf::encounters {

class JiayuanLoginCodeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/CodeLayerAccept";
    static constexpr int kMaxCharacters = 12;

    JiayuanLoginCodeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The field's placeholder from the kept code, else the clipboard's text (read only then): the text when it is
    /// a code, else the code between its first two "#"; the prompt without either; none leaves the placeholder.
    static std::optional<std::string> placeholderFor(const std::optional<std::string>& kept,
                                                     const std::function<std::optional<std::string>()>& clipboard);

private:
    void confirm();

    QKTextField* field_ = nullptr;
    kit::RewardStrip rewards_;
};

/// The rewards of the accept reward's configuration, which an invited player receives.
std::vector<data::RewardDisplay> acceptRewards();

}  // namespace nf::encounters

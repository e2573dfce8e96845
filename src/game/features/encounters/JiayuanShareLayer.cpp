/*
 * Turns a tap on one of five share buttons into a channel number and passes it to QiyuManager,
 * except for KJ, which answers with a toast.
 */
#include "game/features/encounters/JiayuanShareLayer.h"

#include <array>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/encounters/QiyuManager.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiayuanShareLayer> jiayuanShareLayerRegistration{std::string(QiyuManager::kShareLayer)};

constexpr std::array<std::string_view, 5> kButtons{"btn_pyq", "btn_kj", "btn_wb", "btn_wx", "btn_qq"};
}  // namespace

JiayuanShareLayer::JiayuanShareLayer() : BaseLayer(std::string(kLayout)) { setClassName("JiayuanShareLayer"); }

void JiayuanShareLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *ui());
    // The channel is the button's position plus 1: btn_pyq gives PYQ = 1 and btn_qq gives QQ = 5.
    // Reordering kButtons without SHARE_INDEX would send the wrong channel.
    for (std::size_t i = 0; i < kButtons.size(); ++i) onClick(kButtons[i], [channel = int(i + 1)] { choose(channel); });
}

void JiayuanShareLayer::choose(int channel) {
    if (channel == KJ) return (void)toastMessage(data::text("Jiayuan_qq_not_enable"));
    the<QiyuManager>().share(channel);
}

}  // namespace nf::encounters

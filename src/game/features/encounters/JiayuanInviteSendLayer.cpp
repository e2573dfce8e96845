#include "game/features/encounters/JiayuanInviteSendLayer.h"

#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/login/SaveManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKRichText.h"
#include "widgets/RichMarkup.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiayuanInviteSendLayer> registration{std::string(QiyuManager::kInviteSendLayer)};

constexpr float kFontSize = 20;

std::string run(std::string_view colour, std::string_view text) {
    return std::string(R"(<font face="simhei" color=")") + std::string(colour) + R"(" fontSize="26">)" +
           richEscaped(text) + "</font>";
}

std::string serverName() {
    const auto* saves = Game::current().find<login::SaveManager>();
    const auto* selected = saves ? saves->getCurrentSelectedServer() : nullptr;
    return "[" + (selected ? saves->getServerName(*selected) : std::string()) + "]";
}

}  // namespace

JiayuanInviteSendLayer::JiayuanInviteSendLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("JiayuanInviteSendLayer");
}

std::string JiayuanInviteSendLayer::markup(const std::string& server, const std::string& name,
                                           const std::string& code) {
    constexpr std::string_view kInk = "#3d3d3d", kJade = "#008030";
    return std::string(R"(<p style="text-align:left margin:5px">)") + run(kInk, data::text("Jiayuan_share_desc1")) +
           run(kJade, server) + run(kInk, data::text("Jiayuan_share_desc2")) + run(kJade, name) +
           run(kInk, data::text("Jiayuan_share_desc3")) + run(kJade, code) +
           run(kInk, data::text("Jiayuan_share_desc4")) + "</p>";
}

void JiayuanInviteSendLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* area = find("panel_textarea");
    auto rich = QKRichText::create(area->getSize());
    rich->setName("txt_rich");
    rich->setFontSize(kFontSize);
    rich->setAnchorPoint({0.5f, 1});
    rich->setPosition({area->getSize().width / 2, area->getSize().height});
    area->addChild(rich);
    rich_ = rich.get();
}

void JiayuanInviteSendLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_fuzhi", [this] {
        copy();
        toastMessage(data::text("vipQQLayer_copy_suc"));
    });
    onClick("btn_fenxiang", [this] {
        copy();
        the<QiyuManager>().goShare2();
    });
}

void JiayuanInviteSendLayer::onShow() {
    BaseLayer::onShow();
    if (!rich_->getText().empty()) return;  // written once, at the first showing
    rich_->setText(markup(serverName(), the<model::MainPlayer>().getPlayerName(),
                          std::to_string(the<QiyuManager>().GetInviteCodeData().myCode)));
}

void JiayuanInviteSendLayer::copy() const {
    if (const auto* device = Game::current().find<QKDeviceInfo>())
        device->copyToPasteBord(the<QiyuManager>().shareText());
}

}  // namespace nf::encounters

/*
 * Lets a player found a guild under a typed name and a chosen banner. initUI caches the input
 * field, so it has to run before registerEvents, which limits that field and draws the starting
 * banner. The create button checks the name, then the price, and the request leaves only from the
 * confirm callback. bannerInfo_ is shared with the banner editor, which writes its result back
 * through a callback.
 */
#include "game/features/guild/createFactionLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/EditBannerLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKTextField.h"

namespace nf::guild {
namespace {

const ScreenRegistration<createFactionLayer> createFactionLayerRegistration{std::string(createFactionLayer::kPath)};

// Strictly less, so a player who holds exactly the founding price passes.
bool shortOfSycee() { return the<model::MainPlayer>().getSycee() < FactionManager::kFoundingPrice; }

}  // namespace

createFactionLayer::createFactionLayer() : BaseLayer(std::string(kLayout)) { setClassName("createFactionLayer"); }

void createFactionLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    field_ = find<QKTextField>("playernameInput");
    field_->setCursorEnabled(true);
    field_->setPlaceHolder(data::text("creatFaction_input"));
    // Decided once for the labels; createButtonClick compares the balance again, since it may
    // change while the popup is open.
    const bool red = shortOfSycee();
    find("txt_YbRed")->setVisible(red);
    find("LabelBMFont_yb")->setVisible(!red);
}

void createFactionLayer::registerEvents() {
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(kNameLength);
    onClick("Button_create", [this] { createButtonClick(); });
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick("btn_bianji", [this] { onEditBtnClick(); });
    bannerInfo_ = FactionManager::getRandomBannerInfo();
}

void createFactionLayer::onShow() {
    BaseLayer::onShow();
    // Both pictures are read from bannerInfo_ at each show, because the editor's callback only
    // stores the choice and repaints nothing.
    find<QKImage>("bg_qizhi")
        ->setTexture(FactionManager::getBannerBgPath(bannerInfo_.bannerBg, bannerInfo_.bannerBgColor));
    find<QKImage>("img_qi")->setTexture(
        FactionManager::getBannerIconPath(bannerInfo_.bannerIcon, bannerInfo_.bannerIconColor));
}

void createFactionLayer::createButtonClick() {
    // Copied here and captured by value below, so the text that was checked and quoted in the
    // question is the one sent, whatever the field holds later.
    const std::string name = field_->getText();
    if (name.empty()) return (void)toastMessage(data::text("creatFaction_input"));
    if (shortOfSycee()) return (void)toastMessage(data::text("common_no_yuanbao"));
    SureOptions options;
    options.title = data::text("creatFaction_create");
    options.msg = data::stringUtils::format(data::text("creatFaction_create_tips"), name).value_or("");
    options.showtype = LayerMode::BlockAndGray;
    // The banner is read when the player confirms, as the editor may still change it before.
    the<connection::CommonManager>().showOperateSureLayer(
        [this, name](const std::any&) { the<FactionManager>().sendMsgCreateFaction(name, bannerInfo_.id()); },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

void createFactionLayer::onEditBtnClick() {
    auto& editor = the<AlertManager>().addLayerByFile<EditBannerLayer>(EditBannerLayer::kPath, LayerMode::BlockAndGray,
                                                                       LayerTween::None);
    editor.setData(bannerInfo_, false, [this](const BannerChoice& chosen) { bannerInfo_ = chosen; });
    the<AlertManager>().show();
}

}  // namespace nf::guild

/*
 * Draws the race's sign-up stage from two sources: the own cart's quality, asked of race(), and a
 * start second read once from the constant table. initUI reads that second before it draws the
 * time and starts the repeating timer, while onShow draws the picture and label again, so a new
 * quality appears when the screen is next shown. The buttons hand over to race() or another
 * manager and change nothing here.
 */
#include "game/features/escort/BiaoCheSignUpLayer.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/TimeUtil.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/escort/EscortTrack.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaoCheSignUpLayer> biaoCheSignUpLayerRegistration{std::string(BiaoCheManager::kSignUpPath)};

constexpr std::string_view kQualityLabels[] = {"img_normalbc", "img_kuaisubc", "img_jisubc", "img_shensubc"};
constexpr int kQualities = 4;

}  // namespace

std::string cartPicture(int quality) {
    // The clamp keeps the file name within pictures 1 to 4: quality 0 draws picture 1, quality 9
    // picture 4.
    return "ui_new/faction/biaoche/img_biaoche" + std::to_string(std::clamp(quality, 1, kQualities)) + ".png";
}

std::string qualityLabel(int quality) {
    // Qualities count from 1 and the array from 0: quality 2 takes index 1, img_kuaisubc. Without
    // the clamp a quality of 0 would read before the array.
    return "ui_new/faction/biaoche/" + std::string(kQualityLabels[std::clamp(quality, 1, kQualities) - 1]) + ".png";
}

BiaoCheSignUpLayer::BiaoCheSignUpLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("BiaoCheSignUpLayer");
    setLayerName(std::string(BiaoCheManager::kSignUpPath));
}

void BiaoCheSignUpLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::BiaoChe, {data::HeadResType::SYCEE});
    // Has to come before refreshTime, which would otherwise count towards 0.
    start_ = static_cast<std::int64_t>(data::ConstantData().getValue("EscortAgencyStartBattle"));
    refreshTime();
    addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { refreshTime(); });
}

void BiaoCheSignUpLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_bcsj", [] { race().openShengjiLayer(); });
    onClick("btn_guizhe", [] { race().openRewardLayer(); });
    onClick("btn_jiangli", [] { the<connection::CommonManager>().showRuleLyaer("biaoxingtianxia1"); });
    onClick("btn_fszr", [] {
        the<lineup::ZhengbaManager>().openArmyLayer(int(data::EnumFightStrategyType::StrategyType_AREAN), false);
    });
    onClick("btn_baoming", [] { race().requestSignUpInfo(); });
}

void BiaoCheSignUpLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
}

void BiaoCheSignUpLayer::refreshUI() {
    const int quality = race().getMyCarQuality();
    find<QKImage>("img_biaoche")->setTexture(cartPicture(quality));
    find<QKImage>("img_level")->setTexture(qualityLabel(quality));
    // Offered only up to quality 1, the same limit at which BiaocheShengJi lets its options be
    // touched.
    find("btn_bcsj")->setVisible(quality <= 1);
}

void BiaoCheSignUpLayer::refreshTime() {
    const auto now = data::weekSecond(the<model::MainPlayer>().getNowtime());
    // Both values are seconds on the scale of weekSecond: a start of 72000 at second 71400 leaves
    // 600 to show.
    find<QKLabel>("txt_time")->setText(data::clockText(double(start_ - now)));
}

}  // namespace nf::escort

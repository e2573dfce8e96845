/*
 * Draws the play-time limit popup from the state that SettingManager holds: the counted time, the
 * verification image, the income image and the reward button. The layer keeps no copy of that
 * state, so refreshUI reads it again whenever the popup is shown or the SDK's code event arrives.
 * Between those, a one-second timer started in registerEvents rewrites just the time label.
 * removeEvents ends the timer and forgets its id, so that the next registerEvents can start a new
 * one.
 */
#include "game/features/profile/FcmLayer.h"

#include <cmath>

#include <fmt/format.h>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/settings/SettingManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::profile {

namespace {
ScreenRegistration<FcmLayer> fcmLayerRegistration{std::string(FcmLayer::kPath)};

constexpr double kTickMs = 1000;
constexpr int kNotVerified = 2;
constexpr int kRewardGoods = 30136;
constexpr std::string_view kNotVerifiedImage = "ui_new/main/txt_weirenzheng.png",
                           kVerifiedImage = "ui_new/main/txt_yirenzheng.png",
                           kNormalIncome = "ui_new/main/txt_zhengchangshouyi.png",
                           kHalfIncome = "ui_new/main/txt_shouyihalf.png", kNoIncome = "ui_new/main/txt_noshouyi.png";

settings::SettingManager& settingsOf() { return the<settings::SettingManager>(); }

/// The desktop build has no publisher SDK, so neither its verification screen nor its state query is offered.
bool sdkOffers(std::string_view /*method*/) { return false; }
}  // namespace

// Each unit is what remains after the larger ones are taken out, with fractions dropped. 3725
// seconds gives 1 hour, 125 left over, so 2 minutes and 5 seconds: "01:02:05". 90000 seconds gives
// "25:00:00".
std::string playTimeText(double seconds) {
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor((seconds - hours * 3600) / 60);
    const double rest = std::floor(seconds - hours * 3600 - minutes * 60);
    return fmt::format("{:02d}:{:02d}:{:02d}", static_cast<long long>(hours), static_cast<long long>(minutes),
                       static_cast<long long>(rest));
}

FcmLayer::FcmLayer() : BaseLayer(std::string(kLayout)) { setClassName("FcmLayer"); }

void FcmLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLabel>("txt_number")->setText("");
    // The reward's three icons: ingots, coin and the verification goods.
    const std::pair<int, data::EnumDropType> icons[] = {
        {0, data::EnumDropType::SYCEE}, {0, data::EnumDropType::COIN}, {kRewardGoods, data::EnumDropType::GOODS}};
    // The buttons count from 1 and the array from 0. Each handler copies its pair, because the
    // array is gone once initUI returns.
    for (int i = 0; i < 3; ++i)
        onClick("btn_iconbg" + std::to_string(i + 1),
                [icon = icons[i]] { ShowItemTipLayer(icon.first, static_cast<int>(icon.second)); });
}

void FcmLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_renzheng", [this] { rezhenClick(); });
    onClick("btn_lingjiang", [] { settingsOf().requestAntiReward(); });
    onClick("btn_shuaxin", [this] { brushClick(); });
    // The code may be absent. An absent code or one of zero or less means no limit, and then no
    // timer is started.
    const auto code = settingsOf().AntiaddictionCode();
    if (code && *code > 0 && !timer_)
        timer_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { refreshTimer(); });
    listen(settings::SettingManager::GET_ANTI_CODE_BY_SDK, [this] { refreshUI(); });
}

void FcmLayer::removeEvents() {
    if (requery_ && sdkOffers("requestAntiInfo")) requery_ = false;
    BaseLayer::removeEvents();  // the scope ends the timer and the listener
    // Without this reset the !timer_ test in registerEvents would see the old id and leave the
    // label standing still, and ticking() would still answer true.
    timer_.reset();
}

void FcmLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void FcmLayer::refreshTimer() { find<QKLabel>("txt_number")->setText(playTimeText(settingsOf().getTotalSec())); }

void FcmLayer::refreshUI() {
    refreshTimer();
    auto& settings = settingsOf();
    const auto code = settings.AntiaddictionCode();
    const bool limited = code && *code > 0;
    auto* reward = find<QKButton>("btn_lingjiang");
    // The reward can be taken only without a limit and while getReward is not 1; an absent value
    // counts as not yet taken.
    const bool claimable = !limited && settings.getReward().value_or(0) != 1;
    reward->setTouchEnabled(claimable);
    reward->setGrayEnabled(!claimable);
    const bool unverified = code && *code == kNotVerified;
    find("btn_renzheng")->setVisible(unverified);
    find<QKImage>("txt_zhuangtai")->setTexture(std::string(unverified ? kNotVerifiedImage : kVerifiedImage));
    const double played = settings.getTotalSec();
    std::string_view income = kNormalIncome;
    // The higher threshold is tested first, since 18000 seconds also passes the 10800 test. With
    // code 2 and 12000 seconds played the half-income image shows; with code 0 the same time still
    // shows normal income.
    if (limited && played >= kNoIncomeFrom)
        income = kNoIncome;
    else if (limited && played >= kHalfIncomeFrom)
        income = kHalfIncome;
    find<QKImage>("img_zhuangtai")->setTexture(std::string(income));
}

void FcmLayer::rezhenClick() {
    if (!sdkOffers("setAntiInfo")) return (void)toastMessage(data::text("Anti_Tip_NoSdk"));
    requery_ = true;
}

void FcmLayer::brushClick() {
    if (!sdkOffers("requestAntiInfo")) return (void)toastMessage(data::text("Anti_Tip_NoSdk"));
    requery_ = false;
}

}  // namespace nf::profile

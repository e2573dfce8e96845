/*
 * Builds the recruit hall around an embedded recruit page and keeps two indicators current: the
 * bar of the next reward and the red point on the prayer button. The page is a child made in
 * initUI, and the hall passes showing, event removal and disposal on to it by hand. Manager events
 * redraw one indicator, while onShow redraws both. The flag pageListening_ follows the page
 * through these calls, so that its events are bound once at a time.
 */
#include "game/features/recruit/RecruitLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/retirement/HermitLayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::recruit {
namespace {

const ScreenRegistration<RecruitLayer> recruitLayerRegistration{std::string(RecruitLayer::kPath)};
constexpr int kPageZ = 10;
constexpr std::string_view kConversion = "logic.mall.XiaKeZhuanHuanLayer";
constexpr std::string_view kScore = "logic.mall.PubRecruitScoreLayer";

void openByPath(std::string_view path, std::optional<LayerMode> mode = std::nullopt) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(path, mode);
    alerts.show();
}

}  // namespace

RecruitLayer::RecruitLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("RecruitLayer");
    setName("RecruitLayer");
}

RecruitLayer::~RecruitLayer() = default;

void RecruitLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Recruit, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    // The reward bar starts hidden; refreshNextReward shows it once the manager has a next reward
    // to give.
    find("panel_role")->setVisible(false);
    find("btn_qiyuan.img_tishi")->setVisible(false);
    the<GetCardManager>().SendQueryStateMsg();
    page_ = makeLayer<GetRoleLayer>();  // bound its own events while it was built
    pageListening_ = true;
    find("panel_list")->addChild(page_, kPageZ);
}

void RecruitLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_guiyin", [] { retirement::HermitLayer::open(); });
    onClick("btn_qiyuan", [] { the<QiYuanManager>().OpenQiYuanLayer(); });
    onClick("btn_zhuanhuan", [] { openByPath(kConversion); });
    onClick("panel_role.btn_zhaomu", [] { openByPath(kScore, LayerMode::BlockAndGray); });
    listen(GetCardManager::UpdateScoreInfo, [this] { refreshNextReward(); });
    listen(QiYuanManager::Init_Data, [this] { refreshPrayerPoint(); });
    listen(QiYuanManager::Refresh_Data, [this] { refreshPrayerPoint(); });
    // While the flag from initUI stands, this is skipped. After removeEvents has cleared it, the
    // page is bound again here together with the hall.
    if (page_ && !pageListening_) page_->registerEvents();
    pageListening_ = page_ != nullptr;
}

void RecruitLayer::removeEvents() {
    TopBarScreen::removeEvents();
    if (page_) page_->removeEvents();
    pageListening_ = false;
}

void RecruitLayer::onShow() {
    TopBarScreen::onShow();
    if (page_) page_->onShow();
    refreshNextReward();
    refreshPrayerPoint();
}

void RecruitLayer::dispose() {
    // The page is disposed while the hall that holds it as a child is still whole.
    if (page_) page_->dispose();
    TopBarScreen::dispose();
}

void RecruitLayer::refreshPrayerPoint() {
    setRedPoint(*find("btn_qiyuan"), the<QiYuanManager>().isHaveQiYuanFree(), "isHaveQiYuanFree", {0, 0});
}

void RecruitLayer::refreshNextReward() {
    auto* bar = find("panel_role");
    const auto next = the<GetCardManager>().getNextRewardData();
    bar->setVisible(next.has_value());
    // Without a next reward the bar is hidden and its old contents stay untouched.
    if (!next) return;
    const auto reward = data::getReward(next->rewards);
    // A reward that cannot be resolved, or that has no quality, gets the frame of quality 1.
    const int quality = reward ? reward->quality.value_or(1) : 1;
    find<QKImage>("panel_role.img_rolekuang")->setTexture(data::GetColorIconByQuality_118(quality));
    auto* icon = find<QKImage>("panel_role.img_role");
    // A reward without a picture path leaves the icon's texture as it was.
    if (reward && reward->path) icon->setTexture(*reward->path);
    kit::addPieceImg(*icon, reward ? std::optional<kit::MarkedGoods>(*reward) : std::nullopt);
    find<QKLabel>("panel_role.txt_num")->setText(std::to_string(next->maxScore));
    find<QKLabel>("panel_role.txt_time")->setText(std::to_string(next->currScore));
    find<QKLoadingBar>("panel_role.load_di")->setPercent(float(percentOf(next->currScore, next->maxScore)));
}

}  // namespace nf::recruit

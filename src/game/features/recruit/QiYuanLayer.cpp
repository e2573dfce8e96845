/*
 * Shows the prayer state held by QiYuanManager and passes the player's taps on to it. refreshUI
 * redraws the whole screen from the manager when the screen is shown, once a second and after each
 * of the manager's four events. The screen stores no state of its own: a button checks what it
 * can, sends a request through the manager, and the answer comes back as an event that redraws.
 */
#include "game/features/recruit/QiYuanLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::recruit {
namespace {

const ScreenRegistration<QiYuanLayer> qiYuanLayerRegistration{std::string(QiYuanLayer::kPath)};
constexpr double kQiYuanTickMs = 1000;

// Builds the widget name of a slot: "btn_take" and 2 give "btn_take2". The layout must have such a
// widget for each slot from 1 to kSlots.
std::string qiYuanSlot(std::string_view name, int slot) { return std::string(name) + std::to_string(slot); }

template <class... A>
std::string qiYuanText(std::string_view key, const A&... values) {
    return data::stringUtils::format(data::text(key), values...).value_or("");
}

}  // namespace

QiYuanLayer::QiYuanLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("QiYuanLayer");
    setName("QiYuanLayer");
}

QiYuanLayer::~QiYuanLayer() = default;

void QiYuanLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::QiYuan, {data::HeadResType::COIN, data::HeadResType::SYCEE});
}

void QiYuanLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_pray", [this] { pray(); });
    onClick("btn_item", [this] { prayWithCharm(); });
    // GetFree does nothing visible when no offer is free, so that case is found here first and
    // answered with a message. The same message appears while the state is not loaded.
    onClick("btn_free", [] {
        auto& prayer = the<QiYuanManager>();
        const auto offers = prayer.getInfos();
        const bool any = offers && std::any_of(offers->begin(), offers->end(), isFreeOffer);
        if (!any) {
            toastMessage(data::text("QiYuan_all_taken"));
            return;
        }
        prayer.GetFree();
    });
    onClick("btn_day", [this] { claimDay(); });
    // Each listener takes its own copy of slot; a reference would outlive the loop variable.
    for (int slot = 1; slot <= QiYuanManager::kSlots; ++slot)
        onClick(qiYuanSlot("btn_take", slot), [this, slot] { take(slot); });
    for (const auto* event : {&QiYuanManager::Init_Data, &QiYuanManager::Refresh_Data, &QiYuanManager::Buy_Reward,
                              &QiYuanManager::Day_Reward})
        listen(*event, [this] { refreshUI(); });
    // The cool-down runs with the clock and no event announces its end, so the screen is redrawn
    // every 1000 ms.
    addTimer(kQiYuanTickMs, -1, nullptr, [this](double) { refreshUI(); });
}

void QiYuanLayer::onShow() {
    TopBarScreen::onShow();
    // A state asked for earlier whose answer was lost (a dropped connection) is asked for again here.
    auto& prayer = the<QiYuanManager>();
    // On a first show isRequest() is still false, so this is skipped and the check() inside
    // refreshUI sends the first query without a loading veil. Only a repeated query uses the
    // veiled one.
    if (!prayer.data() && prayer.isRequest()) prayer.requestInitData();
    refreshUI();
}

void QiYuanLayer::refreshUI() {
    auto& prayer = the<QiYuanManager>();
    // Comes first because, without a state, it sends the query and loads the settings that the
    // limits below are taken from.
    const bool loaded = prayer.check();
    const auto [maxTimes, curTimes] = prayer.getTimes();
    find<QKLabel>("txt_times")->setText(qiYuanText("QiYuan_times", curTimes, maxTimes));
    // The cool-down is also 0 while nothing is loaded, so loaded is tested first and leaves the
    // label blank. Used-up prayers come before the cool-down, since waiting would not help: with 3
    // of 3 prayers made and 120 seconds left the label says used up.
    const auto cd = prayer.getQiYuanCD();
    auto* cdLabel = find<QKLabel>("txt_cd");
    if (!loaded)
        cdLabel->setText("");
    else if (curTimes >= maxTimes)
        cdLabel->setText(data::text("QiYuan_used_up"));
    else if (cd > 0)
        cdLabel->setText(qiYuanText("QiYuan_cd", data::clockText(cd)));
    else
        cdLabel->setText(data::text("QiYuan_ready"));
    find<QKLabel>("txt_item")->setText(qiYuanText("QiYuan_item_have", prayer.getQiYuanItemNum()));
    const auto [day, maxDay] = prayer.getDay();
    find<QKLabel>("txt_day")->setText(qiYuanText("QiYuan_day", day, maxDay));
    // Integer percent, capped at full: day 7 of 15 gives 700 / 15 = 46, and day 20 of 15 gives
    // 100. A maxDay of 0 shows an empty bar and avoids the division.
    find<QKLoadingBar>("load_day")->setPercent(maxDay > 0 ? float(std::min(day, maxDay) * 100 / maxDay) : 0.f);
    for (int slot = 1; slot <= QiYuanManager::kSlots; ++slot) drawOffer(slot);
}

void QiYuanLayer::drawOffer(int slot) {
    auto& prayer = the<QiYuanManager>();
    const auto offers = prayer.getInfos();
    // Slots count from 1 and the list from 0. A list shorter than the slot number counts as no
    // offer.
    const std::optional<s2c::PrayerOffer> offer =
        offers && slot <= int(offers->size()) ? std::optional((*offers)[std::size_t(slot - 1)]) : std::nullopt;
    const int roleId = offer ? offer->roleId.value_or(0) : 0;
    // An id missing from the role table is treated like an empty slot.
    const auto* role = roleId > 0 ? data::RoleData().objectByID(roleId) : nullptr;
    find(qiYuanSlot("txt_none", slot))->setVisible(!role);
    for (std::string_view part : {"img_role", "txt_name", "img_sycee", "txt_price", "btn_take"})
        find(qiYuanSlot(part, slot))->setVisible(role != nullptr);
    // Without a selected role the optional is empty and equals no id, so no slot is marked.
    find(qiYuanSlot("img_fated", slot))->setVisible(role && prayer.getSelectedRoleId() == roleId);
    // Set before the early return, so an empty slot still gets a frame, that of quality 1.
    find<QKImage>(qiYuanSlot("img_frame", slot))->setTexture(data::GetColorIconByQuality(role ? role->quality : 1));
    // Past this point offer is set as well, because a role is looked up only for an id taken from
    // an offer.
    if (!role) return;
    find<QKImage>(qiYuanSlot("img_role", slot))->setTexture(role->getBigImagePath());
    auto* name = find<QKLabel>(qiYuanSlot("txt_name", slot));
    name->setText(role->name);
    name->setFontFillColor(data::GetColorByQuality(role->quality));
    const int price = offer->roleSycee.value_or(0);
    // Must follow the loop above, which shows the sycee icon for every hero; this hides it again
    // when the hero is free.
    find(qiYuanSlot("img_sycee", slot))->setVisible(price > 0);
    find<QKLabel>(qiYuanSlot("txt_price", slot))
        ->setText(price > 0 ? std::to_string(price) : data::text("QiYuan_free"));
    auto* button = find<QKButton>(qiYuanSlot("btn_take", slot));
    const bool taken = offer->isGetReward.value_or(0) != 0;
    button->setText(data::text(taken ? "QiYuan_taken" : "QiYuan_take"));
    button->setGrayEnabled(taken);
    button->setTouchEnabled(!taken);
}

void QiYuanLayer::pray() {
    auto& prayer = the<QiYuanManager>();
    if (!prayer.data()) return;
    // Passes 0 items on purpose: held charms would make canPray true at any time, and they are
    // spent through prayWithCharm instead.
    if (!canPray(*prayer.data(), prayer.settings(), data::GetGameTime(), 0)) {
        toastMessage(data::text("QiYuan_cannot"));
        return;
    }
    prayer.requestQiYuan(kPrayer);
}

void QiYuanLayer::prayWithCharm() {
    auto& prayer = the<QiYuanManager>();
    // A charm ignores the daily limit and the cool-down, so the number held is the sole condition.
    if (prayer.getQiYuanItemNum() < 1) {
        toastMessage(data::text("QiYuan_no_item"));
        return;
    }
    prayer.requestUseItem(kPrayer);
}

void QiYuanLayer::take(int slot) {
    auto& prayer = the<QiYuanManager>();
    const auto offers = prayer.getInfos();
    if (!offers || slot < 1 || slot > int(offers->size())) return;
    const auto& offer = (*offers)[std::size_t(slot - 1)];
    // A slot that is empty or already taken is neither free nor priced, so the tap ends here.
    if (!isFreeOffer(offer) && !isPricedOffer(offer)) return;
    // Free offers skip the sycee check; a priced one the player cannot pay for sends no request.
    if (isPricedOffer(offer) && !the<model::MainPlayer>().isEnoughSycee(offer.roleSycee.value_or(0), true)) return;
    prayer.requestBuyReward(slot);
}

void QiYuanLayer::claimDay() {
    auto& prayer = the<QiYuanManager>();
    const auto [day, maxDay] = prayer.getDay();
    // The state is tested too, because getDay reports day 0 while it is not loaded, and that would
    // pass if maxDay were 0.
    if (!prayer.data() || day < maxDay) {
        toastMessage(data::text("QiYuan_day_not_yet"));
        return;
    }
    prayer.requestGetReward();
}

}  // namespace nf::recruit

// The connection manager's shared dialogs: the confirm openers, the buy-back road of the recoverable counters, and
// the fatal-error, update and missing-resource dialogs.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/QKWebView.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/FeatureCalls.h"
#include "game/common/NothingOpened.h"
#include "game/common/ReplyLayer.h"
#include "game/common/RuleLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/TuhaoPopLayer.h"
#include "game/common/WarningLayer.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/PlayerResTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/VipTable.h"
#include "game/features/assist/AssistFightEntranceLayer.h"
#include "game/features/encounters/GambleZXSure.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/town/EverydayNoticeManager.h"
#include "game/features/town/HomePopups.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::connection {
namespace {

using data::stringUtils::format;
using R = data::EnumRecoverableResType;

// Both coin dialogs key on this item id: showNeedCoinComfirmLayer checks whether the bag holds
// one, and showBuyCoinComfirmLayer sells it and then offers to open what is owned.
constexpr int kCoinBag = 30003;
constexpr std::string_view kUseItemsLayout = "common/UseCoinComfirmLayer";
constexpr std::string_view kNeedPayLayout = "common/NeedTpPayLayer";
constexpr std::string_view kOneButtonLayout = "common/OperateSure2";

/// How a counter that the bag or the VIP level can help with is bought back.
struct BuyBackRule {
    // Order matters: showReplyLayer settles on the first id the player holds and doesn't look at
    // the later ones. An empty list sends the counter straight to the VIP checks.
    std::vector<int> items;      // bag items tried in order
    std::string_view usedToast;  // after using them
    // When empty, the dialog's "img2" keeps whatever picture its layout gives it.
    std::optional<data::HeadResType> barIcon;
    // The key is looked up in ConstantData at the moment of asking, and the value is cut to an int
    // before it is compared with the player's VIP level.
    std::string_view vipKey;          // constant: the VIP level needed to buy at all
    std::string_view vipMessage;      // the VIP level is too low
    std::string_view title;           // the title when the counter ran out
    // Passed to getVipNextAddValueVip together with the current VIP level, to find a level that
    // raises the daily purchases.
    int benefit = 0;                  // the VIP privilege of the daily purchases
    std::string_view nextVipMessage;  // a higher VIP level buys more
    std::string_view noneLeftToast;   // none left and no VIP level adds one
};

// Returns null for a counter without a rule, which showReplyLayer takes as "go straight to
// ReplyLayer". The table is a function-local static, built on the first call and never changed, so
// the returned pointer stays valid for the rest of the run.
const BuyBackRule* ruleOf(R type) {
    // The rows are filled by position, so a field added to or moved within BuyBackRule has to be
    // matched in each row here. Several neighbouring fields are all text keys, and swapping two of
    // them still compiles.
    static const std::map<R, BuyBackRule> rules{
        {R::PUSH_MAP,
         {{30010, 30018},
          "CommonManager_tili_zengjia",
          data::HeadResType::PUSH_MAP,
          "Challenge.Time.Chapter.NeedVIP",
          "CommonManager_need_vip",
          "CommonManager_tili_not_enough",
          2000,
          "CommonManager_need_up_vip",
          "CommonManager_out_time_today2"}},
        {R::CLIMB,
         {{30014},
          "CommonManager_wuliangshanshi_add",
          data::HeadResType::CLIMB,
          "Challenge.Time.Climb.NeedVIP",
          "CommonManager_need_vip2",
          "CommonManager_wuliangshanshi_not_enough",
          2002,
          "CommonManager_need_up_vip",
          "CommonManager_out_time_today3"}},
        {R::QUNHAO,
         {{30011},
          "CommonManager_challenge_increase",
          data::HeadResType::QUNHAO,
          "Challenge.Time.Herolist.NeedVIP",
          "CommonManager_need_vip3",
          "CommonManager_challenge_not_enough",
          2001,
          "CommonManager_need_up_vip",
          "CommonManager_out_time_today4"}},
        {R::SKILL_POINT,
         {{},
          {},
          std::nullopt,
          "Challenge.Time.Skill.NeedVIP",
          "CommonManager_need_vip4",
          "CommonManager_skillpoint_not_enough",
          2004,
          "CommonManager_need_up_vip2",
          "CommonManager_out_time_today5"}},
    };
    const auto it = rules.find(type);
    return it == rules.end() ? nullptr : &it->second;
}

/// Version texts compared number by number; a piece that is not a number compares as text.
int compareVersions(std::string_view a, std::string_view b) {
    // Cuts the piece before the first dot off the front of the view and leaves the remainder in
    // it: "1.10.2" yields "1" and leaves "10.2". Without a dot the whole text is the piece and the
    // remainder becomes empty, which is what ends the loop below.
    const auto next = [](std::string_view& rest) {
        const auto dot = rest.find('.');
        const std::string_view piece = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        return piece;
    };
    // Runs until both texts are used up, so the shorter one supplies empty pieces at the end. An
    // empty piece doesn't parse as a number and falls to the text comparison: "1.2" against
    // "1.2.0" compares "" with "0" and ranks as older.
    while (!a.empty() || !b.empty()) {
        const std::string_view x = next(a), y = next(b);
        long long nx = 0, ny = 0;
        // Both pieces must parse before they are compared as numbers. This is what puts "1.9"
        // below "1.10": 9 < 10 gives -1, whereas comparing the text would put "9" after "10".
        const bool numeric = std::from_chars(x.data(), x.data() + x.size(), nx).ec == std::errc{} &&
                             std::from_chars(y.data(), y.data() + y.size(), ny).ec == std::errc{};
        if (numeric && nx != ny) return nx < ny ? -1 : 1;
        if (!numeric && x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace

// --- confirm dialogs ------------------------------------------------------------------------------------------

OperateSure& CommonManager::showOperateSureLayer(OperateSure::Handler onOk, OperateSure::Handler onCancel,
                                                 SureOptions options) {
    // The handlers and options are moved on, so a caller must not use its own moved-in objects
    // afterwards. The other methods here that need an OperateSure go through this one and adjust
    // the returned dialog if they have to.
    return OperateSure::open(std::move(onOk), std::move(onCancel), std::move(options));
}

OperateSureTip& CommonManager::showOperateSureTipLayer(OperateSureTip::Handler onOk, OperateSureTip::Handler onCancel,
                                                       SureOptions options) {
    return OperateSureTip::open(std::move(onOk), std::move(onCancel), std::move(options));
}

OperateSure& CommonManager::showErrorLayer() {
    // There is no cancel handler, and the layout is the one-button one shared with the two update
    // dialogs, so restarting is the only action wired up.
    auto& dialog = showOperateSureLayer([this](const std::any&) { host().restartGame(""); }, nullptr,
                                        {.uiconfig = std::string(kOneButtonLayout),
                                         .title = data::text("common_wrong"),
                                         .msg = data::text("CommonManager_relogin"),
                                         .okText = data::text("common_relogin"),
                                         .showtype = LayerMode::BlockAndGray});
    // Set through the returned reference after the dialog has been opened. An opener that should
    // leave the player no way round its button has to do this step itself, as showNeedUpdateLayer
    // does too.
    dialog.isCanNotClose = true;
    return dialog;
}

OperateSure& CommonManager::showNeedUpdateLayer(const std::string& current, const std::string& newest) {
    auto& dialog = showOperateSureLayer([](const std::any&) { dialogHost().gotoUpdate(); }, nullptr,
                                        {.uiconfig = std::string(kOneButtonLayout),
                                         .title = data::text("CommonManager_update_version1"),
                                         .msg = format(data::text("CommonManager_update"), current, newest),
                                         .okText = data::text("CommonManager_update_now"),
                                         .showtype = LayerMode::BlockAndGray});
    dialog.isCanNotClose = true;
    return dialog;
}

// True means the caller may go on. False means the client is behind and the update dialog has
// already been opened, so the caller should stop and not open one of its own.
bool CommonManager::checkServerVersion(const std::optional<std::string>& serverVersion) {
    if (settings_.debugUpdate || settings_.desktopBuild) return true;
    // A server that reports no version, or an empty one, blocks nobody.
    if (!serverVersion || serverVersion->empty()) return true;
    const std::string current = dialogHost().clientVersion();
    // Only an older client is held back. With the server at "1.4.0", a client at "1.4.0" or
    // "1.5.0" passes, while "1.3.9" gets the dialog.
    if (compareVersions(current, *serverVersion) >= 0) return true;
    showNeedUpdateLayer(current, *serverVersion);
    return false;
}

// Unlike showNeedUpdateLayer, this doesn't set isCanNotClose on the dialog. The newest version
// goes only to the log; the message shown to the player doesn't carry it.
OperateSure& CommonManager::showFindNewVersioDiag(const std::string& newest) {
    logInfo("newer resources: " + newest);
    return showOperateSureLayer(
        [this](const std::any&) {
            // The cached layers are cleared and the connection is closed before the restart is
            // requested, so neither is carried into it.
            the<AlertManager>().clearAllCache();
            closeConnection();
            host().restartGame("Other");
        },
        nullptr,
        {.uiconfig = std::string(kOneButtonLayout),
         .title = data::text("CommonManager_update_version1"),
         .msg = data::text("CommonManager_new_version"),
         .okText = data::text("CommonManager_update_version2"),
         .showtype = LayerMode::BlockAndGray});
}

void CommonManager::openWarningLayer() { WarningLayer::open(); }

namespace {
/// Opens another feature's screen by its module path.
BaseLayer* openScreen(std::string_view path, std::string_view feature, LayerMode mode, LayerTween tween) {
    // Checked before anything is added, so an unregistered path reports the feature name through
    // nothingOpened and leaves the layer stack untouched. Callers that use the result must expect
    // null.
    if (!hasScreen(path)) {
        nothingOpened(feature);
        return nullptr;
    }
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(path, mode, tween);
    // Adding the layer and showing it are separate steps; showTuhaoPopLayer uses the gap between
    // them to fill its layer in first.
    alerts.show();
    return &layer;
}

// The range and the item array belong together: one entry for each level from first to last.
// Raising the last level without adding an item would make getTuhaoItemId read past the end of the
// array.
constexpr int kTuhaoFirstVip = 16, kTuhaoLastVip = 18;
constexpr int kTuhaoItems[] = {30113, 30114, 30115};  // by VIP level from 16
}  // namespace

encounters::GambleZXSure& CommonManager::showOperateCostSureTipLayer(OperateSureTip::Handler onOk,
                                                                     OperateSureTip::Handler onCancel,
                                                                     SureOptions options) {
    return encounters::GambleZXSure::open(std::move(onOk), std::move(onCancel), std::move(options));
}

void CommonManager::showReNameLayer() {
    openScreen("logic.main.ReNameLayer", "profile", LayerMode::BlockAndGrayClose, LayerTween::Tween1);
}

void CommonManager::showBuyCoinLayer() {
    openScreen("logic.mall.BuyCoinLayer", "mall", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void CommonManager::openTmall(const std::string& address) {
    logInfo("tmall url = " + address);
    town::TmallWebLayer::open(address);
}

BaseLayer* CommonManager::addAssistFightView(BaseLayer& screen, int lineUpType, std::function<void()> callback) {
    return assist::AssistFightEntranceLayer::attach(screen, lineUpType, std::move(callback));
}

void CommonManager::openIllustrationRole(int templateId) {
    // The codex role opens only over the home scene, and only while no role info layer is up, so
    // repeated taps don't stack a second one.
    const auto* scene = currentScene();
    if (!scene || scene->className() != "HomeScene") return;
    if (the<AlertManager>().getLayerByName("logic.role_new.RoleInfoLayer")) return;
    openFeature<model::CardRoleManager>("heroes", [templateId](auto& heroes) { heroes.openCodexRole(templateId); });
}

// Ends in one of two ways: onUpToDate runs when nothing newer is found, or the restart dialog
// opens and onUpToDate is not called. The answer arrives through callbacks, so code that depends
// on it belongs in onUpToDate, which may be empty.
void CommonManager::checkResourceVersion(const std::function<void()>& onUpToDate) {
    auto* updater = Game::current().find<QKClientResourceUpdate>();
    if (!updater) {
        if (onUpToDate) onUpToDate();  // no package updater: nothing newer can be waiting
        return;
    }
    const auto* plugin = Game::current().find<QKPlugins>();
    const std::string root = plugin ? plugin->zipCheckPath : std::string();
    // The callbacks hold a raw this and may run after the manager's scope has ended. Each one
    // tests this weak handle before it does anything else, and a callback added here needs the
    // same test.
    const auto alive = scope().weak();
    // A newer package, and a check that could not tell, both offer the restart into the update screen.
    auto offerUpdate = [this, alive, updater] {
        if (alive.expired()) return;
        logInfo(fmt::format("resources: current {}, latest {}, {} bytes to fetch; {}", updater->getCurVersion(),
                            updater->getLatestVersion(), updater->GetTotalDownloadFileSize(),
                            updater->GetUpdateContent()));
        showFindNewVersioDiag(updater->getLatestVersion());
    };
    // The same offer serves as the updater's own callback and as the answer to every result code
    // other than kCurrent.
    updater->CheckUpdate(root, root, offerUpdate, [alive, offerUpdate, onUpToDate](int code) {
        if (alive.expired()) return;
        if (code != QKClientResourceUpdate::kCurrent) return offerUpdate();
        if (onUpToDate) onUpToDate();
    });
}

bool CommonManager::isTuhao() const {
    const int vip = dialogHost().vipLevel();
    return vip >= kTuhaoFirstVip && vip <= kTuhaoLastVip;
}

// Can drop to zero or below once the allowance is used up, so callers test for more than zero.
int CommonManager::getTuhaoFreeTimes() const { return kFreeDeclarations - dialogHost().usedDeclarations(); }

std::optional<int> CommonManager::getTuhaoItemId() const {
    // This check also guards the array index. VIP 17 gives index 1 and item 30114; a level outside
    // 16 to 18 returns no item before the array is touched.
    if (!isTuhao()) return std::nullopt;
    return kTuhaoItems[dialogHost().vipLevel() - kTuhaoFirstVip];
}

int CommonManager::getTuhaoItemNum() const {
    const auto item = getTuhaoItemId();
    return item ? dialogHost().bagCount(*item) : 0;
}

// Opens the layer, fills it in completely and only then shows it. The display mode and tween fall
// back to defaults when the options leave them unset.
TuhaoPopLayer& CommonManager::showTuhaoPopLayer(std::function<void(const std::string&)> okFunc,
                                                std::function<void()> cancelFunc, TuhaoOptions options) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<TuhaoPopLayer>(TuhaoPopLayer::kPath,
                                                       options.showtype.value_or(LayerMode::BlockAndGrayClose),
                                                       options.tweentype.value_or(LayerTween::Tween1));
    layer.setHandlers(std::move(okFunc), std::move(cancelFunc));
    layer.setTitle(options.title);
    layer.setMsg(options.msg);
    // Picks the cost line: none outside the VIP range, the number of free uses while any remain,
    // and otherwise the item and how many the player holds. In the last case getTuhaoItemId has a
    // value, because isTuhao has just held.
    if (!isTuhao())
        layer.setTimesInfo(TuhaoPopLayer::Cost::None);
    else if (const int free = getTuhaoFreeTimes(); free > 0)
        layer.setTimesInfo(TuhaoPopLayer::Cost::Free, free);
    else
        layer.setTimesInfo(TuhaoPopLayer::Cost::Item, getTuhaoItemNum(), getTuhaoItemId());
    layer.setContectMaxLength(options.MaxLength);
    alerts.show();
    return layer;
}

// --- the popups after login -----------------------------------------------------------------------------------

namespace {
constexpr int kFirstDrawingLevel = 6;
// The promotion week, both ends included: 20 November 2015 00:00:00 to 26 November 2015 23:59:00, UTC+8.
constexpr double kWeixinFrom = 1447948800;
constexpr double kWeixinTo = 1448553540;
}  // namespace

void CommonManager::openSecondDayDrawing() {
    // Opens on a register day of exactly 1; any other day opens nothing.
    if (dialogHost().registerDay() == 1)
        openScreen("logic.home.ShowSecondDayLayer", "second day", LayerMode::BlockAndGray, LayerTween::Tween0);
}

void CommonManager::openFirstDrawing() {
    // Both conditions must hold: nothing topped up so far, and a team level of at least 6. The
    // first top-up therefore ends this popup.
    if (dialogHost().totalRecharge() == 0 && dialogHost().teamLevel() >= kFirstDrawingLevel)
        openScreen("logic.home.ShowFirstPayLayer", "first top-up", LayerMode::BlockAndGray, LayerTween::Tween0);
}

// Takes the time as an argument, so the caller chooses the clock; openWeixinDrawing passes the
// game time.
bool CommonManager::weixinDrawingRunning(double serverTime) const {
    return serverTime >= kWeixinFrom && serverTime <= kWeixinTo;
}

void CommonManager::openWeixinDrawing() {
    if (weixinDrawingRunning(data::GetGameTime()))
        openScreen("logic.home.SBAddLayer", "promotion", LayerMode::BlockAndGray, LayerTween::Tween0);
}

void CommonManager::openEverydayNotice() {
    const auto* notices = Game::current().find<town::EverydayNoticeManager>();
    // A missing manager and an empty notice are treated alike: no layer opens.
    if (notices && !notices->getInfo().empty())
        openScreen("logic.home.EverydayNotice", "everyday notice", LayerMode::BlockAndGray, LayerTween::Tween0);
}

void CommonManager::openEverydayHaiBao() {
    if (dialogHost().serverSwitch(static_cast<int>(data::ServerSwitchType::HaiPao)))
        openScreen("logic.home.HaiBaoLayer", "poster", LayerMode::BlockAndGray, LayerTween::Tween0);
}

void CommonManager::openNoticeLayer() {
    openScreen("logic.home.NoticeLayer", "notice", LayerMode::BlockAndGray, LayerTween::Tween0);
}

void CommonManager::openKaiFuDaLiLayer() {
    // Only while the gift days last, and only with an opening gift to claim.
    auto* goals = Game::current().find<tasks::SevenDaysManager>();
    if (!goals || !goals->isOpenStatue()) return;
    const auto gifts = goals->get14DaysJiangliInfo();
    // One gift in state 1 is enough to open the layer; with none in that state the player sees
    // nothing.
    if (std::any_of(gifts.begin(), gifts.end(), [](const auto& gift) { return gift.second.state == 1; }))
        goals->openKaiFuDaLiLayer();
}

void CommonManager::showRuleLyaer(const std::string& ruleKey) { RuleLayer::open(ruleKey); }

void CommonManager::showNeedGemComfirmLayer() {
    showOperateSureLayer([](const std::any&) { dialogHost().openMall(); }, nullptr,
                         {.uiconfig = "common/NeedGemComfirmLayer"});
}

void CommonManager::showNeedRoleComfirmLayer() {
    showOperateSureLayer([](const std::any&) { dialogHost().openRecruit(); }, nullptr,
                         {.uiconfig = "common/NeedRoleComfirmLayer"});
}

void CommonManager::showNeedZhenqiComfirmLayer() {
    showOperateSureLayer([](const std::any&) { dialogHost().openClimbHub(); }, nullptr,
                         {.uiconfig = "common/NeedZhenqiComfirmLayer"});
}

void CommonManager::showNeedEquipComfirmLayer() {
    showOperateSureLayer([](const std::any&) { dialogHost().openCampaign(); }, nullptr,
                         {.uiconfig = "common/NeedEquipComfirmLayer"});
}

// A coin bag held goes through the bag's use, with the count chooser shown even for one: the player sees what he
// opens and how many.
void CommonManager::showNeedCoinComfirmLayer() {
    // Holding a single bag is enough to skip the purchase screen.
    if (dialogHost().bagCount(kCoinBag) > 0)
        dialogHost().useItem(kCoinBag, false);
    else
        showBuyCoinLayer();
}

void CommonManager::showBuyCoinComfirmLayer() {
    dialogHost().openItemShop(kCoinBag, [this] {
        // Counted inside the shop's callback, not before the shop opens. The number covers all
        // bags held, including those owned earlier, and the confirm button uses exactly this
        // number.
        const int owned = dialogHost().bagCount(kCoinBag);
        const auto* bag = data::ItemData().objectByID(kCoinBag);
        const int each = bag ? bag->usable : 0;
        // With 4 bags worth 1000 each, the title names 4 and the message 4000. Without an item row
        // the worth counts as 0.
        showOperateSureLayer([owned](const std::any&) { dialogHost().useBatchItem(kCoinBag, owned); }, nullptr,
                             {.uiconfig = "common/BuyCoinResultLayer",
                              .title = format(data::text("CommonManager_number"), owned),
                              .msg = format(data::text("CommonManager_good_duihuan"), owned * each)});
    });
}

// --- buy-back -------------------------------------------------------------------------------------------------

void CommonManager::showReplyLayer(data::EnumRecoverableResType type, bool asked) {
    auto& player = dialogHost();
    // The rule is a ladder, and the first step that applies ends the call: use an owned item, ask
    // for the VIP level, then handle a spent daily allowance. ReplyLayer is reached only when none
    // applies, or when the counter has no rule.
    if (const BuyBackRule* rule = ruleOf(type)) {
        // Owned items first: they cost nothing.
        for (const int itemId : rule->items) {
            const int owned = player.bagCount(itemId);
            if (owned <= 0) continue;
            const auto* item = data::ItemData().objectByID(itemId);
            // The counter holds no more than its ceiling: the offer is what fits under it, and says so.
            const auto record = player.challengeTimes(type);
            // Without an item row or a counter record the limit can't be worked out, and all owned
            // items are offered.
            const int fit = item && record ? data::goodsThatFit(*item, owned, record->currentValue) : owned;
            // Returns rather than trying the next item or offering a purchase, since the counter
            // has no room for what the player already holds.
            if (fit <= 0) {
                toastMessage(data::counterFullText(type));
                return;
            }
            const auto* counter = data::PlayerResConfigure().objectByID(static_cast<int>(type));
            const std::string counterName = counter ? counter->name : "";
            const int ceiling = counter ? counter->max : 0;
            // With 5 owned, 3 fitting and a worth of 10 each, this is 30. The title still shows 5,
            // while the message takes the longer form with the ceiling, because 3 < 5.
            const int gives = fit * (item ? item->usable : 0);
            // The lambda keeps copies of the numbers, so it uses the same count the dialog showed.
            // The toast key is a view into a string literal and remains valid after this call
            // returns.
            auto& dialog = showOperateSureLayer(
                [itemId, fit, gives, toast = rule->usedToast](const std::any&) {
                    // The toast waits for the server: a refused use must not claim the counter grew.
                    dialogHost().useBatchItem(itemId, fit, [toast, gives] {
                        if (auto text = format(data::text(toast), gives)) toastMessage(*text);
                    });
                },
                nullptr,
                {.uiconfig = std::string(kUseItemsLayout),
                 .title = format(data::text("CommonManager_good_num_desc"), item ? item->name : "", owned),
                 .msg = fit < owned
                            ? format(data::text("CommonManager_good_duihuan_max"), counterName, ceiling, fit, gives)
                            : format(data::text("CommonManager_good_duihuan"), gives)});
            // Both images are optional in the layout, and the icon also needs the item's table row
            // for its path.
            if (auto* icon = dialog.findOptional<QKImage>("img1"); icon && item) icon->setTexture(item->GetPath());
            if (auto* bar = dialog.findOptional<QKImage>("img2"); bar && rule->barIcon)
                bar->setTexture(data::GetResourceIconForGeneralHead(*rule->barIcon));
            return;
        }
        // Reached only when none of the rule's items is held. The level comes first, so a player
        // below it isn't told about the daily allowance.
        const auto needVip = static_cast<int>(data::ConstantData().getValue(rule->vipKey));
        if (player.vipLevel() < needVip) {
            showOperateSureLayer([](const std::any&) { dialogHost().openTopUp(); }, nullptr,
                                 {.uiconfig = std::string(kNeedPayLayout),
                                  .title = data::text(asked ? std::string_view("CommonManager_vip_up") : rule->title),
                                  .msg = format(data::text(rule->vipMessage), needVip)});
            return;
        }
        // With a daily maximum of 3 and 3 bought, 0 remain and the purchase stops here; with 2
        // bought, 1 remains and ReplyLayer opens. Without a record the check is skipped.
        if (const auto record = player.challengeTimes(type);
            record && record->dailyMaxBuyTimes - record->todayBuyTime < 1) {
            // A null result means no higher VIP level adds purchases, so a toast replaces the
            // top-up offer.
            if (const auto* next = data::VipData().getVipNextAddValueVip(rule->benefit, player.vipLevel())) {
                showOperateSureLayer(
                    [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
                    {.uiconfig = std::string(kNeedPayLayout),
                     .title = data::text(asked ? std::string_view("CommonManager_out_time") : rule->title),
                     .msg = format(data::text(rule->nextVipMessage), next->vip_level, next->benefit_value)});
            } else {
                toastMessage(
                    data::text(asked ? std::string_view("CommonManager_out_time_today") : rule->noneLeftToast));
            }
            return;
        }
    }
    ReplyLayer::open(type, asked);
}

void CommonManager::reply(data::EnumRecoverableResType type) {
    constexpr int kOnePurchase = 1;
    // Raised before the request goes out; onReceiveReplyResult lowers it again when the purchase
    // result arrives.
    showLoading();
    send(c2s::BUY_CHALLENGE_TIMES{static_cast<int>(type), kOnePurchase});
}

// The message's content isn't read: its arrival alone counts as success.
void CommonManager::onReceiveReplyResult(const s2c::BUY_TIME_RESULT&) {
    hideLoading();
    toastMessage(data::text("common_buy_suc"));
    // The buy-back dialog by name: a reward shown over it meanwhile stays open.
    the<AlertManager>().closeLayerByName(ReplyLayer::kPath);
}

// Only lowers the loading indicator; nothing is read from the result and no dialog is closed.
void CommonManager::onGemUnMosaicResult(const s2c::GEM_UN_MOSAIC_RESULT&) { hideLoading(); }

}  // namespace nf::connection

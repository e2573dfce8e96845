// What the duel pays: the daily rewards by rank beside the current rank, the settlement rewards by yesterday's rank
// (claimed by hand, claimable first), and a daily box's contents.
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/DropRecord.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hero_duel/HeroDuelIcons.h"
#include "game/features/hero_duel/HeroDuelRules.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKTableView.h"

namespace nf::hero_duel {
namespace {

ScreenRegistration<HeroRewardLayer> heroRewardLayerRegistration{std::string(HeroRewardLayer::kPath)};
ScreenRegistration<HeroBoxDetail> heroBoxDetailRegistration{std::string(HeroBoxDetail::kPath)};

constexpr int kDailyList = 21, kSlots = 3;
/// Between the box's cells, whose goods fill their frames to the edge.
constexpr float kBoxCellGap = 8;

// Equal ends use the single-rank format: 1 and 1 print one number, while 4 and 10 go through the
// range format with both. A format that fails yields an empty label.
std::string rangeText(int first, int last) {
    if (first == last) return data::stringUtils::format(data::text("arenaplaylistlayer_list"), first).value_or("");
    return data::stringUtils::format(data::text("arenarewardlayer_list"), first, last).value_or("");
}

/// Up to three rewards of a reward text in the slots "img_icon1".."img_icon3"; a fourth is not shown.
void drawRewardText(BaseLayer& screen, QKWidget& row, const std::vector<data::DropRecord>& rewards) {
    // The count starts at 1 to match the widget names, while the rewards are indexed from 0, so
    // slot k shows rewards[k - 1].
    for (int k = 1; k <= kSlots; ++k) {
        auto* slot = kit::part(row, "img_icon" + std::to_string(k));
        if (!slot) continue;
        const bool shown = std::size_t(k) <= rewards.size();
        // Visibility is set both ways, so a row filled again with fewer rewards does not keep an
        // icon from its previous fill.
        slot->setVisible(shown);
        if (!shown) continue;
        const auto& r = rewards[std::size_t(k - 1)];
        refreshIcon(*slot, kit::part(*slot, "img_icon"), kit::part(*slot, "txt_num"), r.type.value_or(0),
                    r.itemId.value_or(0), r.number.value_or(0));
        slot->setTouchEnabled(true);
        // The record is captured by copy: the rewards vector may be a temporary of the calling
        // fill method and is gone by the time the icon is tapped.
        screen.onClick(*slot, [r] { ShowItemTipLayer(r.itemId, r.type.value_or(0)); });
    }
}

// The selected tab stops taking touches, so a tap cannot select it a second time.
void tabLook(QKButton& tab, const std::string& picture, bool selected) {
    tab.setTextureNormal(picture);
    tab.setTouchEnabled(!selected);
}

}  // namespace

// --- the reward screen ------------------------------------------------------------------------------------------

HeroRewardLayer::HeroRewardLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("HeroRewardLayer");
    setLayerName(std::string(kPath));
    // The settlement data is asked for at construction and comes back as the GET_HERO_REWARD_INFO
    // event, which onInfo handles. Until then the screen draws with the statuses that initUI sets.
    the<HeroMeetingManager>().GetSettlementRewardInfoRequest();
}

void HeroRewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    dailyRows_ = data::ChampionsAwardData().getAllRewardDataByType(kDailyList);
    settlementRows_ = data::HeroDuelRewardData().rowsOf(HeroMeetingManager::HeroJieSuanReward);
    // No row can be claimed before the server has answered, so each starts out of reach.
    for (const auto* row : settlementRows_) status_[row->id] = kOutOfReach;
    auto* area = find("panel_jiesuanjiangli");
    // Both lists ask for a row by index and leave the drawing to the fill methods, so the row
    // tables above have to be loaded before any count is set.
    settlementList_ = kit::RowList(*area, *find("panel_jiesuanjiangli.bg_wdpm"),
                                   [this](QKWidget& row, int i) { fillSettlement(row, i); });
    dailyList_ =
        kit::RowList(*area, *find("panel_meirijiangli.bg_wdpm"), [this](QKWidget& row, int i) { fillDaily(row, i); });
    find("panel_meirijiangli")->setVisible(true);
    settlementList_.setCount(int(settlementRows_.size()));
    dailyList_.setCount(int(dailyRows_.size()));
    tabs_ =
        kit::Tabs(*this, {find<QKButton>("tab_meiri"), find<QKButton>("tab_jsjl")}, [this](int i) { selectTab(i); });
    // Selecting comes last because selectTab, the tabs' callback, shows and hides the views of
    // both lists.
    tabs_.select(0);
}

void HeroRewardLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(HeroMeetingManager::GET_HERO_REWARD_INFO,
           [this](const s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE& info) { onInfo(info); });
    // A successful claim is applied locally to the one row it names, without asking for the whole
    // info again. A reply with no reward id changes no status but still redraws.
    listen(HeroMeetingManager::RECEIVE_REWARD, [this](const s2c::RECEIVE_SETTLEMENT_REWARD_RESPONSE& claim) {
        if (claim.rewardId) status_[*claim.rewardId] = kClaimed;
        reload();
    });
}

// Tab 0 is the daily rewards and tab 1 the settlement. The picture, rank panel, caption and list
// of each tab switch together, so a widget added to one tab needs its own line here.
void HeroRewardLayer::selectTab(int tab) {
    auto* daily = find<QKButton>("tab_meiri");
    auto* settlement = find<QKButton>("tab_jsjl");
    tabLook(*daily, tab == 0 ? "ui_new/hero/tab_mrjlh.png" : "ui_new/hero/tab_mrjl.png", tab == 0);
    tabLook(*settlement, tab == 1 ? "ui_new/hero/tab_jsjlh.png" : "ui_new/hero/tab_jsjl.png", tab == 1);
    find("panel_wdpm")->setVisible(tab == 0);
    find("txt_meiri")->setVisible(tab == 0);
    find("panel_zrjspm")->setVisible(tab == 1);
    find("txt_jiesuan")->setVisible(tab == 1);
    if (auto* view = dailyList_.view()) view->setVisible(tab == 0);
    if (auto* view = settlementList_.view()) view->setVisible(tab == 1);
}

// A rank that is 0 or absent is shown as the "houshanRank_rank" text instead of a number. The
// current rank only feeds its label, while yesterday's rank also decides the settlement statuses.
void HeroRewardLayer::onInfo(const s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE& info) {
    const int current = info.currentRank.value_or(0);
    const int yesterday = info.yesterdayRank.value_or(0);
    kit::setLabelText(find("panel_wdpm.txt_listnum"),
                      current == 0 ? data::text("houshanRank_rank") : std::to_string(current));
    kit::setLabelText(find("panel_zrjspm.txt_listnum"),
                      yesterday == 0 ? data::text("houshanRank_rank") : std::to_string(yesterday));
    // value_or returns a temporary, which the const reference keeps alive to the end of the
    // method.
    const auto& ids = info.rewardIds.value_or(std::vector<std::int32_t>{});
    const auto statuses = settlementStatuses(settlementRows_, yesterday, std::set<int>(ids.begin(), ids.end()));
    // The statuses are matched to the rows by position, so settlementStatuses has to be given
    // settlementRows_ in its stored order and not the sorted copy from settlementOrder.
    for (std::size_t i = 0; i < settlementRows_.size(); ++i) status_[settlementRows_[i]->id] = statuses[i];
    reload();
}

// Looks up with find, so asking about an unknown row neither adds an entry nor fails; it counts as
// out of reach.
int HeroRewardLayer::statusOf(int rowId) const {
    const auto it = status_.find(rowId);
    return it == status_.end() ? kOutOfReach : it->second;
}

// Sorts a copy, leaving settlementRows_ in table order for onInfo. The lower status value comes
// first, and rows of equal status go by id: 7 and 4 come out as 4, 7. The numeric order of the
// status constants therefore decides what the player sees at the top.
std::vector<const data::HeroDuelRewardRow*> HeroRewardLayer::settlementOrder() const {
    auto order = settlementRows_;
    std::stable_sort(order.begin(), order.end(), [this](const auto* a, const auto* b) {
        const int sa = statusOf(a->id), sb = statusOf(b->id);
        return sa != sb ? sa < sb : a->id < b->id;
    });
    return order;
}

// Both server replies end here once the statuses are updated. The flag is written to the shared
// manager, so it outlasts this screen.
void HeroRewardLayer::reload() {
    // The red point follows the rows: any claimable row keeps it.
    the<HeroMeetingManager>().settlement =
        std::any_of(settlementRows_.begin(), settlementRows_.end(),
                    [this](const auto* row) { return statusOf(row->id) == kClaimable; });
    settlementList_.refresh();
    dailyList_.refresh();
}

// The index is a place in the sorted order, not in settlementRows_. The order is worked out again
// for each row, so after a claim the next refresh can put another reward in the same place.
void HeroRewardLayer::fillSettlement(QKWidget& row, int index) {
    const auto order = settlementOrder();
    // The cast turns a negative index into a very large one, so this single test covers both ends.
    if (std::size_t(index) >= order.size()) return;
    const auto* r = order[std::size_t(index)];
    const int status = statusOf(r->id);
    kit::setLabelText(kit::part(row, "txt_pm"), rangeText(r->param1, r->param2));
    if (auto* claim = kit::part<QKButton>(row, "btn_get")) {
        // The click is bound at each fill because the same row may stand for a different reward
        // after sorting. It only sends the claim; the button gives way to the stamp when the
        // RECEIVE_REWARD event arrives.
        onClick(*claim, [id = r->id] { the<HeroMeetingManager>().sendSettlementClaim(id); });
        claim->setVisible(status == kClaimable);
        claim->setTouchEnabled(status == kClaimable);
        claim->setGrayEnabled(status != kClaimable);
    }
    // A row out of reach shows neither the button nor the stamp.
    if (auto* stamp = kit::part(row, "img_ylq")) stamp->setVisible(status == kClaimed);
    drawRewardText(*this, row, data::parseDropRecords(r->rewards));
}

// Daily rows keep their table order and have no status or claim button, so they are indexed
// directly.
void HeroRewardLayer::fillDaily(QKWidget& row, int index) {
    if (std::size_t(index) >= dailyRows_.size()) return;
    const auto* r = dailyRows_[std::size_t(index)];
    kit::setLabelText(kit::part(row, "txt_pm"), rangeText(r->min_rank, r->max_rank));
    drawRewardText(*this, row, r->getReward());
}

// --- a box's contents -------------------------------------------------------------------------------------------

HeroBoxDetail::HeroBoxDetail() : BaseLayer(std::string(kLayout)) {
    setClassName("HeroBoxDetail");
    setLayerName(std::string(kPath));
}

// May be called before or after initUI: the data is stored either way, and draw does nothing until
// the cells exist. Without a count, kDefaultCount goes into the title.
void HeroBoxDetail::loadData(std::vector<data::HeroDuelReward> rewards, std::optional<int> count) {
    rewards_ = std::move(rewards);
    count_ = count.value_or(kDefaultCount);
    draw();
}

void HeroBoxDetail::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    cells_ = kit::RowList(
        *find("panel_icon"), *find("bg_icon"),
        [this](QKWidget& cell, int i) {
            // The index needs no check of its own because draw sets the cell count from the size
            // of rewards_.
            const auto& r = rewards_[std::size_t(i)];
            // Goods that cannot be resolved fall back to an empty display: a quality 1 frame and
            // no picture, while the number below still comes from the record itself.
            const auto shown =
                data::getReward(data::DropRecord{r.resType, r.resId, r.number}).value_or(data::RewardDisplay{});
            if (auto* frame = dynamic_cast<QKImage*>(&cell))
                frame->setTexture(data::GetColorIconByQuality_118(shown.quality.value_or(1)));
            if (auto* icon = kit::part(cell, "img_icon")) {
                setPicture(icon, shown.path.value_or(""));
                kit::addPieceImg(*icon, kit::MarkedGoods(shown), std::nullopt, 1);
            }
            kit::setLabelText(kit::part(cell, "txt_num"), std::to_string(r.number.value_or(0)));
            cell.setTouchEnabled(true);
            // The display is captured by value, so the tip does not depend on rewards_ staying as
            // it was when the cell was drawn.
            onClick(cell, [shown] { ShowItemTipLayer(shown.itemid, shown.type.value_or(0)); });
        },
        {.direction = ScrollDirection::Horizontal, .rowGap = kBoxCellGap});
    // Shows the rewards that loadData may have stored before the cells were built.
    draw();
}

void HeroBoxDetail::registerEvents() {
    // A tap beside the cells closes the popup: on its frame, which takes the taps, as on the rest of it.
    for (QKWidget* area : {ui(), find("panel_frame")})
        onClick(*area, [this] { the<AlertManager>().closeLayer(*this); });
}

void HeroBoxDetail::draw() {
    if (!cells_) return;
    kit::setLabelText(find("txt_title"), data::stringUtils::format(data::text("HERO_BOX_TATIL"), count_).value_or(""));
    cells_.setCount(int(rewards_.size()));
}

}  // namespace nf::hero_duel

#pragma once
// What the events centre asks of every activity page, and what the pages share. A page is built with its activity id
// and told its centre before it is first shown; the centre shows it (onShow) when chosen and when the centre is shown,
// ends its events when another page takes its place and binds them again when it comes back, and disposes it when it
// closes (its removeEvents may run once more after that). A page that spends recruit score sets
// bIsRecruitIntegralActivity before its onShow returns, and the centre's top bar shows that counter.
//
//     class Activity_Casino final : public ActivityPage {
//         explicit Activity_Casino(int id) : ActivityPage("events/Casino"), id_(id) {}
//         void registerEvents() override { listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); }); }
//     };
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf {
class QKLabel;
}

namespace nf::events {

class OpenServiceHomeLayer;
struct ActivityRewardEntry;

class ActivityPage : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    void setLogic(OpenServiceHomeLayer* centre) { logic_ = centre; }
    OpenServiceHomeLayer* logic() const { return logic_; }

    /// Set by pages that spend recruit score: the centre then shows that counter.
    bool bIsRecruitIntegralActivity = false;

private:
    OpenServiceHomeLayer* logic_ = nullptr;
};

/// Fills a row's reward slots img_bg_<first>.. img_bg_3 with the rewards in order; slots without one are hidden.
void fillRewardSlots(QKWidget& row, const std::vector<data::RewardDisplay>& rewards, int first = 1);
/// Rewards written "kind_item_count" joined by "|"; an unknown item is left out.
std::vector<data::RewardDisplay> underscoreRewards(std::string_view text);
/// A row's claim button (btn_get) and claimed seal (img_ylq) for an entry's status: only a claimable entry takes
/// touches; a claimed one (or every online reward taken) shows the seal instead of the button.
void showClaimState(QKWidget& row, int status, std::string_view button = "btn_get");
/// The page's time line (txt_time) and description (txt_content) of its activity; both empty without one.
void showTimeAndDetails(BaseLayer& page, int activityId);
/// A reward row over the common row layout for the entry at a position (from 1): its rewards, its title and first
/// text (the second text and the single top-up's marks cleared), its claim state and its claim by position.
void fillEntryRow(BaseLayer& page, QKWidget& row, int activityId, int position, const std::string& title,
                  const std::string& desc);
/// How far a description wrapped at its width runs past the room kept for it: what stands below it moves down by so
/// much (0 for a description that fits).
float descriptionExcess(const QKLabel& details);
/// A ranking page's own value (txt_jifen) and rank (txt_paiming), or the not-ranked label (txt_weirubang) for a rank
/// of 0; before the first report neither a rank nor the label.
void showValueAndRank(BaseLayer& page, int activityId);
/// A rank band's head line (txt_username, the holder's name as a value in it), the holder's server on a cross-server
/// ranking (txt_server, "（server）") and the extra-reward button; true when the server line shows.
bool showBandHolder(BaseLayer& page, QKWidget& row, int activityId, const std::string& headLine,
                    const struct ScoreBand& band);
/// A catalogue text filled with values (a server's text is a value here, never the format); empty for no key.
template <class... A>
std::string pageText(std::string_view key, const A&... args) {
    if (key.empty()) return "";
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

/// A shop's buy dialog: its close button (btn_close, a wider click area) and buy button (btn_buy), and its goods
/// update: after its own purchase (the flag answers true once) it lifts the veil and closes itself; otherwise it
/// reads its goods again and redraws (the page hears the same update and redraws too).
void bindBuyDialog(BaseLayer& dialog, const Event<>& update, std::function<bool()> closeAfterBuy,
                   std::function<void()> buy, std::function<void()> reread);
/// A buy dialog's total (img_newprice_bg.txt_price) for count units at price each, red beyond the sycee held, and
/// its buy button (btn_buy), highlighted; with no stock the total reads 0 in red and the buy and count buttons
/// (btn_add, btn_reduce) can be neither tapped nor seen as tappable.
void showBuyTotal(BaseLayer& dialog, int stock, int count, int price);
/// Before a buy dialog's purchase: false, with a toast, when nothing is chosen or the sycee held is too little; else
/// the loading veil goes up and the purchase may be sent.
bool startBuying(int count, int price);

/// The countdown of a shop page to its activity's end, in days and hours from a day on. Once the end has passed every
/// screen closes with the time-out toast, after the call that found it (the page may be in the middle of being built).
/// An activity without an end shows no countdown and never closes.
class ShopCountdown {
public:
    ShopCountdown() = default;
    ShopCountdown(BaseLayer& owner, QKLabel* label, int activityId);
    /// Stops a running count and starts from the clock.
    void start();
    void stop() { count_.stop(); }
    bool running() const { return count_.running(); }

private:
    QKLabel* label_ = nullptr;
    int activityId_ = 0;
    kit::Countdown count_;
};

/// A shop page: the goods on sale now in rows (Panel_cell over img_allbg) and the countdown to its activity's end
/// (txt_shengyunumber). The centre binds a kept page again when it comes back; a second binding while bound does
/// nothing, and each binding shows the rows from the top and starts the countdown from the clock.
class ShopPage : public ActivityPage {
public:
    ShopPage(std::string layout, int activityId);
    ~ShopPage() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() final;
    void removeEvents() override;

    /// The goods on sale as the page last copied them.
    const std::vector<ActivityRewardEntry>& goods() const { return goods_; }
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }
    bool countdownRunning() const { return countdown_.running(); }

protected:
    int activityId() const { return id_; }
    /// Copies the goods again (sale windows apply now, not as time passes) and fills the rows again.
    void reloadGoods();
    /// The page's own bindings: its buttons and the update of its goods.
    virtual void bindPage() = 0;
    virtual void fillRow(QKWidget& row, const ActivityRewardEntry& goods) = 0;

private:
    int id_;
    std::vector<ActivityRewardEntry> goods_;
    kit::RowList rows_;
    ShopCountdown countdown_;
    bool registered_ = false;
};

}  // namespace nf::events

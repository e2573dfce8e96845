// The duel's rebate exchange: goods for prestige at a discount, each offer a few times, with the player's prestige
// and duel rank beside them. An exchange asks first unless the player ticked "do not remind" once on this device.
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hero_duel/HeroDuelIcons.h"
#include "game/features/hero_duel/HeroDuelRules.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"

namespace nf::hero_duel {
namespace {

// Constructed during static initialisation, which ties the class to kPath. HeroMainLayer opens the
// screen through AlertManager by that same path, so both must keep using the constant.
ScreenRegistration<HeroDuiHuanLayer> heroDuiHuanLayerRegistration{std::string(HeroDuiHuanLayer::kPath)};

}  // namespace

HeroDuiHuanLayer::HeroDuiHuanLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("HeroDuiHuanLayer");
    setLayerName(std::string(kPath));
}

// Seeds left_ with every offer's full allowance, so an offer the server's answer does not mention
// still counts as unused. The list gets no row count here; it waits for the convert information in
// registerEvents.
void HeroDuiHuanLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    offers_ = data::HeroDuiHuanData().getRewardList();
    for (const auto& [id, row] : offers_) left_[id] = row->number;
    list_ = kit::RowList(*find("panel_tiaomu"), *find("bg"), [this](QKWidget& row, int i) { fillOffer(row, i); });
}

void HeroDuiHuanLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(HeroMeetingManager::GET_REBATE_CONVERT_INFO_RESPONSE,
           [this](const s2c::GET_REBATE_CONVERT_INFO_RESPONSE& r) {
               // The answer reports exchanges already made, so what is left is the allowance minus
               // that count: an offer with number 5 and countNum 2 leaves 3. Ids missing from the
               // offer table are skipped.
               for (const auto& done : r.info.value_or(std::vector<s2c::HeroDuelConvertCount>{})) {
                   const auto it = offers_.find(done.convertId.value_or(0));
                   if (it != offers_.end()) left_[it->first] = it->second->number - done.countNum.value_or(0);
               }
               // Set after left_ is updated, because fillOffer reads the remaining count through
               // left().
               list_.setCount(int(offers_.size()));
               drawPrestige();
               const int rank = r.rank.value_or(0);
               kit::setLabelText(find("panel_wdpm.txt_listnum"),
                                 rank == 0 ? data::text("houshanRank_rank") : std::to_string(rank));
           });
    listen(HeroMeetingManager::REBATE_CONVERT_REWARD_RESPONSE, [this](const s2c::REBATE_CONVERT_REWARD_RESPONSE& r) {
        // Unlike the information answer, this one carries the remaining count itself, so it is
        // stored without subtracting: number 2 means two exchanges left.
        if (r.convertId) left_[*r.convertId] = r.number.value_or(0);
        list_.refresh();
        drawPrestige();
    });
}

void HeroDuiHuanLayer::onShow() {
    BaseLayer::onShow();
    drawPrestige();
}

// An offer without an entry counts as 0 left, which makes fillOffer grey its button and block
// taps.
int HeroDuiHuanLayer::left(int offer) const {
    const auto it = left_.find(offer);
    return it == left_.end() ? 0 : it->second;
}

void HeroDuiHuanLayer::drawPrestige() {
    kit::setLabelText(find("panel_wdww.txt_num"),
                      std::to_string(the<model::MainPlayer>().getResValueByType(data::EnumDropType::WEIWANG)));
}

// Fills one row from the offer whose id is the row index plus one, so the ids in the table have to
// run from 1 without gaps. A row whose id is missing is left as it was.
void HeroDuiHuanLayer::fillOffer(QKWidget& row, int index) {
    const int id = index + 1;  // row i is offer i
    const auto it = offers_.find(id);
    if (it == offers_.end()) return;
    const auto& offer = *it->second;
    setPicture(kit::part(row, "img_zhekou"), "ui_new/operatingactivities/z" + std::to_string(offer.rebate) + ".png");
    if (auto* price = kit::part(row, "img_icon1")) {
        // The price shown is the offer's prestige after rebatePrice applies the rebate, not the
        // full amount.
        refreshIcon(*price, kit::part(*price, "img_icon"), kit::part(*price, "txt_num"),
                    int(data::EnumDropType::WEIWANG), 0, rebatePrice(offer.prestige, offer.rebate));
        price->setTouchEnabled(true);
        onClick(*price, [] { ShowItemTipLayer(std::nullopt, int(data::EnumDropType::WEIWANG)); });
    }
    if (auto* goods = kit::part(row, "img_icon2")) {
        const auto rewards = data::parseDropRecords(offer.rewards);
        // Only the first reward record is shown. An empty reward string gives a default record,
        // whose missing type reads as kind 0.
        const auto reward = rewards.empty() ? data::DropRecord{} : rewards.front();
        const int kind = reward.type.value_or(0);
        if (kind == int(data::EnumDropType::GOODS))
            refreshIcon(*goods, kit::part(*goods, "img_icon"), kit::part(*goods, "txt_num"), kind,
                        reward.itemId.value_or(0), reward.number.value_or(0));
        goods->setTouchEnabled(true);
        // The reward is captured by value because the parsed list is local and gone by the time of
        // a tap.
        onClick(*goods, [reward, kind] { ShowItemTipLayer(reward.itemId, kind); });
    }
    const int remaining = left(id);
    if (auto* button = kit::part<QKButton>(row, "btn_get")) {
        onClick(*button, [this, id] { exchange(id); });
        button->setGrayEnabled(remaining <= 0);
        button->setTouchEnabled(remaining > 0);
    }
    kit::setLabelText(kit::part(row, "panel_sycs") ? kit::part(*kit::part(row, "panel_sycs"), "txt_num") : nullptr,
                      std::to_string(remaining));
    kit::setLabelText(kit::part(row, "txt_xq"),
                      data::stringUtils::format(data::text("HERO_DUIHUAN_XQ"), offer.rank).value_or(""));
}

// Sends only the request and leaves left_ alone. The count and the prestige change when
// REBATE_CONVERT_REWARD_RESPONSE arrives, so a refused or unanswered exchange leaves the rows as
// they were.
void HeroDuiHuanLayer::exchange(int offer) {
    kit::ConfirmDialog::ask(kit::Remind::stored(std::string(kRemindKey)), {.msg = "\n\n" + data::text("HERO_DUIHUAN")},
                            [offer] { the<HeroMeetingManager>().sendHeroDuihuan(offer); });
}

}  // namespace nf::hero_duel

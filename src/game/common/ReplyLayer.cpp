/*
 * Fills a cached dialog for one counter and sends the purchase when OK is pressed. open() fetches
 * the dialog, and setType then works out the price and the purchases left from the player's
 * record, the counter's table row and the VIP level, and picks the texts by counter type. It
 * leaves type_ and need_ behind, and buy() works from these two alone. The label pointers are
 * valid between initUI and removeUI, so setType may run only in that span.
 */
#include "game/common/ReplyLayer.h"

#include <map>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/ScreenFunctions.h"
#include "game/connection/CommonManager.h"
#include "game/data/PlayerResTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

ScreenRegistration<ReplyLayer> replyLayerRegistration{std::string(ReplyLayer::kPath)};

using R = data::EnumRecoverableResType;

/// The catalogue keys of one counter's texts; withAmount: the content names the amount one purchase gives.
struct ReplyTexts {
    // The first two are alternative titles, content takes the price and perhaps the amount, and
    // left takes the number of purchases remaining.
    std::string_view wanted, ranShort, content, left;
    bool withAmount = true;
};

// Gives null for a counter without texts. Otherwise the pointer stays valid after the call,
// because the table is static and built once.
const ReplyTexts* textsOf(R type) {
    static const std::map<R, ReplyTexts> table{
        {R::PUSH_MAP,
         {"replayLayer_buy_tili", "replayLayer_no_tili", "replayLayer_buy_tili_tips", "replayLayer_today_left_times"}},
        {R::SHIXINTAI,
         {"replayLayer_buy_tili", "replayLayer_no_tili", "replayLayer_buy_tili_tips", "replayLayer_today_left_times"}},
        {R::HERO,
         {"replayLayer_buy_tili", "replayLayer_no_tili", "replayLayer_buy_tili_tips", "replayLayer_today_left_times"}},
        {R::CLIMB,
         {"replayLayer_buy_climb", "replayLayer_no_climb", "replayLayer_buy_climb_tips",
          "replayLayer_today_left_times"}},
        {R::QUNHAO,
         {"replayLayer_buy_fight", "replayLayer_no_fight", "replayLayer_buy_fight_tips",
          "replayLayer_today_left_times"}},
        {R::SKILL_POINT,
         {"replayLayer_buy_skill", "replayLayer_no_skill", "replayLayer_buy_skill_tips", "replayLayer_today_left_times",
          false}},
        {R::BAOZI, {"youli_text4", "youli_text5", "youli_text6", "youli_text7", false}},
        {R::SHALU_COUNT, {"youli_text16", "youli_text17", "youli_text18", "youli_text7", false}},
        {R::PEAK, {"LunJianFeng_txt1", "LunJianFeng_txt2", "LunJianFeng_txt3", "youli_text7", false}},
        {R::XILING,
         {"replayLayer_buy_xiling", "replayLayer_no_xiling", "replayLayer_buy_xiling_tips",
          "replayLayer_today_left_times"}},
        {R::JIAYUAN_ZHUANPAN,
         {"replayLayer_buy_jiayuan_zhuanpan", "replayLayer_no_jiayuan_zhuanpan",
          "replayLayer_buy_jiayuan_zhuanpan_tips", "replayLayer_today_left_times"}},
        {R::JIAYUAN_SHARE,
         {"replayLayer_buy_jiayuan_share", "replayLayer_no_jiayuan_share", "replayLayer_buy_jiayuan_share_tips",
          "replayLayer_today_left_times"}},
        {R::JIAYUAN_INVITE,
         {"replayLayer_buy_jiayuan_invite", "replayLayer_no_jiayuan_invite", "replayLayer_buy_jiayuan_invite_tips",
          "replayLayer_today_left_times"}},
        {R::SPECIAL_QI,
         {"replayLayer_buy_Qi", "replayLayer_no_Qi", "replayLayer_buy_Qi_tips", "replayLayer_today_left_times"}},
        {R::MINE,
         {"replayLayer_buy_JieLing", "replayLayer_no_JieLing", "replayLayer_buy_JieLing_tips",
          "replayLayer_today_left_times"}},
    };
    const auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

ReplyLayer::ReplyLayer() : BaseLayer(std::string(kLayout)) {
    setName("ReplyLayer");
    setClassName("ReplyLayer");
}

void ReplyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    title_ = find<QKLabel>("txt_title");
    content_ = find<QKLabel>("txt_content");
    left_ = find<QKLabel>("txt_des");
    // The layout's own texts are saved before setType overwrites them for the first time; setType
    // puts them back on each call.
    layoutTitle_ = title_->getText();
    layoutContent_ = content_->getText();
    layoutLeft_ = left_->getText();
}

void ReplyLayer::removeUI() {
    // These pointers do not own the labels, so they are cleared before the base class takes the
    // widgets down.
    title_ = content_ = left_ = nullptr;
    BaseLayer::removeUI();
}

void ReplyLayer::registerEvents() {
    onClick("btn_ok", [this] { buy(); });
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_cancel"));
}

void ReplyLayer::setType(data::EnumRecoverableResType type, bool wanted) {
    type_ = type;
    // The dialog is reused: what the last counter showed must not stay.
    title_->setText(layoutTitle_);
    content_->setText(layoutContent_);
    left_->setText(layoutLeft_);
    // Reset as well, so that a counter without a table row cannot keep the price of the one shown
    // before.
    need_ = kDefaultPrice;

    auto& host = dialogHost();
    const auto record = host.challengeTimes(type);
    const int bought = record ? record->todayBuyTime : 0;
    const auto* row = data::PlayerResConfigure().objectByID(static_cast<int>(type));
    // Prices are asked by purchase number, counted from 1: with 2 bought today the third price is
    // used, and without a record the first. A missing price gives 400.
    if (row) need_ = row->getPrice(bought + 1).value_or(kDefaultPrice);
    const int allowed = row ? row->getMaxBuyTime(host.vipLevel()) : 0;

    const ReplyTexts* texts = textsOf(type);
    // By now type_ and need_ belong to the new counter, so OK acts on it even though the layout's
    // texts stay on show.
    if (!texts) return;
    using data::stringUtils::format;
    title_->setText(data::text(wanted ? texts->wanted : texts->ranShort));
    const int amount = row ? row->amount : 0;
    const auto content = texts->withAmount ? format(data::text(texts->content), need_, amount)
                                           : format(data::text(texts->content), need_);
    // A text that cannot be formatted leaves the label empty. For the count below, 5 allowed and 2
    // bought give 3.
    content_->setText(content.value_or(""));
    left_->setText(format(data::text(texts->left), allowed - bought).value_or(""));
}

void ReplyLayer::buy() {
    if (!dialogHost().isEnoughSycee(need_)) return;  // the check itself offers to top up
    // Only the counter's type is sent; need_ serves the check above and the text. The dialog is
    // not closed here.
    the<connection::CommonManager>().reply(type_);
}

ReplyLayer& ReplyLayer::open(data::EnumRecoverableResType type, bool wanted) {
    auto& alerts = the<AlertManager>();
    auto& dialog =
        alerts.addLayerToQueueAndCacheByFile<ReplyLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    if (auto* scene = currentScene()) dialog.toScene = engine::NodeRef(scene->shared());
    // Must follow the fetch, which provides the labels setType writes to, and comes before show()
    // so that the previous counter's texts are not seen.
    dialog.setType(type, wanted);
    alerts.show();
    return dialog;
}

}  // namespace nf

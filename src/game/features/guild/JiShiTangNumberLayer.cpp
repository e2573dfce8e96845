/*
 * Lets the player choose a count, either to give to a member or to ask for, and sends it through
 * the hall's manager. The record, the kind and a flag for starting at the largest count come in as
 * the screen's data and are taken once, on showing. They set the limit and the texts; after that
 * the picker's callback keeps the reward text in step with the count. A request is sent at once,
 * while a gift may first need a confirm dialog. The manager's notice of success closes the screen.
 */
#include "game/features/guild/JiShiTangNumberLayer.h"

#include <string>
#include <tuple>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/BagManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::guild {
namespace {

const ScreenRegistration<JiShiTangNumberLayer> jiShiTangNumberLayerRegistration{
    std::string(JiShiTangNumberLayer::kPath)};

constexpr int kDefaultMax = 5, kDefaultMaxRed = 3, kRedQuality = 6;

std::optional<data::RewardDisplay> itemOf(const GuildGiveInfo& record) {
    return data::getReward({kGoods, record.templateId, 1});
}

// A value of zero or below counts as not set and gives the fallback, so the table cannot bring a
// limit down to zero this way.
int configured(std::string_view key, int fallback) {
    const double value = data::ConstantData().getValue(std::string(key));
    return value > 0 ? int(value) : fallback;
}

}  // namespace

// For a gift the limit is what the request still lacks: of 10 with 5 claimed and 2 waiting, 3 can
// be given. For a request it depends on the item's quality, with 6 having its own constant; an
// unknown item uses the general one.
int JiShiTangNumberLayer::maxNumOf(const GuildGiveInfo& record, int kind) {
    if (kind == FactionJiShiTangManager::TYPE_GIVE) return record.limitNum - (record.receiveNum + record.currentNum);
    const auto item = itemOf(record);
    if (item && item->quality.value_or(0) == kRedQuality) return configured("GuildGive.MaxRedNum", kDefaultMaxRed);
    return configured("GuildGive.MaxNum", kDefaultMax);
}

JiShiTangNumberLayer::JiShiTangNumberLayer() : BaseLayer(std::string(kLayout)) { setClassName("JiShiTangNumberLayer"); }

void JiShiTangNumberLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    picker_ = kit::QuantityPicker(*this,
                                  {.plus = find<QKButton>("btn_add"),
                                   .minus = find<QKButton>("btn_reduce"),
                                   .slider = find<QKSlider>("slider_shop"),
                                   .count = find<QKLabel>("txt_num"),
                                   .bubble = find("bg_jindushuzhi"),
                                   .countAgain = find<QKLabel>("txt_numnow")},
                                  1, [this](int n) { setSTopNum(n); });
}

void JiShiTangNumberLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick("btn_buy", [this] { buyButtonClickHandle(); });
    // Closes by name and captures nothing of the screen.
    listen(FactionJiShiTangManager::RECEIVE_GIVE_OR_NEED_REWARD,
           [] { the<AlertManager>().closeLayerByName(JiShiTangNumberLayer::kPath); });
}

void JiShiTangNumberLayer::onShow() {
    BaseLayer::onShow();
    // The cast matches only this exact tuple type. With any other data it gives null, and the
    // screen shows without loading anything.
    if (const auto* given = std::any_cast<std::tuple<GuildGiveInfo, int, bool>>(&data())) {
        // These are copies, and have to be: setData replaces the value that given points into.
        const auto [record, kind, largest] = *given;
        setData({});  // shown once: showing again keeps the count chosen
        loadData(record, kind, largest);
    }
}

void JiShiTangNumberLayer::loadData(const GuildGiveInfo& record, int kind, bool largest) {
    // The record, kind and quality are stored before the picker is touched, because setSTopNum
    // reads them and the picker calls it.
    record_ = record;
    kind_ = kind;
    const bool gift = kind == FactionJiShiTangManager::TYPE_GIVE;
    const auto item = itemOf(record);
    quality_ = item ? item->quality.value_or(0) : 0;
    find<QKButton>("btn_buy")->setTextureNormal(gift ? "ui_new/faction/jishitang/btn_juanzeng2.png"
                                                     : "ui_new/faction/jishitang/btn_fabuxuqiu.png");
    find<QKLabel>("btn_icon.txt_name")->setText(item ? item->name.value_or("") : std::string());
    auto* icon = find<QKImage>("btn_icon.img_icon");
    if (item && item->path) icon->setTexture(*item->path);
    kit::addPieceImg(*icon, kit::MarkedGoods(kGoods, record.templateId));
    find<QKImage>("btn_icon.img_quality_bg")->setTexture(data::GetColorIconByQuality(quality_));
    find<QKLabel>("txt_desc")->setText(item ? item->desc.value_or("") : std::string());
    const int held = the<model::BagManager>().getItemNumById(record.templateId);
    std::string cap;
    if (record.type == kSoul && quality_ == 4) cap = "/150";
    if (record.type == kSoul && quality_ == 5) cap = "/200";
    // Goods other than souls show the count held over 30, so 12 held reads "12/30".
    if (record.type != kSoul) cap = "/30";
    find<QKLabel>("txt_own_num")->setText(std::to_string(held) + cap);
    find("Panel_juanzeng")->setVisible(gift);
    find("txt_shuoming")->setVisible(!gift);
    const int most = maxNumOf(record, kind);
    // The limit goes in before the count, so the count is set under this record's limit and not
    // under an earlier one.
    picker_.setLimit(most);
    picker_.setCount(gift && largest ? most : 1);
    // Called directly as well, so the reward text is filled even if the picker does not report the
    // count just set.
    setSTopNum(picker_.count());
}

void JiShiTangNumberLayer::setSTopNum(int n) {
    if (kind_ != FactionJiShiTangManager::TYPE_GIVE) return;
    // The key joins type and quality: a soul, type 7, of quality 4 looks up "GuildGive.Goods7_4".
    const std::string key = "GuildGive.Goods" + std::to_string(record_.type) + "_" + std::to_string(quality_);
    if (!data::ConstantData().objectByID(key)) return;  // the earlier text stays
    find<QKLabel>("Panel_juanzeng.txt_xiayinumber")
        ->setText(std::to_string(int(FactionJiShiTangManager::getGiveArawdByItemNum(record_.type, quality_, n))));
}

void JiShiTangNumberLayer::buyButtonClickHandle() {
    auto& hall = the<FactionJiShiTangManager>();
    const int n = picker_.count();
    // A request needs no confirmation and skips the checks below, which concern gifts.
    if (kind_ == FactionJiShiTangManager::TYPE_NEED) return hall.requireHelp(record_.type, record_.templateId, n);
    const GuildGiveInfo member = record_;
    if (!hall.isCanGive(member.playerId)) return (void)toastMessage(data::text("jishitang_give_none"));
    // Once the player has ticked the dialog's box, later gifts go out without asking.
    if (hall.getTipsStatus()) return hall.requireGive(member.playerId, n);
    const auto item = itemOf(member);
    SureOptions options;
    options.title = data::text("common_tips");
    options.msg = data::stringUtils::format(data::text("jishitang_give_confirm"), n,
                                            item ? item->name.value_or("") : std::string(), member.playerName)
                      .value_or("");
    options.showtype = LayerMode::BlockAndGrayClose;
    the<connection::CommonManager>().showOperateSureTipLayer(
        [member, n](const std::any&, bool ticked) {
            auto& hall = the<FactionJiShiTangManager>();
            // Checked again because the answer may have changed while the dialog stood open. The
            // tick is stored only when this passes, so cancelling or a refusal leaves the setting
            // alone.
            if (!hall.isCanGive(member.playerId)) return (void)toastMessage(data::text("jishitang_give_none"));
            hall.setTipsStatus(ticked);
            hall.requireGive(member.playerId, n);
        },
        nullptr, options);
}

}  // namespace nf::guild

/*
 * Fills and wires small message popups whose looks come from layout files, so the widget names
 * used here must match those layouts. The reward, box and gem popups bind their buttons in
 * registerEvents and get their content afterwards through a setter. The error dialog instead goes
 * through open, which builds it, fills it, puts it on the alert stack and shows it. Item and role
 * names, icons and error texts are looked up in the data tables by id.
 */
#include "game/common/MessagePopups.h"

#include <string>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {

// These objects exist for the effect of their construction at program start, which ties a class to
// its module path; no code refers to them by name.
ScreenRegistration<ErrorCodeLayer> errorCode{std::string(ErrorCodeLayer::kPath)};
ScreenRegistration<GeneralReward> generalReward{std::string(GeneralReward::kPath)};
ScreenRegistration<GeneralMoreReward> generalMoreReward{std::string(GeneralMoreReward::kPath)};
ScreenRegistration<BoxInfoLayer> boxInfo{std::string(BoxInfoLayer::kPath)};
ScreenRegistration<UnMosaicLayer> unMosaic{std::string(UnMosaicLayer::kPath)};

constexpr int kRewardCells = 3;

/// The popup's own close with the usual tween: the OK buttons of the reward popups.
void closeWith(BaseLayer& layer, std::string_view button) {
    // The click handler keeps a NodeRef and locks it only when clicked, so a layer that is gone by
    // then is skipped instead of being reached through a dangling reference.
    const engine::NodeRef self = layer.shared();
    layer.onClick(button, [self] {
        if (auto target = self.lock<BaseLayer>()) the<AlertManager>().closeGivenOrTop(target.get());
    });
}

}  // namespace

// --- the error code ---------------------------------------------------------------------------------------------

ErrorCodeLayer::ErrorCodeLayer(ErrorCodeRecord record)
    : BaseLayer(record.type.value_or(0) == 0 ? "common/message/ErrorCodeSingle" : "common/message/ErrorCodeDouble",
                record) {
    setName("ErrorCodeLayer");
    setClassName("ErrorCodeLayer");
}

// The code is set before the layer joins the stack, and show comes last, so the dialog appears
// complete. The returned reference lets the opener bind its own handlers.
ErrorCodeLayer& ErrorCodeLayer::open(ErrorCodeRecord record) {
    auto layer = makeLayer<ErrorCodeLayer>(record);
    if (record.errorCode) layer->setCodeId(*record.errorCode);
    // Only a record without a type gets the default closing buttons. With a type, even 0, the
    // caller binds them through addOkBtnHandle or addBtnHandle on the returned layer.
    if (!record.type) layer->addBtnHandle();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray);
    layer->setLayerName(std::string(kPath));
    if (auto* scene = currentScene()) layer->toScene = engine::NodeRef(scene->shared());
    alerts.show();
    return *layer;
}

void ErrorCodeLayer::setCodeId(int code) {
    code_ = code;
    find<QKLabel>("txt_info")->setText(data::errorText(code));
}

// Both public binders end here. A button the layout lacks is skipped, which lets the one-button
// look take the same calls as the two-button one; an empty handler means that the button closes
// the dialog.
void ErrorCodeLayer::bind(std::string_view button, Handler handler) {
    auto* widget = findOptional(button);
    if (!widget) return;
    if (!handler) return ADD_ALERT_CLOSE_LISTENER(*this, *widget);
    onClick(*widget, [handler, widget] { handler(*widget); });
}

void ErrorCodeLayer::addOkBtnHandle(Handler onOk) {
    bind("btn_ok", std::move(onOk));
    bind("btn_cancel", nullptr);
}

void ErrorCodeLayer::addBtnHandle(Handler onOk, Handler onCancel) {
    bind("btn_ok", std::move(onOk));
    bind("btn_cancel", std::move(onCancel));
}

// --- rewards ----------------------------------------------------------------------------------------------------

GeneralReward::GeneralReward() : BaseLayer("common/message/GeneralReward") {
    setName("GeneralReward");
    setClassName("GeneralReward");
}

// Puts an empty slot into each cell once, under the name "reward"; setReward later finds it by
// that name and only loads new content into it.
void GeneralReward::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= kRewardCells; ++i) {
        auto* cell = find("layer_reward_" + std::to_string(i));
        auto icon = kit::RewardSlot::create(std::nullopt);
        icon->setName("reward");
        const Size size = cell->getContentSize(), own = icon->getContentSize();
        icon->setAnchorPoint({0, 0});
        // With the anchor at the origin, half the leftover space centres the icon: a cell 100 wide
        // with an icon 80 wide gives x = 10.
        icon->setPosition({(size.width - own.width) / 2, (size.height - own.height) / 2});
        cell->addChild(icon);
    }
}

void GeneralReward::registerEvents() { closeWith(*this, "btn_ok"); }

void GeneralReward::setReward(const std::vector<data::DropRecord>& rewards) {
    // Hides the whole cell when there is no reward, so the slot's old content need not be cleared.
    const auto show = [&](int cell, const std::optional<data::DropRecord>& reward) {
        auto* panel = find("layer_reward_" + std::to_string(cell));
        panel->setVisible(reward.has_value());
        if (reward) kit::RewardSlot::load(*panel->getChildByName("reward"), data::getReward(*reward), true);
    };
    // A lone reward has its own cell, the first; the pair's cells are hidden so that nothing from
    // an earlier call stays visible.
    if (rewards.size() == 1) {
        show(1, rewards[0]);
        show(2, std::nullopt);
        show(3, std::nullopt);
        return;
    }
    if (rewards.size() > 2) logWarning("GeneralReward shows two rewards, not " + std::to_string(rewards.size()));
    show(1, std::nullopt);
    // Two rewards go to cells 2 and 3. An empty list hides all three cells, and of three rewards
    // the first two are shown after the warning.
    for (int i = 0; i < 2; ++i)
        show(2 + i, i < static_cast<int>(rewards.size()) ? std::optional(rewards[i]) : std::nullopt);
}

GeneralMoreReward::GeneralMoreReward() : BaseLayer("common/message/GeneralMoreReward") {
    setName("GeneralMoreReward");
    setClassName("GeneralMoreReward");
}

void GeneralMoreReward::registerEvents() { closeWith(*this, "btn_ok"); }

void GeneralMoreReward::setReward(const std::vector<data::DropRecord>& rewards) {
    using data::EnumDropType;
    if (rewards.size() > kLines)
        logWarning("GeneralMoreReward shows four rewards, not " + std::to_string(rewards.size()));
    for (int i = 1; i <= kLines; ++i) {
        auto* name = find<QKLabel>("txt_name_" + std::to_string(i));
        auto* number = find<QKLabel>("txt_num_" + std::to_string(i));
        const bool shown = i <= static_cast<int>(rewards.size());
        name->setVisible(shown);
        number->setVisible(shown);
        if (!shown) continue;
        const auto& reward = rewards[i - 1];
        const auto type = static_cast<EnumDropType>(reward.type.value_or(0));
        // Goods and roles take their names from tables by id; the currencies and experience have
        // fixed texts. Where no branch supplies a name, the label keeps the text it had.
        if (type == EnumDropType::GOODS && reward.itemId) {
            if (const auto* item = data::ItemData().objectByID(*reward.itemId)) name->setText(item->name);
        } else if (type == EnumDropType::ROLE && reward.itemId) {
            if (const auto* role = data::RoleData().objectByID(*reward.itemId)) name->setText(role->name);
        } else if (type == EnumDropType::COIN) {
            name->setText(data::text("common_coin"));
        } else if (type == EnumDropType::SYCEE) {
            name->setText(data::text("common_gold"));
        } else if (type == EnumDropType::GENUINE_QI) {
            name->setText(data::text("common_zhenqi"));
        } else if (type == EnumDropType::EXP) {
            name->setText(data::text("common_level"));
        }
        // Written for every shown line, whether or not a name was found; an absent number reads
        // "x0".
        number->setText("x" + std::to_string(reward.number.value_or(0)));
    }
}

// --- a box item -------------------------------------------------------------------------------------------------

BoxInfoLayer::BoxInfoLayer() : BaseLayer("common/message/BoxInfoLayer") {
    setName("BoxInfoLayer");
    setClassName("BoxInfoLayer");
}

// Despite its name, btn_open only closes the popup here.
void BoxInfoLayer::registerEvents() { closeWith(*this, "btn_open"); }

void BoxInfoLayer::setItemid(int itemId) {
    const auto* item = data::ItemData().objectByID(itemId);
    // An unknown id is logged and leaves all four widgets as they were.
    if (!item) return logWarning("box info: no item " + std::to_string(itemId));
    find<QKImage>("img_icon")->setTexture(item->GetPath());
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(item->quality));
    find<QKLabel>("txt_name")->setText(item->name);
    find<QKLabel>("txt_info")->setText(item->details);
}

// --- taking a gem out -------------------------------------------------------------------------------------------

UnMosaicLayer::UnMosaicLayer() : BaseLayer("common/message/UnMosaicLayer") {
    setName("UnMosaicLayer");
    setClassName("UnMosaicLayer");
}

void UnMosaicLayer::registerEvents() {
    // The ids are read at the click, not when the button is bound, so setEquipIdAndPos may run
    // after registerEvents; it must run before the click, since both start at 0.
    onClick("btn_ok", [this] { dialogHost().gemUnMosaic(userid_, pos_); });  // the popup stays open
    closeWith(*this, "btn_cancel");
}

void UnMosaicLayer::setEquipIdAndPos(std::int64_t equipInstanceId, int pos) {
    // userid_ holds the instance id of the piece of equipment, not a player's id.
    userid_ = equipInstanceId;
    pos_ = pos;
}

}  // namespace nf

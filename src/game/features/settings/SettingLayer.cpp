#include "game/features/settings/SettingLayer.h"

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/login/SaveManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::settings {
namespace {

ScreenRegistration<SettingLayer> settingLayerRegistration{std::string(SettingLayer::kPath)};

SettingManager& manager() { return the<SettingManager>(); }

template <class... A>
std::string formatted(std::string_view key, const A&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

}  // namespace

SettingLayer::SettingLayer() : BaseLayer(std::string(kLayout)) { setClassName("SettingLayer"); }

void SettingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const char* switches[] = {"setting_music", "setting_effect", "setting_chat"};
    for (int i = 0; i < 3; ++i)
        find<QKLabel>("row_switch" + std::to_string(i + 1) + ".txt_label")->setText(data::text(switches[i]));
    const char* display[] = {"setting_vip_shown", "setting_equip_hidden", "setting_ladder_shown"};
    for (int i = 0; i < kDisplayRows; ++i)
        find<QKLabel>("row_display" + std::to_string(i + 1) + ".txt_label")->setText(data::text(display[i]));
    const auto& pushes = manager().getPushList();
    for (int i = 0; i < kPushRows; ++i) {
        auto* row = find("row_push" + std::to_string(i + 1));
        const bool shown = static_cast<std::size_t>(i) < pushes.size();
        row->setVisible(shown);
        if (shown)
            find<QKLabel>("row_push" + std::to_string(i + 1) + ".txt_label")
                ->setText(pushes[static_cast<std::size_t>(i)].name);
    }
    const char* actions[] = {"setting_help",     "setting_activity",   "setting_bug",           "setting_contact",
                             "setting_exchange", "setting_profession", "setting_change_server", "setting_logout"};
    for (int i = 0; i < kActions; ++i)
        find<QKButton>("btn_action" + std::to_string(i + 1))->setText(data::text(actions[i]));
    find<QKButton>("btn_action8")->setTextureNormal("theme/button_cinnabar.png");
    drawPlayer();
    refreshUI();
}

void SettingLayer::drawPlayer() {
    const auto* player = Game::current().find<model::MainPlayer>();
    if (player) {
        find<QKLabel>("panel_player.txt_name")->setText(player->getPlayerName());
        find<QKLabel>("panel_player.txt_level")->setText(formatted("setting_level", player->getLevel()));
        find<QKLabel>("panel_player.txt_id")->setText(formatted("setting_player_id", player->getPlayerId()));
        const auto* hero =
            data::RoleData().objectByID(player->getHeadIconId() ? player->getHeadIconId() : player->getProfession());
        auto* head = find("panel_player.img_head");
        if (hero) {
            auto icon = QKImage::create();
            icon->setTexture(hero->getHeadPath());
            icon->setPosition({head->getContentSize().width / 2, head->getContentSize().height / 2});
            head->addChild(icon);
        }
    }
    const auto& store = the<login::SaveManager>();
    const auto* server = store.getCurrentSelectedServer();
    find<QKLabel>("panel_player.txt_server")
        ->setText(server ? formatted("setting_server", store.getServerName(*server)) : data::text("setting_no_server"));
}

void SettingLayer::setTicked(QKWidget& row, bool on) {
    if (auto* check = dynamic_cast<QKButton*>(row.getChildByName("btn_check")))
        check->setTextureNormal(on ? "theme/check_on.png" : "theme/check_off.png");
}

void SettingLayer::refreshUI() {
    auto& m = manager();
    const bool sound[] = {m.getIsOpenMusic(), m.getIsOpenVolume(), m.getIsOpenChat()};
    for (int i = 0; i < 3; ++i) setTicked(*find("row_switch" + std::to_string(i + 1)), sound[i]);
    const auto& pushes = m.getPushList();
    for (std::size_t i = 0; i < pushes.size() && i < kPushRows; ++i)
        setTicked(*find("row_push" + std::to_string(i + 1)), m.getConfigPushById(pushes[i].id));
    const bool display[] = {m.isVipShow(), m.isEquipHide(), m.isCrossZhengBaShow()};
    for (int i = 0; i < kDisplayRows; ++i) setTicked(*find("row_display" + std::to_string(i + 1)), display[i]);
}

void SettingLayer::bindRow(const std::string& row, std::function<void()> toggle) {
    auto* widget = find(row);
    auto* check = widget->getChildByName("btn_check");
    auto act = [this, toggle = std::move(toggle)] {
        toggle();
        refreshUI();
    };
    onClick(*widget, act);
    widget->setTouchEnabled(true);
    if (auto* button = dynamic_cast<QKWidget*>(check)) onClick(*button, act);
}

void SettingLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    bindRow("row_switch1", [] { manager().changeIsOpenMusic(); });
    bindRow("row_switch2", [] { manager().changeIsOpenVolume(); });
    bindRow("row_switch3", [] { manager().changeIsOpenChat(); });
    const auto& pushes = manager().getPushList();
    for (std::size_t i = 0; i < pushes.size() && i < kPushRows; ++i)
        bindRow("row_push" + std::to_string(i + 1),
                [id = pushes[i].id] { manager().saveConfigPushById(id, !manager().getConfigPushById(id)); });
    bindRow("row_display1", [] { manager().sendVipTequanChange(); });
    bindRow("row_display2", [] { manager().sendEuipShowChange(); });
    bindRow("row_display3", [] { manager().sendCrossZhengBaShowChange(); });
    // The manager stores a saved display setting when the server confirms it; the switches follow.
    the<net::Protocol>().add<s2c::SETTING_SAVE_CONFIG_RESULT>(
        scope(), [this](const s2c::SETTING_SAVE_CONFIG_RESULT&) { refreshUI(); });
    the<net::Protocol>().add<s2c::SETTING_CONFIG>(scope(), [this](const s2c::SETTING_CONFIG&) { refreshUI(); });
    onClick("btn_action1", [] { manager().showHelpLayer(); });
    onClick("btn_action2", [] { manager().showActivityLayer(); });
    onClick("btn_action3", [] { manager().showSendBugLayer(); });
    onClick("btn_action4", [] { manager().showContactLayer(); });
    onClick("btn_action5", [] { manager().showExchangeLayer(); });
    onClick("btn_action6", [] { manager().showZhuanhuanLayer(); });
    onClick("btn_action7", [] { manager().gotoLoginLayer(); });
    onClick("btn_action8", [] { manager().LoginOut(); });
}

void SettingLayer::onShow() {
    BaseLayer::onShow();
    if (ui()) refreshUI();
}

}  // namespace nf::settings

#include "game/features/settings/SettingManager.h"

#include <cmath>

#include "engine/AudioPlayer.h"
#include "framework/core/Director.h"
#include "framework/core/LocalStore.h"
#include "framework/core/Log.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/OperateSure.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardXinFa.h"
#include "game/model/MainPlayer.h"
#include "game/model/MartialInstance.h"
#include "messages/login.h"
#include "widgets/QKButton.h"

namespace nf::settings {
namespace {

constexpr std::string_view kUpdateScene = "logic.login.UpdateLayer";
constexpr std::string_view kPackageUpdateScene = "logic.login.UpdateLayer_new";
constexpr std::string_view kVerifyPicture = "ui_new/main/btn_ljrz.png";

void toastText(std::string_view key) { toastMessage(data::text(key)); }

LocalStore* store() { return Game::current().find<LocalStore>(); }

model::MainPlayer* player() { return Game::current().find<model::MainPlayer>(); }

void openScreen(std::string_view path) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(path, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

/// The sky books the answer lists go on the hero. Only the one it wears is known to the client until the sky-book
/// list exists, and that one already is on it.
/// The books the server says the main hero wears after the change, found by instance id in the sky-book list.
void putOnBooks(const model::CardRole& hero, const std::vector<std::int64_t>& instances) {
    auto* books = Game::current().find<growth::SkyBookManager>();
    for (const std::int64_t instance : instances)
        if (!books || !books->wearByInstanceId(instance, hero.gmId))
            logInfo("profession change: sky book " + std::to_string(instance) + " is not known here");
}

}  // namespace

SettingManager::SettingManager(bool desktopBuild) : desktopBuild_(desktopBuild) {
    addProto(&SettingManager::onSettingConfig);
    addProto(&SettingManager::onSaveResult);
    addProto(&SettingManager::onSendBugResult);
    addProto(&SettingManager::onChangeProfession);
    addProto(&SettingManager::onRealName);
    addProto(&SettingManager::onRealNameReward);
    // The reminder switches are the rows of the reminders table.
    if (Game::current().find<data::BaseDataManager>())
        for (const auto& row : data::EventsData()) pushList_.push_back({row.id, row.key, row.name});
    loadConfigFromFile();
}

double SettingManager::now() const {
    auto* p = player();
    return p ? p->getNowtime() : 0;
}

// --- device settings ------------------------------------------------------------------------------------------------

void SettingManager::loadConfigFromFile() {
    // Stored inverted: a device that never stored them has everything on.
    if (const auto* s = store()) {
        isOpenMusic_ = !s->getBool(kMusicKey, false);
        isOpenVolume_ = !s->getBool(kVolumeKey, false);
        isOpenChat_ = !s->getBool(kChatKey, false);
        for (const auto& row : pushList_) pushSwitch_[row.id] = s->getBool(row.key, true);
    }
    applyVolumes();
}

void SettingManager::applyVolumes() const {
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->setMusicVolume(isOpenMusic_ ? kMusicVolume : 0);
        audio->setEffectsVolume(isOpenVolume_ ? kEffectsVolume : 0);
    }
}

void SettingManager::saveConfigToFile() {
    auto* s = store();
    if (!s) return;
    s->setBool(kMusicKey, !isOpenMusic_);
    s->setBool(kVolumeKey, !isOpenVolume_);
    s->setBool(kChatKey, !isOpenChat_);
    s->flush();
}

void SettingManager::changeIsOpenMusic() {
    isOpenMusic_ = !isOpenMusic_;
    saveConfigToFile();
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->setMusicVolume(isOpenMusic_ ? kMusicVolume : 0);
        if (desktopBuild_) isOpenMusic_ ? audio->resumeMusic() : audio->stopMusic();
    }
    toastText(isOpenMusic_ ? "SettingManager_music_open" : "SettingManager_music_close");
}

void SettingManager::changeIsOpenVolume() {
    isOpenVolume_ = !isOpenVolume_;
    saveConfigToFile();
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->setEffectsVolume(isOpenVolume_ ? kEffectsVolume : 0);
        if (desktopBuild_) isOpenVolume_ ? audio->resumeAllEffects() : audio->stopAllEffects();
    }
    toastText(isOpenVolume_ ? "SettingManager_effect_open" : "SettingManager_effect_close");
}

void SettingManager::changeIsOpenChat() {
    isOpenChat_ = !isOpenChat_;
    saveConfigToFile();
    toastText(isOpenChat_ ? "SettingManager_chat_open" : "SettingManager_chat_close");
}

const PushRow* SettingManager::getPushList(int id) const {
    for (const auto& row : pushList_)
        if (row.id == id) return &row;
    return nullptr;
}

void SettingManager::saveConfigPushById(int id, bool flag) {
    const PushRow* row = getPushList(id);
    if (!row) return;
    pushSwitch_[id] = flag;
    saveConfigByKeyVaule(row->key, flag);
}

void SettingManager::saveConfigByKeyVaule(std::string_view key, bool flag) {
    if (auto* s = store()) {
        s->setBool(key, flag);
        s->flush();
    }
}

bool SettingManager::getConfigPushById(int id) const {
    switch (static_cast<EnumChangIndex>(id)) {
        case EnumChangIndex::VIP:
            return !bShowVip_;
        case EnumChangIndex::EQUIP:
            return bEquipHide_;
        case EnumChangIndex::CROSSZHENGBA:
            return !bCrossZhengBaShow_;
    }
    const auto it = pushSwitch_.find(id);
    return it == pushSwitch_.end() || it->second;
}

std::string SettingManager::text_vip() const { return data::text("settingManager_text_vip"); }

// --- display settings -----------------------------------------------------------------------------------------------

void SettingManager::onSettingConfig(const s2c::SETTING_CONFIG& message) {
    hideLoading();
    bShowVip_ = message.vipVisible.value_or(false);
    bEquipHide_ = message.equipVisible.value_or(false);
    bCrossZhengBaShow_ = message.ladderGradeVisible.value_or(false);
}

void SettingManager::sendDisplaySettings(EnumChangIndex changed) {
    changeIndex_ = changed;
    c2s::SETTING_SAVE_CONFIG request{true, true, true, bShowVip_, bEquipHide_, bCrossZhengBaShow_};
    if (changed == EnumChangIndex::VIP) request.vipVisible = !bShowVip_;
    if (changed == EnumChangIndex::EQUIP) request.equipVisible = !bEquipHide_;
    if (changed == EnumChangIndex::CROSSZHENGBA) request.ladderGradeVisible = !bCrossZhengBaShow_;
    showLoading();
    send(request);
}

void SettingManager::sendVipTequanChange() { sendDisplaySettings(EnumChangIndex::VIP); }
void SettingManager::sendEuipShowChange() { sendDisplaySettings(EnumChangIndex::EQUIP); }
void SettingManager::sendCrossZhengBaShowChange() { sendDisplaySettings(EnumChangIndex::CROSSZHENGBA); }

void SettingManager::onSaveResult(const s2c::SETTING_SAVE_CONFIG_RESULT& message) {
    hideLoading();
    if (!message.isSuccess.value_or(false) || !changeIndex_) return toastText("settingManager_change_fail");
    switch (*changeIndex_) {
        case EnumChangIndex::VIP:
            changeVipShow();
            toastText(bShowVip_ ? "settingManager_text_not_show_vip" : "settingManager_text_show_vip");
            break;
        case EnumChangIndex::EQUIP:
            changeEquipShow();
            break;
        case EnumChangIndex::CROSSZHENGBA:
            changeCrossZhengBaShow();
            break;
    }
}

// --- bug report -----------------------------------------------------------------------------------------------------

void SettingManager::sendBug(const std::string& text) {
    showLoading();
    send(c2s::SETTING_SEND_BUG{text});
}

void SettingManager::onSendBugResult(const s2c::SETTING_SEND_BUG_RESULT&) {
    hideLoading();
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->close();
    toastText("SettingManager_send_suc");
}

// --- back to the login road -----------------------------------------------------------------------------------------

void SettingManager::LoginOut() {
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->clearAllCache();
    the<connection::CommonManager>().closeConnection();
    // A platform plugin logs out itself, and its logout notice leads back to the update screen. Without one (the
    // desktop, which has no publisher SDK either) every manager is reset here.
    if (auto* plugin = Game::current().find<QKPlugins>(); plugin && plugin->isPluginExist()) return plugin->LoginOut();
    if (auto* p = player()) p->restart();
    the<AlertManager>().changeSceneForce(std::string(SceneType::LOGIN));
}

void SettingManager::gotoLoginLayer() {
    if (auto* p = player()) p->reset();
    the<connection::CommonManager>().closeConnection();
    the<AlertManager>().changeScene(std::string(SceneType::LOGINNOTICE));
}

void SettingManager::gotoUpdateLayer() {
    if (auto* p = player()) p->reset();
    the<connection::CommonManager>().closeConnection();
    // The package updater's screen where the build has that updater, else the classic one.
    const bool packages = Game::current().find<QKClientResourceUpdate>() != nullptr;
    the<AlertManager>().changeScene(std::string(packages ? kPackageUpdateScene : kUpdateScene));
}

// --- screens --------------------------------------------------------------------------------------------------------

void SettingManager::showSettingLayer() { openScreen("logic.setting.SettingLayer"); }
void SettingManager::showHelpLayer() { openScreen("logic.setting.HelpLayer"); }
void SettingManager::showActivityLayer() { openScreen("logic.setting.ActivitiesTipsLayer"); }
void SettingManager::showSendBugLayer() { openScreen("logic.setting.SendBugLayer"); }
void SettingManager::showContactLayer() { openScreen("logic.setting.ContactLayer"); }
void SettingManager::showExchangeLayer() { openScreen("logic.setting.ExchangeLayer"); }
void SettingManager::openFcmLayer() { openScreen("logic.main.FcmLayer"); }

void SettingManager::showZhuanhuanLayer() {
    constexpr std::string_view path = "logic.setting.ChangeProfessionLayer";
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(path, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

// --- profession change ----------------------------------------------------------------------------------------------

void SettingManager::requestChangeProfession(int heroId) {
    send(c2s::REQUEST_CHANGE_PROFESSION{heroId});
    showLoading();
}

void SettingManager::onChangeProfession(const s2c::CHANGE_PROFESSION_RESULT& message) {
    hideLoading();
    auto* me = player();
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const auto hero = me && heroes ? heroes->getRoleById(me->getProfession()) : nullptr;
    if (!hero || !message.info || !message.info->id) {
        logInfo("profession change: the main hero is not in the hero list");
        return;
    }
    const s2c::ProfessionInfo& info = *message.info;
    const int newId = *info.id;
    // The destiny stones name their carrier by template id: found now, under the old one.
    auto* stones = Game::current().find<growth::TianMingManager>();
    const auto carried = stones ? stones->stonesOf(*hero) : std::vector<growth::StonePtr>{};
    // Out of the list under the old template, back in under the new one: the same object, re-read.
    heroes->cardRoleDataList.erase(hero->id);
    heroes->cardRoleList.removeObject(hero->id);
    me->setProfession(newId);
    me->resetFushebaoxueIcon();
    hero->initConfig(newId);
    heroes->cardRoleList.push(newId);
    heroes->cardRoleDataList[newId] = hero;
    heroes->updateUsedCardList = true;
    hero->name = me->getPlayerName();
    hero->gmId = info.userid.value_or(hero->gmId);
    std::vector<model::SpellRef> spells;
    for (int skill : info.spellId.value_or(std::vector<int>{})) spells.push_back({skill, 1});
    if (!spells.empty()) hero->skillId = spells.front().skillId;
    hero->skillList = spells;
    hero->setSpellLevelIdList(std::move(spells));
    // Whatever the hero wears names its wearer by template id: all of it follows the new one.
    const model::WearerId wearer{newId};
    for (const auto& piece : hero->getEquipment().pieces())
        if (piece) piece->equip = wearer;
    if (hero->bible) hero->bible->equip = wearer;
    if (hero->xinfa) hero->xinfa->equip = wearer;
    for (const auto& stone : carried) stone->equip = wearer;
    for (auto& slot : hero->martialList) slot.reset();
    hero->bookAttrAdd.clear();
    hero->refreshMartial();
    hero->RefresAcuPointAttrAdd();
    hero->updateStarLevelAttr();
    hero->updateSkillAttr();
    hero->updateFate();
    hero->resetFactionPracticeByChangeProfession();
    putOnBooks(*hero, info.bibleInfo.value_or(std::vector<std::int64_t>{}));
    dispatch(changeProfessionSuccess);
}

// --- real-name status -----------------------------------------------------------------------------------------------

void SettingManager::onRealName(const s2c::REAL_NAME_RESULT& message) {
    antiCode_ = message.AntiaddictionCode.value_or(0);
    incomeCode_ = message.IncomeCode;
    gameTime_ = static_cast<double>(message.GameTime.value_or(0));
    getReward_ = message.getReward;
    startTime_ = now();
    dispatch(GET_ANTI_CODE_BY_SDK);
}

void SettingManager::onRealNameReward(const s2c::REAL_NAME_REWARD_RESULT&) { getReward_ = 1; }

double SettingManager::getTotalSec() const {
    if (!antiCode_) return 0;
    return now() - startTime_ + gameTime_;
}

void SettingManager::setAntiCode(int index) {
    int code = 0;
    switch (index) {
        case 1:
            code = 2;
            break;
        case 2:
            code = 1;
            break;
        case 3:
            code = 0;
            break;
        default:
            return;
    }
    if (antiCode_ && *antiCode_ != code) {
        antiCode_ = code;
        requestSetAntiInfo(code);
    }
}

bool SettingManager::getFCMServerSwitch() const {
    const auto* p = player();
    return p && p->getServerSwitchStatue(data::ServerSwitchType::FangCM);
}

void SettingManager::tipJumpAnti() {
    SureOptions options;
    options.uiconfig = "common/OperateSure1";
    options.title = data::text("common_tips");
    options.msg = data::text("Anti_Tip_NotAnti");
    auto& dialog = the<connection::CommonManager>().showOperateSureLayer([this](const std::any&) { openFcmLayer(); },
                                                                         nullptr, options);  // cancel only closes it
    // Its cancel button stays, and OK wears the "verify now" picture instead of its caption.
    if (auto* cancel = dialog.findOptional<QKWidget>("btn_cancel")) cancel->setVisible(true);
    if (auto* ok = dialog.findOptional<QKButton>("btn_ok")) {
        ok->setTextureNormal(std::string(kVerifyPicture));
        ok->setTexturePressed(std::string(kVerifyPicture));
        ok->setText("");
    }
}

void SettingManager::requestSetAntiInfo(int code) { send(c2s::REAL_NAME_REQUEST{code}); }

void SettingManager::requestAntiReward() { send(c2s::REAL_NAME_REWARD_REQUEST{}); }

void SettingManager::restart() { antiCode_.reset(); }

void SettingManager::dailyReset() {
    if (antiCode_ && *antiCode_ > 0) {
        gameTime_ = 0;
        startTime_ = now();
    }
}

}  // namespace nf::settings

#pragma once
// The player's settings and the account actions of the settings screens: the device's music, sound, chat and push
// reminder switches; the three display settings the server keeps; the bug report; the three ways back to the login
// road; the change of the main hero's profession; and the real-name status with its play-time count.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"

namespace s2c {
struct SETTING_CONFIG;
struct SETTING_SAVE_CONFIG_RESULT;
struct SETTING_SEND_BUG_RESULT;
struct CHANGE_PROFESSION_RESULT;
struct REAL_NAME_RESULT;
struct REAL_NAME_REWARD_RESULT;
}  // namespace s2c

namespace nf::settings {

/// The display settings by the row ids the settings screen shows them under.
enum class EnumChangIndex { VIP = 6, EQUIP = 7, CROSSZHENGBA = 8 };

/// A push reminder row: its id and the key its switch is stored under.
struct PushRow {
    int id = 0;
    std::string key;
    std::string name;
};

class SettingManager final : public Manager {
public:
    static constexpr Event<> changeProfessionSuccess{"SettingManager.changeProfessionSuccess"};
    static constexpr Event<> GET_ANTI_CODE_BY_SDK{"SettingManager.GET_ANTI_CODE_BY_SDK"};
    static constexpr Event<> EVENT_PAY_COMPLETE{"SettingManager.EVENT_PAY_COMPLETE"};                  // not raised
    static constexpr Event<> SETTING_SAVE_CONFIG_RESULT{"SettingManager.SETTING_SAVE_CONFIG_RESULT"};  // not raised

    /// The VIP level that lists show for a player who hides it.
    static constexpr int TAG_VIP_YINCANG = 127;
    static constexpr std::string_view kMusicKey = "settingConfig.isOpenMusic";
    static constexpr std::string_view kVolumeKey = "settingConfig.isOpenVolume";
    static constexpr std::string_view kChatKey = "settingConfig.isOpenChat";
    static constexpr float kMusicVolume = 0.6f, kEffectsVolume = 1.0f;
    static constexpr double kSdkLogoutDelayMs = 500;
    /// Play-time grades of the real-name rules: half income from 3 h, none from 5 h.
    static constexpr double kHalfIncomeSeconds = 10800, kNoIncomeSeconds = 18000;

    /// desktopBuild: music and effects also stop and resume with their switches.
    explicit SettingManager(bool desktopBuild = true);

    // --- device settings ------------------------------------------------------------------------------------------
    bool getIsOpenMusic() const { return isOpenMusic_; }
    bool getIsOpenVolume() const { return isOpenVolume_; }
    bool getIsOpenChat() const { return isOpenChat_; }
    void changeIsOpenMusic();
    void changeIsOpenVolume();
    void changeIsOpenChat();
    void loadConfigFromFile();
    void getConfig() { loadConfigFromFile(); }
    void saveConfigToFile();
    const std::vector<PushRow>& getPushList() const { return pushList_; }
    const PushRow* getPushList(int id) const;
    void saveConfigPushById(int id, bool flag);
    void saveConfigByKeyVaule(std::string_view key, bool flag);
    bool getConfigPushById(int id) const;
    /// The catalogue text settingManager_text_vip.
    std::string text_vip() const;

    // --- display settings the server keeps ------------------------------------------------------------------------
    bool isVipShow() const { return bShowVip_; }
    bool isEquipHide() const { return bEquipHide_; }
    bool isCrossZhengBaShow() const { return bCrossZhengBaShow_; }
    void changeVipShow() { bShowVip_ = !bShowVip_; }
    void changeEquipShow() { bEquipHide_ = !bEquipHide_; }
    void changeCrossZhengBaShow() { bCrossZhengBaShow_ = !bCrossZhengBaShow_; }
    static int getTequanId() { return static_cast<int>(EnumChangIndex::VIP); }
    static int getEquipIndex() { return static_cast<int>(EnumChangIndex::EQUIP); }
    static int getCrossZhengBaIndex() { return static_cast<int>(EnumChangIndex::CROSSZHENGBA); }
    void sendVipTequanChange();
    void sendEuipShowChange();
    void sendCrossZhengBaShowChange();
    std::optional<EnumChangIndex> changeIndex() const { return changeIndex_; }

    void sendBug(const std::string& text);

    // --- back to the login road -----------------------------------------------------------------------------------
    void LoginOut();
    void gotoLoginLayer();
    void gotoUpdateLayer();

    // --- screens --------------------------------------------------------------------------------------------------
    void showSettingLayer();
    void showHelpLayer();
    void showActivityLayer();
    void showSendBugLayer();
    void showContactLayer();
    void showExchangeLayer();
    void showZhuanhuanLayer();
    void openFcmLayer();
    void addLayerToCache() {}

    void requestChangeProfession(int heroId);

    // --- real-name status -----------------------------------------------------------------------------------------
    std::optional<int> AntiaddictionCode() const { return antiCode_; }
    std::optional<int> IncomeCode() const { return incomeCode_; }
    std::optional<int> getReward() const { return getReward_; }
    double getTotalSec() const;
    void setAntiCode(int index);
    bool getFCMServerSwitch() const;
    void tipJumpAnti();
    void requestSetAntiInfo(int code);
    void requestAntiReward();

    void restart() override;
    /// reset_24: a counted player's play time starts again.
    void dailyReset() override;

private:
    void onSettingConfig(const s2c::SETTING_CONFIG& message);
    void onSaveResult(const s2c::SETTING_SAVE_CONFIG_RESULT& message);
    void onSendBugResult(const s2c::SETTING_SEND_BUG_RESULT& message);
    void onChangeProfession(const s2c::CHANGE_PROFESSION_RESULT& message);
    void onRealName(const s2c::REAL_NAME_RESULT& message);
    void onRealNameReward(const s2c::REAL_NAME_REWARD_RESULT& message);
    void sendDisplaySettings(EnumChangIndex changed);
    void applyVolumes() const;
    double now() const;

    bool desktopBuild_;
    bool isOpenMusic_ = true, isOpenVolume_ = true, isOpenChat_ = true;
    std::vector<PushRow> pushList_;
    std::map<int, bool> pushSwitch_;
    bool bShowVip_ = false, bEquipHide_ = false, bCrossZhengBaShow_ = false;
    std::optional<EnumChangIndex> changeIndex_;
    std::optional<int> antiCode_, incomeCode_, getReward_;
    double gameTime_ = 0, startTime_ = 0;
};

}  // namespace nf::settings

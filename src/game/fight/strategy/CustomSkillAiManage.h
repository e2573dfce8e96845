#pragma once
// The player's skill strategies, one per line-up type, as the server keeps them: the store that its message fills,
// the save that only the server's confirmation applies, the open level, the line-up screens' warning test, and the
// openers of the strategy screens.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/fight/strategy/CustomSkillInfo.h"

namespace s2c {
struct CUSTOM_SKILL_STRATEGY_INFO;
struct UPDATE_CUSTOM_SKILL_SUCESS;
}  // namespace s2c

namespace nf::model {
class CardRole;
}

namespace nf::fight {

class CustomSkillAiManage final : public Manager {
public:
    static constexpr int kFunctionId = 2209;
    static constexpr int kDefaultOpenLevel = 35;
    static constexpr int kBaseSlots = 9;
    static constexpr int kSpecialSlots = 7;

    CustomSkillAiManage();

    void restart() override { customSkillData.clear(); }

    /// The stored strategy of a line-up type (not a copy), or null.
    const CustomSkillInfo* getCustomSkillInfoByType(int type) const;
    int openLevel() const;
    bool checkIsOpen() const;
    /// A strategy that is on names a hero who is not in the type's line-up.
    bool checkShowTipsIcon(int type) const;
    /// Saves a strategy as edited (slots indexed 1-9 and 1-7, empty ones 0): its compact form goes to the server.
    void sendDataToServer(const CustomSkillInfo& edited);

    /// The editor of a line-up type (the main line-up's when absent); below the open level a toast instead.
    void openCustomSkillAiLayer(std::optional<int> type = std::nullopt);
    /// The hero picker over template ids: kind 1 stays open for more picks, kind 2 closes after one.
    void openRoleSelectLayer(QKArray<int> roleIds, int kind, std::function<void(const model::CardRole&)> pick);
    void openCustomSkillConditionLayer(std::function<void(int type)> pick);
    void openBloodChoseLayer(std::string title, int value, std::function<void(int percent)> done);

    /// The line-up of a type as hero template ids (the line-ups' manager fills it in when it starts).
    std::function<std::vector<int>(int type)> lineUpHeroes;
    /// The player's level (the player model fills it in).
    std::function<int()> playerLevel;

    std::map<int, CustomSkillInfo> customSkillData;
    /// The last record sent, until the server confirms it.
    std::optional<CustomSkillInfo> msgData;

    /// The compact form of an edited strategy: base ids without empty slots; conditional slots with a hero and a
    /// condition, in slot order.
    static CustomSkillInfo compact(const CustomSkillInfo& edited);

private:
    void onCustomSkillMessage(const s2c::CUSTOM_SKILL_STRATEGY_INFO& message);
    void onSaveDataSuccess(const s2c::UPDATE_CUSTOM_SKILL_SUCESS& message);
};

}  // namespace nf::fight

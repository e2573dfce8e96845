/*
 * Keeps the strategies by line-up type and carries them between the server and the editor. A full
 * message replaces the store; a save goes out in compact form and waits in msgData until the
 * confirmation writes it into the store. The openers add a layer, hand it its data and callback,
 * and then show it. The line-up and the player's level come through hooks that other code sets,
 * and an unset hook counts as an empty line-up or level 0.
 */
#include "game/fight/strategy/CustomSkillAiManage.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/fight/FightMessages.h"
#include "game/fight/strategy/CustomBloodChoseLayer.h"
#include "game/fight/strategy/CustomRoleSelect.h"
#include "game/fight/strategy/CustomSkillAiLayer.h"
#include "game/fight/strategy/CustomSkillCondition.h"

namespace nf::fight {

CustomSkillAiManage::CustomSkillAiManage() {
    addProto(&CustomSkillAiManage::onCustomSkillMessage);
    addProto(&CustomSkillAiManage::onSaveDataSuccess);
}

// The pointer leads into customSkillData. Adding other types leaves it valid, but restart and
// onCustomSkillMessage clear the map, so it must not be kept across them.
const CustomSkillInfo* CustomSkillAiManage::getCustomSkillInfoByType(int type) const {
    const auto it = customSkillData.find(type);
    return it == customSkillData.end() ? nullptr : &it->second;
}

int CustomSkillAiManage::openLevel() const {
    // The table's level wins; kDefaultOpenLevel applies when the table gives none.
    return data::FunctionOpenConfigure().getOpenLevel(kFunctionId).value_or(kDefaultOpenLevel);
}

bool CustomSkillAiManage::checkIsOpen() const { return (playerLevel ? playerLevel() : 0) >= openLevel(); }

bool CustomSkillAiManage::checkShowTipsIcon(int type) const {
    const std::vector<int> heroes = lineUpHeroes ? lineUpHeroes(type) : std::vector<int>{};
    const CustomSkillInfo* info = getCustomSkillInfoByType(type);
    // A type with no stored strategy, or one switched off, gives no warning whatever heroes it
    // names.
    if (!info || !info->isUse) return false;
    const auto missing = [&](int id) { return std::find(heroes.begin(), heroes.end(), id) == heroes.end(); };
    if (std::any_of(info->baseOrder.begin(), info->baseOrder.end(), missing)) return true;
    return std::any_of(info->specialOrder.begin(), info->specialOrder.end(),
                       [&](const SpecialOrderInfo& s) { return missing(s.roleId); });
}

// Gaps close up: a base order of 5, 0, 7 becomes 5, 7. Entries past kBaseSlots or kSpecialSlots
// are ignored. A conditional slot needs both a hero and a condition from 1 to 3, so hero 5 with
// condition 0 is dropped, as is condition 2 with no hero.
CustomSkillInfo CustomSkillAiManage::compact(const CustomSkillInfo& edited) {
    CustomSkillInfo out;
    out.strategyType = edited.strategyType;
    out.isUse = edited.isUse;
    for (std::size_t i = 0; i < edited.baseOrder.size() && i < std::size_t(kBaseSlots); ++i)
        if (edited.baseOrder[i] != 0) out.baseOrder.push_back(edited.baseOrder[i]);
    for (std::size_t i = 0; i < edited.specialOrder.size() && i < std::size_t(kSpecialSlots); ++i) {
        const SpecialOrderInfo& slot = edited.specialOrder[i];
        if (slot.roleId != 0 && slot.specialOrderType >= 1 && slot.specialOrderType <= 3)
            out.specialOrder.push_back(slot);
    }
    return out;
}

void CustomSkillAiManage::sendDataToServer(const CustomSkillInfo& edited) {
    showLoading();
    // Kept because onSaveDataSuccess takes the strategy from here and reads nothing from the
    // confirmation. The store stays as it was until then, so getCustomSkillInfoByType still gives
    // the old strategy.
    msgData = compact(edited);
    c2s::CUSTOM_SKILL_INFO_CLIENT request;
    request.strategyType = msgData->strategyType;
    request.isUse = msgData->isUse;
    request.baseOrder = msgData->baseOrder;
    std::vector<c2s::SpecialOrderRecord> slots;
    for (const SpecialOrderInfo& s : msgData->specialOrder)
        slots.push_back({s.roleId, s.isCheckBox, s.specialOrderType, s.percentNum});
    request.specialOrder = std::move(slots);
    logDebug("skill strategy saved for line-up type " + std::to_string(msgData->strategyType));
    send(request);
}

void CustomSkillAiManage::onCustomSkillMessage(const s2c::CUSTOM_SKILL_STRATEGY_INFO& message) {
    // The message stands for the complete set: types it does not list are gone afterwards, and one
    // without infos empties the store.
    customSkillData.clear();
    for (const auto& record : message.infos.value_or(std::vector<c2s::CustomSkillRecord>{})) {
        CustomSkillInfo info = toCustomSkill(record);
        // std::move is only a cast, so the type is still readable as the key before the assignment
        // moves the record. If two records share a type, the later one stays.
        customSkillData[info.strategyType] = std::move(info);
    }
}

void CustomSkillAiManage::onSaveDataSuccess(const s2c::UPDATE_CUSTOM_SKILL_SUCESS&) {
    // Ends the loading state that sendDataToServer started.
    hideLoading();
    if (msgData) customSkillData[msgData->strategyType] = *msgData;
}

void CustomSkillAiManage::openCustomSkillAiLayer(std::optional<int> type) {
    if (!checkIsOpen()) {
        toastMessage(data::stringUtils::format(data::text("CustomSkillOpenLevel"), openLevel()).value_or(""));
        return;
    }
    // The type is settled once, so the editor and the strategy looked up for it agree. A type with
    // nothing stored passes null.
    const int edited = type.value_or(StrategyType_PVE);
    auto& alerts = the<AlertManager>();
    // A popup over the line-up it edits: it stands on the veil over it, as its pickers stand over it in turn.
    auto& editor = alerts.addLayerByFile<CustomSkillAiLayer>(CustomSkillAiLayer::kPath, LayerMode::BlockAndGray);
    editor.setData(edited, getCustomSkillInfoByType(edited));
    alerts.show();
}

void CustomSkillAiManage::openRoleSelectLayer(QKArray<int> roleIds, int kind,
                                              std::function<void(const model::CardRole&)> pick) {
    // Made directly and not by path, because the kind has to go to the constructor.
    auto picker = makeLayer<CustomRoleSelect>(kind);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    // Comes after the layer is added, and before show, since initDate fills widgets that the
    // picker's initUI sets up.
    picker->initDate(std::move(roleIds), data::text("practiceChooseLayer_check_hero"), std::move(pick));
    alerts.show();
}

void CustomSkillAiManage::openCustomSkillConditionLayer(std::function<void(int)> pick) {
    auto& alerts = the<AlertManager>();
    auto& picker = alerts.addLayerByFile<CustomSkillCondition>(CustomSkillCondition::kPath, LayerMode::BlockAndGray,
                                                               LayerTween::None);
    picker.setData(std::move(pick));
    alerts.show();
}

// The value is the percent shown at the start. done runs only if the player confirms, so closing
// the chooser changes nothing for the caller.
void CustomSkillAiManage::openBloodChoseLayer(std::string title, int value, std::function<void(int)> done) {
    auto& alerts = the<AlertManager>();
    // Over the editor, which it hides until it closes: one frame, one close button, the editor's back out of reach.
    auto& chooser = alerts.addLayerByFile<CustomBloodChoseLayer>(CustomBloodChoseLayer::kPath, LayerMode::BlockAndGray);
    chooser.setData(std::move(title), value, std::move(done));
    alerts.show();
}

}  // namespace nf::fight

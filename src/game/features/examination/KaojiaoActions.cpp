// What the examination's rows lead to: the screen that raises a kind, turned to the hero, piece, book, card or pet the
// check named; the one-key actions behind their VIP gate; and the sources of materials behind their level gate.
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/CodexTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/ExperienceDan.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistAgreeLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/examination/KaojiaoShared.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/pets/EudemonMainLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/smithy/SmithyBaseLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardStrategy.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"

namespace nf::examination {
namespace {

using data::EnumFightStrategyType;
using FuncData = std::vector<std::int64_t>;

// The level at which this function opens decides whether goRoleDengji() goes beyond the hero
// detail screen.
constexpr int kLevelUpFunction = 204;
constexpr int kPetFunction = 1202;
// The single tab is also what openEditor() falls back to for a fight type that editorTabOf()
// doesn't map.
constexpr int kEditorSingleTab = 1, kEditorDoubleTab = 3;
// Four consecutive item ids, 3000 to 3003, which oneKeyDengji() pairs with the qualities 1 to 4.
constexpr int kLevelUpItems = 4, kFirstLevelUpItem = 3000;

model::CardRoleManager& heroesOf() { return the<model::CardRoleManager>(); }

// The head of funcData is the id of whatever the jump is about. A stored 0 comes back as 0, not as
// nullopt, so the jumps for which 0 means "nothing there" test for it themselves.
std::optional<std::int64_t> first(const FuncData& data) {
    return data.empty() ? std::nullopt : std::optional<std::int64_t>(data.front());
}

/// The hero list the hero screens page through for a line-up.
QKArray<int> heroList(int fightType) { return heroesOf().getSortStrategy(fightType); }

/// The line-up editor's tab and team of a fight-strategy type.
std::pair<std::optional<int>, std::optional<int>> editorTabOf(int fightType) {
    // Any int may be cast here; a value without a case of its own reaches the default, which names
    // neither a tab nor a team.
    switch (static_cast<EnumFightStrategyType>(fightType)) {
        case EnumFightStrategyType::StrategyType_PVE:
            return {kEditorSingleTab, std::nullopt};
        case EnumFightStrategyType::StrategyType_DOUBLE_1:
            return {kEditorDoubleTab, 1};
        case EnumFightStrategyType::StrategyType_DOUBLE_2:
            return {kEditorDoubleTab, 2};
        default:
            return {std::nullopt, std::nullopt};
    }
}

template <class T>
T* topAs() {
    // Null when the top layer is of another type, so callers must test the result before they use
    // it.
    return dynamic_cast<T*>(the<AlertManager>().getTopLayer());
}

/// The hero detail screen on a hero within the line-up's list; the screen itself, or null.
heroes::RoleInfoLayer* openHeroDetail(HeroGmId gmId, int fightType) {
    // The opening call's own result is not used; the screen is then looked up as the top layer.
    // The caller gets null if something else is on top.
    heroesOf().openRoleInfoByFightType(gmId, fightType);
    return topAs<heroes::RoleInfoLayer>();
}

/// The line-up editor on the tab (and team) of a fight-strategy type, with hero info allowed.
lineup::ArmyNewLayer& openEditor(int fightType) {
    const auto [tab, team] = editorTabOf(fightType);
    auto& editor = lineup::ArmyNewLayer::open(tab.value_or(kEditorSingleTab), true);
    editor.setOpenInfo(true);
    // The team is chosen by the editor's own button handler, so this has to follow the opening.
    // Only the two double types carry a team.
    if (team) editor.onTeamBtnClick(*team);
    return editor;
}

// A function without an open level counts as level 0, so the comparisons with the player's level
// let everyone through.
int openLevel(int function) { return data::FunctionOpenConfigure().getOpenLevel(function).value_or(0); }

}  // namespace

// --- improvement jumps ----------------------------------------------------------------------------------------------

void KaojiaoManager::goRole(const FuncData&, int fightType, HeroGmId gmId) { openHeroDetail(gmId, fightType); }

void KaojiaoManager::goRoleDengji(const FuncData& funcData, int fightType, HeroGmId gmId) {
    // The hero named by the check takes priority; the hero passed in is used only when funcData is
    // empty. Most of the hero jumps below choose in the same way.
    const HeroGmId hero = first(funcData).value_or(gmId);
    openHeroDetail(hero, fightType);
    // The transfer layer opens over the detail screen. A player below the open level is left on
    // the detail screen alone.
    if (the<model::MainPlayer>().getLevel() >= openLevel(kLevelUpFunction))
        heroesOf().openRoleTransferLayerNew(hero, heroList(fightType), fightType);
}

void KaojiaoManager::goRoleTupo(const FuncData& funcData, int, HeroGmId gmId) {
    heroesOf().openRoleStarUpPreview(first(funcData).value_or(gmId));
}

void KaojiaoManager::goRoleJineng(const FuncData& funcData, int fightType, HeroGmId gmId) {
    // The skill page is reached by the detail screen's own click handler, so without that screen
    // on top the jump ends here.
    if (auto* detail = openHeroDetail(first(funcData).value_or(gmId), fightType)) detail->onSkillClickHandle();
}

void KaojiaoManager::goJingmaiChongxue(const FuncData& funcData, int fightType, HeroGmId gmId) {
    heroesOf().openTrainLayerNew(first(funcData).value_or(gmId), heroList(fightType), fightType);
}

void KaojiaoManager::goJingmaiTupo(const FuncData& funcData, int fightType, HeroGmId gmId) {
    // The training layer is opened first and the breakthrough layer second, both for the same
    // hero, so the breakthrough ends up on top.
    goJingmaiChongxue(funcData, fightType, gmId);
    heroesOf().openTrainLayerBreakLayer(first(funcData).value_or(gmId));
}

void KaojiaoManager::goLianti(const FuncData& funcData, int fightType, HeroGmId gmId) {
    // Goes by way of the training layer, as goJingmaiTupo() does, before opening its own layer for
    // the same hero.
    goJingmaiChongxue(funcData, fightType, gmId);
    the<growth::LianTiManager>().openLianTiLayer(first(funcData).value_or(gmId));
}

void KaojiaoManager::goQimendun(const FuncData&, int, HeroGmId) { heroesOf().openMainRoleStarUpLayer(); }

void KaojiaoManager::goQihe(const FuncData&, int fightType, HeroGmId) { assist::AssistAgreeLayer::open(fightType); }

void KaojiaoManager::goQianxiu(const FuncData& funcData, int fightType, HeroGmId gmId) {
    QKArray<HeroGmId> heroes;
    // The line-up list holds template ids, but the layer pages by gmId, so each one is translated.
    // Ids for which no hero is found are left out.
    for (const int templateId : heroList(fightType))
        if (const auto hero = heroesOf().getRoleById(templateId)) heroes.push(hero->gmId);
    the<growth::QianXiuManager>().openQianXiuLayer(first(funcData).value_or(gmId), heroes, fightType);
}

void KaojiaoManager::goGenghuanZhuangbei(const FuncData& funcData, int fightType, HeroGmId gmId) {
    auto* detail = openHeroDetail(first(funcData).value_or(gmId), fightType);
    // funcData holds the hero and then the equipment slot. With the hero alone, the jump stops at
    // the detail screen without opening a slot.
    if (detail && funcData.size() > 1) detail->onEquipIconClickHandle(static_cast<int>(funcData[1]));
}

void KaojiaoManager::goEquipXiangqian(const FuncData& funcData, int fightType, HeroGmId gmId) {
    auto& smithy = the<model::EquipmentManager>();
    // An empty funcData and a leading 0 both mean that no piece was named. The emptiness test must
    // come first, because the value is dereferenced right after it.
    const auto piece = first(funcData) && *first(funcData) ? smithy.getEquipByGmid(*first(funcData)) : nullptr;
    // goRole() ignores funcData, so this fallback opens the hero passed in and doesn't mistake a
    // piece id for a hero.
    if (!piece) return goRole(funcData, fightType, gmId);
    model::EquipList pieces;
    // The list the smithy receives depends on the piece: for a worn one it is everything its
    // wearer has on, otherwise all equipment of the same type.
    if (const auto wearer = piece->equip ? heroesOf().getRoleById(piece->equip.templateId) : nullptr) {
        // Slots count from 1 up to and including kEquipSlots, and empty ones are skipped.
        for (int slot = 1; slot <= model::CardRole::kEquipSlots; ++slot)
            if (const auto worn = wearer->getEquipmentByIndex(slot)) pieces.push(worn);
    } else {
        pieces = smithy.GetAllEquipInWarSideFirst(piece->equipType);
    }
    smithy.openSmithyLayer(piece->gmId, pieces, piece->equipType);
    // The optional second value of funcData selects the smithy tab. It is applied only if the
    // smithy really is the top layer.
    if (auto* screen = topAs<smithy::SmithyBaseLayer>(); screen && funcData.size() > 1)
        screen->tabButtonClickHandle(static_cast<int>(funcData[1]));
}

void KaojiaoManager::goGenghuanTianshu(const FuncData& funcData, int fightType, HeroGmId gmId) {
    if (auto* detail = openHeroDetail(first(funcData).value_or(gmId), fightType)) detail->onSkyBookClickHandle();
}

void KaojiaoManager::goTianshuShengchong(const FuncData& funcData, int, HeroGmId) {
    // There is no fallback to the hero here: without a book id nothing opens.
    if (const auto book = first(funcData)) the<growth::SkyBookManager>().openTianshuMainLayer(*book);
}

void KaojiaoManager::goTianshuTupo(const FuncData& funcData, int, HeroGmId) {
    const auto book = first(funcData);
    if (!book) return;
    // The order decides what the player sees: the main layer of the book goes below, the
    // breakthrough layer on top.
    the<growth::SkyBookManager>().openTianshuMainLayer(*book);
    the<growth::SkyBookManager>().openTupoLayer(*book);
}

void KaojiaoManager::goTianshuYanxiu(const FuncData& funcData, int, HeroGmId) {
    const auto book = first(funcData);
    if (!book) return;
    // The same two steps as goTianshuTupo(), with the Chongzhu layer as the upper one.
    the<growth::SkyBookManager>().openTianshuMainLayer(*book);
    the<growth::SkyBookManager>().openChongzhuLayer(*book);
}

void KaojiaoManager::goTianshuCanWu(const FuncData& funcData, int, HeroGmId) {
    const auto book = first(funcData);
    auto& books = the<growth::SkyBookManager>();
    // Besides the id, the book itself must be found by the manager; otherwise neither layer opens.
    if (!book || !books.getItemByInstanceId(*book)) return;
    books.openTianshuMainLayer(*book);
    books.openCanWuLayer(*book);
}

void KaojiaoManager::goGenghuanZhenfa(const FuncData&, int fightType, HeroGmId) {
    // The editor is opened first so that the card choice lies over it; both are given the same
    // fight type.
    openEditor(fightType);
    the<formation_card::StrategyCardManager>().openCardDressLayerByType(fightType);
}

void KaojiaoManager::goZhenfaQianghua(const FuncData& funcData, int fightType, HeroGmId gmId) {
    // No id, or an id of 0, means there is no card to strengthen, so the jump leads to choosing
    // one instead. The two card jumps that follow decide in the same way and differ only in the
    // operation they open.
    if (const auto card = first(funcData); card && *card)
        return the<formation_card::StrategyCardManager>().openEquipOperationLayer(
            *card, formation_card::StrategyCardManager::handleIntensify);
    goGenghuanZhenfa(funcData, fightType, gmId);
}

void KaojiaoManager::goZhenfaTupo(const FuncData& funcData, int fightType, HeroGmId gmId) {
    if (const auto card = first(funcData); card && *card)
        return the<formation_card::StrategyCardManager>().openEquipOperationLayer(
            *card, formation_card::StrategyCardManager::handleStarUp);
    goGenghuanZhenfa(funcData, fightType, gmId);
}

void KaojiaoManager::goZhenfaTuiYan(const FuncData& funcData, int fightType, HeroGmId gmId) {
    if (const auto card = first(funcData); card && *card)
        return the<formation_card::StrategyCardManager>().openEquipOperationLayer(
            *card, formation_card::StrategyCardManager::handDeduce);
    goGenghuanZhenfa(funcData, fightType, gmId);
}

void KaojiaoManager::goGenghuanEudemonAdd(const FuncData&, int fightType, HeroGmId) {
    // Below the open level of the pet function the player is sent to the hero list, and neither
    // the editor nor the pet choice opens.
    if (the<model::MainPlayer>().getLevel() < openLevel(kPetFunction)) return heroesOf().openRoleList();
    openEditor(fightType);
    // The editor's pet button opens the pet choice of the line-up.
    the<pets::EudemonManager>().openRoleEudemonInfoLayer(fightType);
}

namespace {
/// The pet's main screen on the line-up's pet, then a tap on one of its buttons.
void openPetAnd(std::int64_t pet, int fightType, std::string_view button,
                void (pets::EudemonMainLayer::*tap)(QKWidget&)) {
    auto* screen =
        dynamic_cast<pets::EudemonMainLayer*>(the<pets::EudemonManager>().OpemEudemonMainLayer(pet, fightType));
    if (!screen) return;  // pets are switched off
    // Calls the handler with the button as its sender, as a real tap would. If the layout has no
    // such button, the main screen simply stays open.
    if (QKWidget* widget = screen->findOptional(button)) (screen->*tap)(*widget);
}
}  // namespace

void KaojiaoManager::goGenghuanEudemonTuPo(const FuncData& funcData, int fightType, HeroGmId gmId) {
    // With no pet in funcData, or with 0, there is nothing to raise, so the jump goes to adding a
    // pet to the line-up.
    if (!first(funcData) || !*first(funcData)) return goGenghuanEudemonAdd(funcData, fightType, gmId);
    openPetAnd(*first(funcData), fightType, "btn_tupo", &pets::EudemonMainLayer::onTrainingClickHandle);
}

void KaojiaoManager::goGenghuanEudemonTrain(const FuncData& funcData, int fightType, HeroGmId gmId) {
    if (!first(funcData) || !*first(funcData)) return goGenghuanEudemonAdd(funcData, fightType, gmId);
    // Differs from goGenghuanEudemonTuPo() only in the button and handler. The two must match,
    // since the handler receives that very widget.
    openPetAnd(*first(funcData), fightType, "btn_xunlianshi", &pets::EudemonMainLayer::onTrainingRoleClickHandle);
}

// --- one-key actions ------------------------------------------------------------------------------------------------

std::vector<PlannedItem> planLevelUp(const LevelUpInput& input) {
    // The plan is worked out on copies, so nothing is spent here. Say a level 1 hero with no
    // experience needs 100 and then 200, the player is level 2, and an item gives 60. The second
    // item brings level 2 with 20 left over, the fifth brings level 3, and planning stops with a
    // count of 5.
    int level = input.heroLevel;
    long long exp = input.heroExp;
    long long planned = 0;
    bool stop = false;
    const auto add = [&](long long x) {
        exp += x;
        // One item may lift the hero several levels: 250 experience against needs of 100 and 120
        // gives two levels with 30 left over. A need of 0 or less ends the climb, which also keeps
        // the loop from running forever at the end of the table.
        while (input.levelExp && input.levelExp(level) > 0 && input.levelExp(level) <= exp) {
            exp -= input.levelExp(level);
            ++level;
        }
    };
    std::vector<PlannedItem> plan;
    for (const LevelUpInput::Item& item : input.items) {
        int count = 0;
        // An item is planned, and its experience counted, only when it is held and paid for.
        while (!stop && count < item.held) {
            // Ends only the current item's loop. Since stop stays false, a later and cheaper item
            // may still fit into the remaining coins.
            if (input.coins < planned + item.coins) break;
            // Taken before add() can change the level, so the test below works with the need of
            // the level the hero had before this item.
            const long long before = input.levelExp ? input.levelExp(level) : 0;
            add(item.exp);
            ++count;
            planned += item.coins;
            // Checked after the item is counted, so the item that reaches the limit is part of the
            // plan. From then on stop also keeps every later item at 0.
            if (level > input.playerLevel || before <= 0 || (level == input.playerLevel && before <= exp)) stop = true;
        }
        // Added even with a count of 0, so the plan has one entry for each input item, in the same
        // order.
        plan.push_back({item.itemId, count});
    }
    return plan;
}

void KaojiaoManager::triggerOneKeyFunc(const OneKeyRequest& request) {
    if (!hasOneKeyFunc(request.type, request.kind)) return;
    // May be null. Only the cases 201 and 305 use it, and each tests it; the others pass ids on.
    const auto hero = heroesOf().getRoleByGmid(request.gmId);
    // Type and kind are joined into one key: type 2 with kind 3 becomes 203. This holds as long as
    // kind stays below 100.
    switch (request.type * 100 + request.kind) {
        case 101:
            return oneKeyDengji(OneKeyArgs::of(request.gmId));
        case 102:
            return oneKeyXiahuanTupo(OneKeyArgs::of(request.gmId));
        case 103:
            return oneKeyWuxueZhuangpei(OneKeyArgs::of(request.gmId));
        case 104:
            return oneKeyWuxueShengchong(OneKeyArgs::of(request.gmId));
        case 105:
            return oneKeySkillLevelUp(OneKeyArgs::of(request.gmId));
        case 106:
            return oneKeyJingmaiChongxue(OneKeyArgs::of(request.gmId));
        case 109:
            return oneKeyQimendun(OneKeyArgs::of(request.gmId));
        case 201: {
            // The check is run again at the moment of the press, so the pieces come from the
            // current state and not from what the row showed earlier. The role goes along with
            // each piece because the change needs both.
            const CheckResult check = checkGenghuanZhuangbei(request.gmId);
            if (!check.bCanImprove || !check.record || !hero) return;
            std::vector<OneKeyArgs> pieces;
            for (const OneKeyEntry& entry : check.record->info) pieces.push_back(OneKeyArgs::of(entry.gmId, hero->id));
            return oneKeyGenghuanZhuangbei(pieces);
        }
        case 203: {
            const CheckResult check = checkEquipQianghua(request.gmId);
            if (!check.bCanImprove || !check.record) return;
            // Strengthening needs no role, so all pieces travel in the list of a single
            // OneKeyArgs.
            OneKeyArgs args;
            for (const OneKeyEntry& entry : check.record->info) args.list.push_back(entry.gmId);
            return oneKeyEquipQianghua(args);
        }
        case 303:
            return oneKeyXiangqianJingyao(OneKeyArgs::of(request.gmId));
        case 305: {
            const auto book = hero ? hero->getSkyBook() : nullptr;
            OneKeyArgs args;
            // Without a hero or a book the id is 0, which oneKeyTianshuShengchong() takes as
            // nothing to do.
            args.instanceId = book ? book->instanceId : 0;
            return oneKeyTianshuShengchong(args);
        }
        case 401: {
            // Two different types are in play: zhenrongType selects the line-up to check, while
            // fightType goes with the request that puts the card on.
            const CheckResult check = checkZhenfaEquip(request.gmId, request.zhenrongType);
            if (!check.bCanImprove || !check.record || check.record->funcData.empty()) return;
            return oneKeyEquipZhenfa(OneKeyArgs::of(check.record->funcData.front(), 0, request.fightType));
        }
        case 403: {
            const CheckResult check = checkZhenfaTupo(request.gmId, request.zhenrongType);
            // The head of funcData is the card to raise, so an empty list has to be refused before
            // front() is called.
            if (!check.bCanImprove || !check.record || check.record->funcData.empty()) return;
            return oneKeyZhenfaTupo(OneKeyArgs::of(check.record->funcData.front()));
        }
        default:
            return;
    }
}

// True means the action is blocked and the dialog is already up, so callers must simply return.
// With onekey_need at 5, VIP 5 passes and VIP 4 is blocked. A pair without a row has no gate at
// all.
bool KaojiaoManager::filterOneKey(int type, int kind) {
    const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(type, kind);
    if (!row || the<model::MainPlayer>().getVipLevel() >= row->onekey_need) return false;
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { the<top_up::PayManager>().showPayLayer(); }, nullptr,
        {.uiconfig = "common/NeedTpPayLayer",
         .title = data::text("CommonManager_vip_up"),
         .msg = data::stringUtils::format(data::text("KaojiaoManager_VipRule"), row->onekey_need, row->onekey_need_txt)
                    .value_or("")});
    return true;
}

void KaojiaoManager::oneKeyDengji(const OneKeyArgs& args) {
    // The gate comes before the bag is read or a request is sent; the other one-key actions keep
    // to this order as well.
    if (filterOneKey(1, 1)) return;
    const auto hero = heroesOf().getRoleByGmid(args.gmId);
    if (!hero) return;
    auto& bag = the<model::BagManager>();
    LevelUpInput input;
    input.heroLevel = hero->level;
    input.heroExp = hero->curExp;
    input.playerLevel = the<model::MainPlayer>().getLevel();
    input.coins = the<model::MainPlayer>().getCoin();
    // The table is handed in as a function, so planLevelUp() depends on nothing but its input.
    input.levelExp = [](int level) { return data::LevelData().getMaxRoleExp(level); };
    // q is both the quality and the position of the item: 1 stands for item 3000 and 4 for item
    // 3003.
    for (int q = 1; q <= kLevelUpItems; ++q) {
        const int itemId = kFirstLevelUpItem + q - 1;
        // Adds up every stack of this quality among the experience souls, since one quality may be
        // spread over several bag entries.
        int heldOfQuality = 0;
        for (const auto& item :
             bag.getItemByKind(static_cast<int>(data::EnumGameItemType::Soul), std::to_string(kExpSoulKind)))
            if (item->quality == q) heldOfQuality += item->num;
        const auto* row = data::ItemData().objectByID(itemId);
        // Without a table row, the coin price is worked out from q and the item counts as giving
        // no experience.
        const int quality = row ? row->quality : q;
        input.items.push_back({.itemId = itemId,
                               .held = std::min(heldOfQuality, bag.getItemNumById(itemId)),
                               .exp = row ? row->provide_exp : 0,
                               .coins = data::experienceDanCoins(quality)});
    }
    std::vector<model::ItemCount> items;
    for (const PlannedItem& item : planLevelUp(input)) items.push_back({item.itemId, item.count});
    heroesOf().roleTransfer(args.gmId, {}, items);
}

void KaojiaoManager::oneKeyXiahuanTupo(const OneKeyArgs& args) {
    if (!filterOneKey(1, 2)) heroesOf().roleStarUp(args.gmId, 1);
}

void KaojiaoManager::oneKeyWuxueZhuangpei(const OneKeyArgs& args) {
    if (filterOneKey(1, 3)) return;
    openFeature<growth::MartialManager>("martial", [&](auto& m) { m.RequestOneKeyEquipMartial(args.gmId); });
}

void KaojiaoManager::oneKeyWuxueShengchong(const OneKeyArgs& args) {
    if (filterOneKey(1, 4)) return;
    // The level-up request takes the hero itself and not its gmId, so it can't be made when the
    // hero isn't found.
    const auto hero = heroesOf().getRoleByGmid(args.gmId);
    if (!hero) return;
    openFeature<growth::MartialManager>("martial", [&](auto& m) { m.requestMartialLevelUp(*hero); });
}

void KaojiaoManager::oneKeySkillLevelUp(const OneKeyArgs& args) {
    if (!filterOneKey(1, 5)) heroesOf().upLevelSkill(args.gmId, 0);
}

void KaojiaoManager::oneKeyJingmaiChongxue(const OneKeyArgs& args) {
    if (filterOneKey(1, 6)) return;
    const double vip = data::ConstantData().getValue("yijianchongxue.VipLevel");
    // A second VIP limit, read from the constants, applies after the one of the table row. It
    // answers with a toast instead of the payment dialog.
    if (the<model::MainPlayer>().getVipLevel() < vip) {
        toastMessage(data::stringUtils::format(data::text("common_vip_open"), static_cast<int>(vip)).value_or(""));
        return;
    }
    heroesOf().upLevelAcupontToTop(args.gmId);
}

void KaojiaoManager::oneKeyQimendun(const OneKeyArgs&) {
    if (!filterOneKey(1, 9)) heroesOf().requestQimenInjectBreach();
}

// The test for an empty list stands before the gate, so a change with nothing to put on doesn't
// bring up the VIP dialog.
void KaojiaoManager::oneKeyGenghuanZhuangbei(const std::vector<OneKeyArgs>& pieces) {
    // One gate for the whole change, not one dialog per slot.
    if (pieces.empty() || filterOneKey(2, 1)) return;
    for (const OneKeyArgs& piece : pieces) the<model::EquipmentManager>().EquipmentChange(piece.roleId, piece.gmId);
}

void KaojiaoManager::oneKeyEquipQianghua(const OneKeyArgs& args) {
    if (filterOneKey(2, 3)) return;
    // Sends each piece to the manager separately; the gate above is passed once for the whole
    // list.
    for (const std::int64_t piece : args.list) the<model::EquipmentManager>().EquipmentIntensifyToTop(piece);
}

void KaojiaoManager::oneKeyXiangqianJingyao(const OneKeyArgs& args) {
    // The gate is asked before the id is tested, so a player below the VIP level gets the dialog
    // even when gmId is 0.
    if (filterOneKey(3, 3) || !args.gmId) return;
    const auto hero = heroesOf().getRoleByGmid(args.gmId);
    // The request names the book and not the hero, so a hero without a book sends nothing.
    if (const auto book = hero ? hero->getSkyBook() : nullptr)
        the<growth::SkyBookManager>().requestEssentialAllMosaic(book->instanceId);
}

void KaojiaoManager::oneKeyTianshuShengchong(const OneKeyArgs& args) {
    // An instanceId of 0 marks a hero without a book and sends nothing once the gate is passed.
    if (!filterOneKey(3, 5) && args.instanceId) the<growth::SkyBookManager>().requestBibleLevelUp(args.instanceId);
}

void KaojiaoManager::oneKeyEquipZhenfa(const OneKeyArgs& args) {
    // Here gmId is the card and not a hero, and type is the fight type that triggerOneKeyFunc()
    // put in.
    if (!filterOneKey(4, 1)) the<formation_card::StrategyCardManager>().sendDressHandleMsg(args.gmId, args.type);
}

void KaojiaoManager::oneKeyZhenfaTupo(const OneKeyArgs& args) {
    if (filterOneKey(4, 3)) return;
    auto& cards = the<formation_card::StrategyCardManager>();
    const auto card = cards.getStrategyCardByGmid(args.gmId);
    if (!card) return;
    // The star-ups the bag pays for in a row, sent back to back.
    const int times = std::min(5, card->getCanStarUpTimes());
    for (int i = 0; i < times; ++i) cards.sendStarUpMsg(args.gmId);
}

// --- get-way links --------------------------------------------------------------------------------------------------

bool KaojiaoManager::filterGetWay(int type, int kind) {
    // Works like filterOneKey(): true means blocked, and the player has been told why. A pair
    // without a row is let through.
    const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(type, kind);
    if (!row || checkGetWayLevel(*row)) return false;
    toastMessage(row->way_level_txt);
    return true;
}

namespace {
void mallOf(data::EnumMallType type) {
    // The type is captured by value, so the callback doesn't depend on this call's parameter still
    // existing.
    openFeature<mall::MallManager>("mall", [type](auto& m) { m.openMallLayerByType(type, 1); });
}
}  // namespace

// The links from here on share one pattern: type and kind only pick the row of the level gate, and
// the destination is fixed in each method. A new link has to ask filterGetWay() first, or it would
// open for players below the level.
void KaojiaoManager::goHuoquDengji(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<tower::ClimbManager>().showCarbonListLayer();
}
void KaojiaoManager::goHuoquXiahun(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::CardRoleMall);
}
void KaojiaoManager::goHuoquJingmaiChongxue(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<tower::ClimbManager>().showMountainLayer();
}
void KaojiaoManager::goHuoquJingmaiTupo(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<cave::NorthClimbManager>().showNorthMountainLayer(true);
}
void KaojiaoManager::goHuoquEquipQuality(int type, int kind, const FuncData&, int) {
    // Names the difficulty explicitly, whereas goHuoquWuxue() opens the same home layer with its
    // default.
    if (!filterGetWay(type, kind)) the<campaign::MissionManager>().showHomeLayer(campaign::MissionManager::DIFFICULTY1);
}
void KaojiaoManager::goHuoquQihe(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::QunHaoMall);
}
void KaojiaoManager::goHuoquQianghua(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<encounters::QiyuManager>().OpenHomeLayer(3);
}
void KaojiaoManager::goHuoquJinglian(int type, int kind, const FuncData&, int) {
    // Asks the manager for the mining information instead of opening a layer directly.
    if (!filterGetWay(type, kind)) openFeature<mines::MiningManager>("mines", [](auto& m) { m.requestMiningInfo(); });
}
void KaojiaoManager::goHuoquChongzhu(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::HonorMall);
}
void KaojiaoManager::goHuoquEquipXiangqian(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<encounters::GambleManager>().openGambleMainLayer();
}
void KaojiaoManager::goHuoquEquipShengjie(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::NormalMall);
}
void KaojiaoManager::goHuoquTianshu(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::AdventureMall);
}
void KaojiaoManager::goHuoquJingyao(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<travel::AdventureManager>().openMissLayer();
}
void KaojiaoManager::goHuoquTianshuTupo(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::FactionMall);
}
void KaojiaoManager::goHuoquTianshuYanxiu(int type, int kind, const FuncData&, int) {
    // Leads to the same mall as goHuoquEquipShengjie(), but behind the level gate of its own type
    // and kind.
    if (!filterGetWay(type, kind)) mallOf(data::EnumMallType::NormalMall);
}
void KaojiaoManager::goHuoquRoleDengji(int type, int kind, const FuncData& funcData, int fightType) {
    if (filterGetWay(type, kind)) return;
    // The only link here that uses funcData and fightType: it opens the detail screen of the named
    // hero. Without an id nothing opens, even though the gate was passed.
    if (const auto hero = first(funcData)) heroesOf().openRoleInfoByFightType(*hero, fightType);
}
void KaojiaoManager::goHuoquWuxue(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<campaign::MissionManager>().showHomeLayer();
}
void KaojiaoManager::goHuoquQianxiu(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind)) the<events::OperationActivitiesManager>().openHomeLayer(0);
}
void KaojiaoManager::goHuoquZhenfa(int type, int kind, const FuncData&, int) {
    if (!filterGetWay(type, kind))
        openFeature<trials::ChuangzhenManager>("trials", [](auto& m) { m.openMainLayer(true); });
}
void KaojiaoManager::goHuoquEudemon(int type, int kind, const FuncData&, int) {
    // Opens the mall without choosing a type, which is why it doesn't go through mallOf().
    if (!filterGetWay(type, kind)) openFeature<mall::MallManager>("mall", [](auto& m) { m.openMallLayer(); });
}

}  // namespace nf::examination

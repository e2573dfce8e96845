/*
 * Fills one tip layout from whichever table matches the kind of reward. ShowItemTipLayer and
 * ShowFighterTipLayer put the layer on the screen stack, load it and then show it. loadData hides
 * the optional widgets and branches to goods, heroes or everything else, while fighters take their
 * own path through the NPC table. The extra line is a single label that several steps may write,
 * so the last writer wins and the order of the steps in loadGoods matters.
 */
#include "game/common/ItemTipLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/EquipTables.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/gold_egg/GoldEggCheckRewardLayer.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/travel/AdventureManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
const ScreenRegistration<ItemTipLayer> itemTipLayerRegistration{std::string(ItemTipLayer::kPath)};

constexpr int kTravelCurio = 99;    // goods of the travel curio bag
constexpr int kDropGroupKind = 56;  // items whose `usable` names a drop group
constexpr const char* kCurioBadge = "ui_new/youli/yiwen/img_tsshang.png";

// With no player source in the Game the count reads as 0, so the tip still opens.
int bagCount(int id) {
    const auto* player = Game::current().find<data::TopBarSource>();
    return player ? player->bagCount(id) : 0;
}
}  // namespace

ItemTipLayer::ItemTipLayer() : BaseLayer(std::string(kLayout)) { setClassName("ItemTipLayer"); }

void ItemTipLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // These three are optional parts: they start hidden and only the load steps that need them
    // turn them on.
    for (const char* name : {"attrLabel", "btn_info", "itemImg_bag"}) find(name)->setVisible(false);
}

void ItemTipLayer::registerEvents() {
    // A tap anywhere closes it, on the tip or beside it.
    for (auto* target : {ui(), find("panel_frame")})
        onClick(*target, [] { the<AlertManager>().close(LayerTween::Tween1); });
}

void ItemTipLayer::loadData(std::optional<int> id, int kind, std::optional<long long> amount) {
    itemID = id, itemType = kind, itemNum = amount;
    // A tip can be loaded again, so whatever the previous reward switched on must be hidden before
    // the new one decides.
    for (const char* name : {"attrLabel", "btn_info", "itemImg_bag"}) find(name)->setVisible(false);
    // Travel curios have a drop kind of their own but live in the item table, so they share the
    // goods path. Goods and heroes without an id fill nothing.
    if (kind == static_cast<int>(data::EnumDropType::GOODS) || kind == kTravelCurio) {
        if (id) loadGoods(*id);
    } else if (kind == static_cast<int>(data::EnumDropType::ROLE)) {
        if (id) loadHero(*id);
    } else {
        loadOther();
    }
    // Runs for every kind, after the icon has been set, and also when no row was found.
    kit::addPieceImg(*find("itemIcon"), kit::MarkedGoods{kind, id});
}

// Call this after loadData, which hides the line again and may write its own text.
void ItemTipLayer::setTipText(const std::string& text) { showExtra(text); }

void ItemTipLayer::showExtra(const std::string& text) {
    auto* line = find<QKLabel>("attrLabel");
    line->setText(text);
    line->setVisible(true);
}

void ItemTipLayer::loadGoods(int id) {
    const data::ItemRow* row = data::ItemData().objectByID(id);
    if (!row) return;  // the tip keeps what its layout shows
    // A curio gets its frame at the end of this method, chosen by its kind, so the general goods
    // frame is skipped.
    if (row->type != kTravelCurio) find<QKImage>("itemImg")->setTexture(data::GetBackgroundForGoods(*row));
    find<QKImage>("itemIcon")->setTexture(row->GetPath());
    find<QKImage>("qualityImg")->setTexture(data::GetFontByQuality(row->quality));
    find("qualityImg")->setVisible(true);
    find<QKLabel>("nameLabel")->setText(row->name);
    find<QKLabel>("descLabel")->setText(row->details);

    // The extra line: what equipment gives, else how many the player owns.
    const std::string& have = data::text("ItemTipLayer_have_txt");
    if (const auto* equipment = data::EquipmentTemplateData().objectByID(id)) {
        // The first attribute as a new piece has it: its base times the template's growth factor.
        const data::AttrMap low = equipment->getNewPieceAttribute().first;
        // Types are tried in ascending order and the loop stops at the first one present: with
        // types 2 and 5 in the map, only type 2 is shown. An empty map leaves the line hidden.
        for (int type = 1; type < data::EquipmentTemplateRow::kAttributeTypes; ++type) {
            const auto it = low.find(type);
            if (it == low.end()) continue;
            // The cast drops any fraction, so 37.8 reads as +37.
            showExtra(data::AttributeTypeStr(type) + "+" + std::to_string(static_cast<long long>(it->second)));
            break;
        }
    } else if (row->itemType() == data::EnumGameItemType::XinFa) {
        showExtra(have + std::to_string(askFeature<growth::XinFaManager>(
                             0, [id](auto& m) { return m.getIdenticalXinFaMaxNumById(id); })));
    } else {
        // The bag's count, else the heart-method pieces'.
        int owned = bagCount(id);
        // The piece count is asked for only when the bag holds none; the two are never added
        // together.
        if (owned == 0)
            owned = askFeature<growth::XinFaManager>(0, [id](auto& m) { return m.getXinFaPieceNumById(id); });
        showExtra(have + std::to_string(owned));
    }

    // What a box or a drop-group item holds.
    const auto item = row->itemType();
    // The meaning of `usable` depends on the item: a gift pack id for a box of kind 1, a drop
    // group id for an item of kind 56, a hero id for a soul of kind 1. The type and kind are
    // checked before each lookup, because the same number could match an unrelated row in another
    // table.
    const auto* pack =
        item == data::EnumGameItemType::Box && row->kind == 1 ? data::GiftPackData().objectByID(row->usable) : nullptr;
    const auto* group = item == data::EnumGameItemType::Item && row->kind == kDropGroupKind
                            ? data::DropGroupData().objectByID(row->usable)
                            : nullptr;
    auto* info = find("btn_info");
    // At most one branch of this chain runs, so the info button gets a single purpose per load. It
    // stays hidden for items that match none, including a box whose select_count is not 1.
    if (item == data::EnumGameItemType::Soul && row->kind == 1) {
        // The hero of the soul, at level 1.
        info->setVisible(true);
        onClick(*info, [hero = row->usable] { the<connection::CommonManager>().openIllustrationRole(hero); });
    } else if (pack && pack->select_count == 1) {
        // A box to choose one thing from shows what it holds.
        info->setVisible(true);
        // The list is built when the button is tapped, not when the tip loads. The handler keeps a
        // raw pointer to the table row, so that row must stay in place while the button can be
        // tapped. Records that getReward cannot resolve are left out of the list.
        onClick(*info, [pack] {
            std::vector<data::RewardDisplay> rewards;
            for (const data::DropRecord& record : pack->getGiftList())
                if (auto shown = data::getReward(record)) rewards.push_back(std::move(*shown));
            gold_egg::GoldEggCheckRewardLayer::open(std::move(rewards), data::text("zadan_tipsReward"));
        });
    } else if (group) {
        info->setVisible(true);
        // The group's row is held by raw pointer too, and must likewise outlive the handler.
        onClick(*info, [group] {
            const auto items = group->GetDropItemList();
            gold_egg::GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay>(items.begin(), items.end()),
                                                    data::text("zadan_tipsTools"));
        });
    } else if (item == data::EnumGameItemType::Eudemon) {
        const int type = row->id;
        // Replaces the bag count written further up, since these are counted by their own manager.
        showExtra(have + std::to_string(askFeature<pets::EudemonManager>(
                             0, [type](auto& m) { return m.getByEudemonTypeNum(type); })));
    }
    // Comes last so that the curio bag's count overrides any line written above.
    if (row->type == kTravelCurio) {
        showExtra(have + std::to_string(askFeature<travel::AdventureManager>(
                             0, [id](auto& m) { return m.getYiWenLuBagNumById(id); })));
        auto* badge = find<QKImage>("itemImg_bag");
        badge->setTexture(kCurioBadge);
        badge->setVisible(true);
        // Kind 1 has a background of its own; every other kind shares the second one.
        find<QKImage>("itemImg")->setTexture(row->kind == 1 ? "ui_new/youli/yiwen/img_tsdi.png"
                                                            : "ui_new/youli/yiwen/img_ptdi.png");
    }
}

void ItemTipLayer::loadHero(int id) {
    if (const data::RoleRow* row = data::RoleData().objectByID(id))
        showPerson(row->quality, row->getIconPath(), row->name, row->description);
}

// Shared by loadHero and loadFighter, so both kinds of person look alike; it leaves the extra line
// and the info button alone.
void ItemTipLayer::showPerson(int quality, const std::string& icon, const std::string& name, const std::string& desc) {
    find<QKImage>("itemImg")->setTexture(data::GetColorIconByQuality(quality));
    find<QKImage>("itemIcon")->setTexture(icon);
    find<QKImage>("qualityImg")->setTexture(data::GetFontByQuality(quality));
    find("qualityImg")->setVisible(true);
    find<QKLabel>("nameLabel")->setText(name);
    find<QKLabel>("descLabel")->setText(desc);
}

void ItemTipLayer::loadFighter(int npcId) {
    itemID = npcId, itemType = static_cast<int>(data::EnumDropType::ROLE), itemNum.reset();
    // This path does not go through loadData, so it has to hide the optional widgets itself. With
    // no row for the id, the layout's look stays.
    for (const char* name : {"attrLabel", "btn_info", "itemImg_bag"}) find(name)->setVisible(false);
    if (const data::NPCRow* row = data::NPCData().objectByID(npcId))
        showPerson(row->quality, row->getIconPath(), row->name, "");
}

void ItemTipLayer::loadOther() {
    // No amount is passed here; itemNum is formatted separately below. A result without a name
    // counts as unknown and leaves the layout's look.
    const auto shown = data::getReward({itemType, itemID, std::nullopt});
    if (!shown || !shown->name) return;
    find<QKImage>("itemImg")->setTexture(data::GetColorIconByQuality(shown->quality.value_or(1)));
    find<QKImage>("itemIcon")->setTexture(shown->path.value_or(data::GetDefaultIcon()));
    find("qualityImg")->setVisible(false);
    find<QKLabel>("nameLabel")->setText(*shown->name);
    find<QKLabel>("descLabel")->setText(shown->desc.value_or(""));
    // Tests whether an amount was given, not its size: 0 still gets a line, an absent amount does
    // not. A text that cannot be formatted leaves the line hidden.
    if (itemNum)
        if (auto line = data::stringUtils::format(data::text("common_count"), *itemNum)) showExtra(*line);
}

void ShowItemTipLayer(std::optional<int> id, int kind, std::optional<long long> amount, std::optional<int>) {
    auto& alerts = the<AlertManager>();
    auto& tip =
        alerts.addLayerByFile<ItemTipLayer>(ItemTipLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // Loading looks up widgets by name, so it must follow the call that adds the layer; it
    // precedes show so that the tip appears already filled.
    tip.loadData(id, kind, amount);
    alerts.show();
}

void ShowFighterTipLayer(int npcId) {
    auto& alerts = the<AlertManager>();
    auto& tip =
        alerts.addLayerByFile<ItemTipLayer>(ItemTipLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    tip.loadFighter(npcId);
    alerts.show();
}

}  // namespace nf

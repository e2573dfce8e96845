// The starter content holds together: every id that one table names exists in another, and every skill reads as a
// finished description at low and high levels.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "game/data/AssistTables.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/EquipTables.h"
#include "game/data/FightModeTables.h"
#include "game/data/FightShowTables.h"
#include "game/data/GameEnums.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/HeroRowTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/RuleTables.h"
#include "game/data/ShopTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/data/TowerTables.h"
#include "support/Content.h"

namespace nf::data {
namespace {

/// A placeholder left in a description: a name between two "#" or two "&".
bool hasPlaceholder(const std::string& text) {
    // Each marker is tried as the opening of a name, and "#" is closed only by "#", "&" only by
    // "&". In "造成#damage#伤害" the first "#" is found, j walks over the letters to the second one,
    // and the result is true.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '#' && text[i] != '&') continue;
        // The name may hold only letters and underscores, so "#3#" is not taken for a placeholder.
        // The cast to unsigned char is needed because the bytes of Chinese text can be negative as
        // char, which isalpha does not accept.
        std::size_t j = i + 1;
        while (j < text.size() && (std::isalpha(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
        // The name must not be empty, so "##" passes as plain text, and j is checked against the
        // size before text[j] is read. After a mismatch the scan goes on from the next character,
        // so in "&a#b#" the "&" fails at the "#" and that "#" then opens a name that is found.
        if (j > i + 1 && j < text.size() && text[j] == text[i]) return true;
    }
    return false;
}

TEST(StarterWorld, EverySkillDescriptionIsFilledAtLevelsOneAndTwenty) {
    test::DataGame game;
    // Without a lower bound on the size, an empty table would let the loop below pass without
    // checking a thing.
    ASSERT_GT(SkillBaseData().size(), 40u);
    for (const SkillRow& skill : SkillBaseData()) {
        // Both levels need a record of their own. The assertion stops the test at a missing one
        // because the record is dereferenced right after.
        for (int level : {1, 20}) {
            const SkillLevelRecord* record = skill.GetLevelItem(level);
            ASSERT_NE(record, nullptr) << skill.id;
            // The text is built from the values of one level, so a marker pair still in it is a
            // name that the filling did not replace at that level.
            const std::string text = skill.getTichTextDes(*record, skill.description);
            EXPECT_FALSE(hasPlaceholder(text)) << skill.id << " at " << level << ": " << text;
        }
    }
}

TEST(StarterWorld, HeroesSpanQualitiesAndProfessionsWithTheirSkillsSoulsAndStars) {
    test::DataGame game;
    // The three sets are filled while the heroes are walked. Blurbs are judged on the way,
    // qualities and professions only after the loop, when all have been seen.
    std::set<int> qualities, professions;
    std::set<std::string> blurbs;
    for (const RoleRow& hero : RoleData()) {
        // A summoned fighter's template is no hero of the collection: it has no soul, stars or bonds.
        if (hero.summoned != 0) continue;
        // The recruit result and the hero's page tell who he is: a line of his own.
        EXPECT_TRUE(blurbs.insert(hero.description).second) << hero.id << " shares the line " << hero.description;
        qualities.insert(hero.quality);
        // The outline column is text that holds a number, so it is converted before it is compared
        // with 1 to 4 below. Text that does not start with a number makes std::stoi throw, which
        // fails the test.
        professions.insert(std::stoi(hero.outline));
        EXPECT_NE(SkillBaseData().objectByID(hero.normal_attack), nullptr) << hero.id;
        const bool leading = ProtagonistData().IsMainPlayer(hero.id);
        // A leading hero must list exactly three spells through a getter of its own. Another hero
        // lists one more than it has passives: with two passives the list must hold three entries.
        EXPECT_EQ(leading ? hero.getLeadingSpellInfoList().length() : hero.getSpellInfoList().length(),
                  leading ? 3 : int(1 + hero.passiveSkills.size()))
            << hero.id;
        // The soul card id must lead to an item, and that item must also be of the soul type: an
        // id that names some other item is caught by the second check.
        const ItemRow* soul = ItemData().objectByID(hero.soul_card_id);
        ASSERT_NE(soul, nullptr) << hero.id;
        EXPECT_EQ(soul->itemType(), EnumGameItemType::Soul);
        EXPECT_EQ(RoleTalentData().GetRoleStarInfoByRoleId(hero.id).length() >= 5, true) << hero.id;
    }
    // This counts every row, summoned fighters included, while the sets compared below come from
    // the other heroes alone.
    EXPECT_GE(RoleData().size(), 40u);
    // The sets must be equal, so both a quality nobody has and a new quality 7 fail here. Adding a
    // quality or a profession to the content means changing these sets too.
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(professions, (std::set<int>{1, 2, 3, 4}));
    for (int id : {77, 78, 79, 80}) EXPECT_TRUE(ProtagonistData().IsMainPlayer(id));
    EXPECT_NE(NPCData().objectByID(45), nullptr);  // the dummy of skill demonstrations
}

TEST(StarterWorld, EveryPassiveIsNamedForWhatItRaises) {
    // A passive is named for an attribute it raises, and a hero holds no two of one name.
    const std::map<std::string, int> kindOfName = {{"坚韧", 1}, {"刚猛", 2}, {"沉稳", 3}, {"浩然", 4},
                                                   {"凝神", 4}, {"内敛", 4}, {"灵动", 5}, {"迅捷", 5}};
    test::DataGame game;
    // Many passives are skipped below, so the ones really compared are counted. Otherwise a
    // renaming in the content could leave this test with nothing to check and still passing.
    int checked = 0;
    for (const RoleRow& hero : RoleData()) {
        // The set starts empty for each hero: two heroes may have passives of the same name, one
        // hero may not.
        std::set<std::string> names;
        for (int id : hero.passiveSkills) {
            const SkillRow* skill = SkillBaseData().objectByID(id);
            ASSERT_NE(skill, nullptr) << hero.id;
            const auto kind = kindOfName.find(skill->name);
            // A passive is left out when its name is not in the map or when it adds no attributes.
            // It is then not entered in names either, so the check for doubles covers only the
            // names of the map.
            if (kind == kindOfName.end() || skill->attr_add.empty()) continue;  // a named art of its own
            std::set<int> raised;  // "3_100|20_1000_5": 防御, then 防御加成
            for (const auto& [attribute, value] : GetAttrByString(skill->attr_add)) raised.insert(attribute);
            // The named attribute must be among the raised ones, and others may stand beside it.
            // For "3_100|20_1000_5" the name 沉稳 (3) passes because 3 is in the set, while 坚韧 (1)
            // would fail.
            EXPECT_TRUE(raised.contains(kind->second)) << id << " " << skill->name << ": " << skill->attr_add;
            EXPECT_TRUE(names.insert(skill->name).second) << hero.id << " has two passives named " << skill->name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(StarterWorld, EveryHeroHasABondWhosePartnersExist) {
    test::DataGame game;
    // Only these two kinds of target have an id looked up below. A target of another kind passes
    // unchecked, so a new kind that names rows of a table needs a branch here.
    constexpr int kHeroInLineUp = 1, kWornEquipment = 2;
    for (const RoleRow& hero : RoleData()) {
        if (hero.summoned != 0) continue;
        EXPECT_FALSE(RoleFateData().getRoleFateById(hero.id).empty()) << hero.id;
    }
    // The loop above goes from hero to bonds, this one from bond to hero and partners. Both are
    // needed, as a bond of a hero that does not exist is never met from the hero's side.
    for (const RoleFateRow& bond : RoleFateData()) {
        EXPECT_NE(RoleData().objectByID(bond.role_id), nullptr) << "bond " << bond.id;
        for (const FateTarget& target : bond.gettarget()) {
            if (target.fateType == kHeroInLineUp) {
                EXPECT_NE(RoleData().objectByID(target.fateId), nullptr) << bond.id;
            } else if (target.fateType == kWornEquipment) {
                EXPECT_NE(ItemData().objectByID(target.fateId), nullptr) << bond.id;
            }
        }
    }
}

TEST(StarterWorld, EquipmentCoversEverySlotAndQuality) {
    test::DataGame game;
    for (int slot = 1; slot <= 5; ++slot) {
        // The set belongs to one slot, so every slot must offer all six qualities by itself. A
        // slot without equipment leaves it empty and fails at the comparison instead of passing
        // unseen.
        std::set<int> qualities;
        for (const ItemRow* item : ItemData().GetEquipmentByEquipType(slot)) {
            qualities.insert(item->quality);
            // The item and its equipment template share one id. The template must exist before its
            // fragment, which has to be an item as well, can be looked up.
            const EquipmentTemplateRow* tmpl = EquipmentTemplateData().objectByID(item->id);
            ASSERT_NE(tmpl, nullptr) << item->id;
            EXPECT_NE(ItemData().objectByID(tmpl->fragment_id), nullptr) << item->id;
            EXPECT_EQ(tmpl->getExtraIntervalTable().length(), 5) << item->id;
        }
        EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4, 5, 6})) << "slot " << slot;
        EXPECT_NE(GemPosData().getConfigByTypeAndPos(slot, 3), nullptr);
    }
}

TEST(StarterWorld, EveryHeartMethodHasItsWordsAndPiecesThatExist) {
    test::DataGame game;
    int methods = 0;
    for (const ItemRow& item : ItemData()) {
        // The type column is a plain int and the enum is scoped, so the enum value has to be cast
        // for the comparison.
        if (item.type != static_cast<int>(EnumGameItemType::XinFa)) continue;
        ++methods;
        const KongfuComRow* row = KongfuComData().objectByKongfuId(item.id);
        ASSERT_NE(row, nullptr) << item.id;
        // Both texts are required: the check fails as soon as one of the two is empty.
        EXPECT_FALSE(row->desc1.empty() || row->desc2.empty()) << item.id;
        const auto pieces = KongfuComData().getXinFaPieceByid(item.id);
        // The result is tested for being there before it is asked whether it is empty. Both cases
        // stop the test, since the loop dereferences it.
        ASSERT_TRUE(pieces && !pieces->empty()) << item.id;
        for (const std::string& piece : *pieces) {
            // The pieces come as text, so each is turned into a number before the lookup. The item
            // found must also be of the piece type, not merely exist.
            const ItemRow* made = ItemData().objectByID(std::stoi(piece));
            ASSERT_NE(made, nullptr) << item.id << " piece " << piece;
            EXPECT_EQ(made->type, static_cast<int>(EnumGameItemType::XinFaPiece)) << piece;
        }
    }
    EXPECT_GT(methods, 0);
}

TEST(StarterWorld, RewardsDropsAndShopsNameRealTemplates) {
    test::DataGame game;
    // Drops, reward items and gift packs are brought into the same record of type, id and number,
    // so one check serves all three. It expects rather than asserts, so one run reports every bad
    // row, each with its place.
    const auto check = [](const DropRecord& record, const std::string& where) {
        EXPECT_TRUE(getReward(record)) << where;
    };
    for (const DropRow& drop : DropData())
        check({drop.type, drop.itemid, drop.maxamount}, "drop " + std::to_string(drop.id));
    for (const RewardItemRow& item : RewardItemData())
        check({item.type, item.item_id, item.number}, "reward item " + std::to_string(item.id));
    for (const GiftPackRow& pack : GiftPackData()) {
        // A gift pack is keyed by the id of an item, so the pack itself must exist as an item
        // besides what it contains.
        EXPECT_NE(ItemData().objectByID(pack.id), nullptr) << "gift pack " << pack.id;
        for (const DropRecord& record : pack.getGiftList()) check(record, "gift pack " + std::to_string(pack.id));
    }
    for (const ShopRow& row : ShopData())
        EXPECT_TRUE(row.goodsTemplate() || row.roleTemplate()) << "shop row " << row.id;
    // The list of drops must be as long as the list of ids it is made from: a group naming three
    // drops has to give three.
    for (const DropGroupRow& group : DropGroupData())
        EXPECT_EQ(group.GetDropItemList().length(), int(group.dropIds.size())) << "group " << group.id;
}

TEST(StarterWorld, RulePopupsAndFighterLooks) {
    test::DataGame game;
    // The number is exact, so adding or removing a rule popup in the content means changing it
    // here.
    EXPECT_EQ(GameRuleData().size(), 44u);
    for (const GameRuleRow& rule : GameRuleData()) {
        EXPECT_GE(rule.lineIds.size(), 2u) << rule.id;
        for (int line : rule.lineIds) EXPECT_NE(RuleInfoData().objectByID(line), nullptr) << rule.id;
    }
    EXPECT_NE(GameRuleData().objectByID("guildboss"), nullptr);
    // The image of a fighter is the key of its row in spid. Heroes and other fighters share that
    // table, so both are checked against it.
    for (const RoleRow& hero : RoleData()) EXPECT_NE(spid().objectByID(hero.image), nullptr) << hero.image;
    for (const NPCRow& npc : NPCData()) EXPECT_NE(spid().objectByID(npc.image), nullptr) << npc.image;
}

TEST(StarterWorld, BuffEffectsAndThePrologueFight) {
    test::DataGame game;
    for (const BuffRow& buff : SkillBufferData())
        EXPECT_NE(BuffFightDisplayData().objectByID(buff.effect_id), nullptr) << "buff " << buff.id;
    const BuffFightDisplayRow& burn = *BuffFightDisplayData().objectByID(2);
    // The size is asserted first because the next line reads the second effect by index.
    ASSERT_EQ(burn.effects.size(), 2u);
    EXPECT_TRUE(burn.effects[1].under);
    const MissionPrologueRow& prologue = *MissionPrologueData().objectByID(9001);
    // A place in roles may be empty: place 1 holds the main player's fighter, and place 0 must
    // hold no value.
    EXPECT_EQ(prologue.roles[1], prologue.mainPlay);
    EXPECT_EQ(prologue.roles[0], std::nullopt);
    EXPECT_EQ(prologue.script.size(), 3u);
    EXPECT_EQ(prologue.script[1].actions, 3);
}

TEST(StarterWorld, EveryTowerAndNorthCaveFloorSuppressesBelowItsPower) {
    // A floor without its steps fights a weaker side unsuppressed and warns of the missing row at every blow.
    test::DataGame game;
    // Three strengths are tried on every floor, from a far weaker side to one just below the
    // floor's power, so a floor whose steps cover only part of the range is found.
    for (const double ratio : {0.2, 0.5, 0.95}) {
        for (const ClimbConfigureRow& floor : ClimbConfigure())
            EXPECT_NE(ClimbRuleConfigure().getRuleData(floor.id, ratio), nullptr) << "tower floor " << floor.id;
        for (const NorthCaveRow& floor : NorthCaveData())
            EXPECT_NE(ClimbRuleConfigure().getNorthRuleData(floor.id, ratio), nullptr) << "north cave " << floor.id;
    }
}

TEST(StarterWorld, CurvesReachTheirCaps) {
    test::DataGame game;
    // The cap is read from the constants and used as the loop's end, so the attribute table must
    // have a row for each level from 1 to the cap without a gap.
    const int cap = static_cast<int>(ConstantData().getValue("RoleSkill.Max.Level"));
    EXPECT_EQ(cap, 170);
    for (int level = 1; level <= cap; ++level) ASSERT_NE(db().table<SkillAttributeTable>().objectByID(level), nullptr);
    EXPECT_GT(LevelData().getMaxRoleExp(100), LevelData().getMaxRoleExp(10));
    // Level 2 is reached with just what level 1 asks for, which ties the running total to the
    // single steps.
    EXPECT_EQ(LevelData().getTotalPlayerExp(2), LevelData().getMaxPlayerExp(1));
    // The growth checks step to the next level up to the caps: acupoints to the highest cap, agreements to 12.
    int acupointCap = 0;
    // The highest cap of all rows decides how far the costs must reach. It starts at 0, so an
    // empty table leaves it there and fails the next assertion instead of skipping the loop.
    for (const MeridianRow& row : MeridianConfigure()) acupointCap = std::max(acupointCap, row.max_level);
    ASSERT_GT(acupointCap, 0);
    for (int level = 1; level <= acupointCap; ++level) ASSERT_NE(MeridianConsume().objectByID(level), nullptr) << level;
    constexpr int kAgreementCap = 12;
    for (int level = 1; level <= kAgreementCap; ++level)
        ASSERT_NE(AgreeRuleData().GetDataInfo(level), nullptr) << level;
}

}  // namespace
}  // namespace nf::data

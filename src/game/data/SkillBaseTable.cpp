/*
 * Turns a skill template into the rich text shown for one level. getTichTextDes takes a level
 * record, such as GetLevelItem returns from the shared skill-level cache, and swaps its figures
 * and the row's own fixed ones into the template's placeholders. Buff placeholders are passed on
 * to SkillDescription.cpp, which takes the level from the same record. The text is treated as
 * lying inside one open base font span throughout, and the wrapping tags are added last.
 */
#include "game/data/SkillBaseTable.h"

#include <cmath>

#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/SkillDescription.h"
#include "game/data/SkillLevelData.h"
#include "game/data/Texts.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<SkillBaseTable> skillBaseStartTables;

std::string percent(double value) { return shortNumber(value) + "%"; }

/// "气血增加120,暴击率减少12%": the attributes of a skill level, in ascending id.
std::string attributeList(const AttrMap& attributes, bool fractions) {
    std::string list;
    // Walking the ids upward instead of the map fixes the order whatever AttrMap's own is. Ids
    // that are absent or at 0 are left out before the comma is added, so no stray separator
    // appears.
    for (int id = 1; id <= toInt(EnumAttributeType::Max); ++id) {
        const auto it = attributes.find(id);
        if (it == attributes.end() || it->second == 0) continue;
        const double v = it->second;
        std::string shown;
        if (isPercentAttr(id)) {
            // Percentage attributes are stored in hundredths of a percent: 1250 shows as 12.5%
            // with fractions and 12% without. The sign is dropped here because the word for rise
            // or fall carries it.
            const double p = fractions ? v / 100 : std::floor(v / 100);
            shown = shortNumber(std::abs(p)) + "%";
        } else {
            shown = shortNumber(std::abs(v));
        }
        if (!list.empty()) list += ",";
        list += textAt("AttributeTypeStr", id) + (v > 0 ? "增加" : "减少") + shown;
    }
    return list;
}

}  // namespace

const SkillLevelRecord* SkillRow::GetLevelItem(int level) const {
    // The cache owns the record, so callers must not delete it. An unknown skill id gives nullptr
    // too.
    return db().skillLevels().getInfoBySkillAndLevel(id, level);
}

std::vector<std::string> SkillRow::getChangeStr() const { return splitAll(level_up_change, ","); }

std::string SkillRow::getTichTextDes(const SkillLevelRecord& L, std::string_view tmpl, bool fractions,
                                     double outsideShare, double insideShare) const {
    std::string text(tmpl);
    fillPlaceholder(text, "type", hidden_skill == 1 ? "被动技能" : textListAt("SkillTypeStr", type));
    fillPlaceholder(text, "target_type", textAt("SkillTargetTypeStr", target_type));
    // When the field is 0 the placeholder stays in the text as written; the same goes for the
    // other guarded fields below.
    if (target_sex != 0) fillPlaceholder(text, "target_sex", textAt("SkillSexStr", target_sex));
    if (effect != 0) {
        const std::string& label = textAt("SkillEffectStr", effect);
        if (!label.empty()) fillPlaceholder(text, "effect", label);
    }
    if (trigger_rate != 0) fillPlaceholder(text, "trigger_rate", percent(trigger_rate / 100.0));
    fillPlaceholder(text, "target_num", shortNumber(L.target_num));
    if (L.effect_rate != 0) fillPlaceholder(text, "effect_rate", percent(L.effect_rate / 100));
    if (buff_hurt != 0) fillPlaceholder(text, "buff_hurt", textAt("SkillBuffHurtStr", buff_hurt));
    fillPlaceholder(text, "extra_hurt", shortNumber(L.extra_hurt));
    // Shares are fractions of 1, so 0.8 reads as 80%.
    fillPlaceholder(text, "outside", percent((outsideShare != 0 ? outsideShare : outside) * 100));
    fillPlaceholder(text, "inside", percent((insideShare != 0 ? insideShare : inside) * 100));
    fillPlaceholder(text, "ice", shortNumber(ice));
    fillPlaceholder(text, "fire", shortNumber(fire));
    fillPlaceholder(text, "poison", shortNumber(poison));
    fillPlaceholder(text, "blood_max", percent(blood_max * 100));
    // The trailing underscore makes a separate placeholder: an effect_value of 1500 fills this one
    // with 15% and the next with 1500.
    fillPlaceholder(text, "effect_value_", percent(L.effect_value / 100));
    fillPlaceholder(text, "effect_value", shortNumber(L.effect_value));
    fillPlaceholder(text, "trigger_hp", shortNumber(L.trigger_hp));
    fillPlaceholder(text, "triggerSkill_rate", percent(L.triggerSkill_rate / 100));
    if (L.buff_rate != 0) fillPlaceholder(text, "buff_rate", percent(L.buff_rate / 100));
    if (buff_id != 0) text = getbuffDes(L, std::move(text));
    if (extra_buffid != 0) {
        text = getExtrabuffDes(L, std::move(text));
        fillPlaceholder(text, "extra_targe_type", textAt("SkillTargetTypeStr", extra_targe_type));
        fillPlaceholder(text, "extra_buff_targetnum", shortNumber(L.extra_buff_targetnum));
        if (L.extra_buff_rate != 0) fillPlaceholder(text, "extra_buff_rate", percent(L.extra_buff_rate / 100));
    }
    fillPlaceholder(text, "attr_add", attributeList(L.attr_add, fractions));
    // kBreak closes the open font span, so the base span has to be opened again behind it. The
    // search goes on after the inserted markup.
    std::string lineBreak = std::string(markup::kBreak) + std::string(markup::kBaseOpen);
    for (std::size_t at = text.find("#br#"); at != std::string::npos; at = text.find("#br#", at + lineBreak.size()))
        text.replace(at, 4, lineBreak);
    fillPlaceholder(text, "immune", effectListText(L.immune, EffectList::Immune, fractions));
    fillPlaceholder(text, "effect_extra", effectListText(L.effect_extra, EffectList::EffectExtra, fractions));
    fillPlaceholder(text, "be_effect_extra", effectListText(L.be_effect_extra, EffectList::BeEffectExtra, fractions));
    return std::string(markup::kParagraphOpen) + std::string(markup::kBaseOpen) + text + std::string(markup::kClose) +
           std::string(markup::kParagraphClose);
}

const SkillBaseTable& SkillBaseData() { return db().table<SkillBaseTable>(); }

}  // namespace nf::data

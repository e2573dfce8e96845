/*
 * Fills the buff part of skill descriptions and supplies the placeholder and effect-list helpers
 * that SkillBaseTable.cpp also uses. The three buff entry points look up a buff's record at the
 * skill's level and hand it to fillBuff with a role, which picks the placeholder names and some of
 * the wording. A value that names another buff leads from valueList back through getbuffInBuffDes
 * into fillBuff with the Inner role, where the nesting stops. The entry points take the text by
 * value and return it, so callers must keep the result.
 */
#include "game/data/SkillDescription.h"

#include <cmath>
#include <optional>

#include "game/data/BaseDataManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/Texts.h"

namespace nf::data {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one matches everywhere
// and the loop would not end.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The marks on both sides make the match exact: "#value#" is not found inside "#extra_value#".
std::string delimited(char mark, std::string_view name) { return mark + std::string(name) + mark; }

const std::string& attributeLabel(int id) { return textAt("AttributeTypeStr", id); }
const std::string& effectLabel(int id) { return textAt("SkillBuffHurtStr", id); }

/// The amount of an effect or percentage attribute in hundredths of a percent, as shown.
std::string percentShown(double amount, bool fractions) {
    const double percent = fractions ? amount / 100 : std::floor(amount / 100);
    return shortNumber(std::abs(percent));
}

enum class BuffRole { Main, Extra, Inner };

/// The placeholder names of one buff's description, in the order they are filled.
struct BuffNames {
    // The tables in namesOf fill these fields by position, so the order here and there must match.
    std::string_view id, lastNum, params, lastType, isRepeat, triggerRate, value, attrChange, immune, effectExtra,
        beEffectExtra;
};

const BuffNames& namesOf(BuffRole role) {
    static const BuffNames kMain{
        "buff_id", "last_num",    "params",      "last_type",         "is_repeat",           "buff_trigger_rate",
        "value",   "attr_change", "buff_immune", "buff_effect_extra", "buff_be_effect_extra"};
    static const BuffNames kExtra{"extra_buff_id",
                                  "extra_last_num",
                                  "extra_params",
                                  "extra_last_type",
                                  "extra_is_repeat",
                                  "extra_buff_trigger_rate",
                                  "extra_value",
                                  "extra_attr_change",
                                  "extra_buff_immune",
                                  "extra_buff_effect_extra",
                                  "extra_buff_be_effect_extra"};
    static const BuffNames kInner{
        "inbuff_buff_id", "inbuff_last_num",    "inbuff_params", "inbuff_last_type",    "inbuff_is_repeat",      "",
        "inbuff_value",   "inbuff_attr_change", "inbuff_immune", "inbuff_effect_extra", "inbuff_be_effect_extra"};
    return role == BuffRole::Main ? kMain : role == BuffRole::Extra ? kExtra : kInner;
}

// No value means the placeholder is left in the text; types 8 and 9 have wording for the main buff
// alone.
std::optional<std::string_view> durationText(BuffRole role, int lastType) {
    switch (lastType) {
        case 1:
            return "回合";
        case 2:
            return role == BuffRole::Inner ? "次（有侠客出手时扣血）" : "次（有侠客出手时生效）";
        case 3:
            return "次";
        case 4:
            return "次（自身出手时生效）";
        case 5:
            return "次（友方侠客出手时生效）";
        case 8:
            if (role == BuffRole::Main) return "次（友方侠客出手时生效）";
            return std::nullopt;
        case 9:
            if (role == BuffRole::Main) return "次（敌方侠客出手时生效）";
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

constexpr double kInnerBuffFloor = 10000;  // a single value of this or more names an inner buff
constexpr int kPercentValueBuffType = 61;  // shows a single value as hundredths of a percent

/// The value list of a buff. Inner buffs that it names are filled into `text` while the list is built.
std::string valueList(BuffRole role, const BuffLevelRecord& buff, int skillLevel, std::string& text) {
    std::string list;
    for (const std::string& piece : splitAll(buff.value, "|")) {
        if (piece.empty()) continue;
        if (!list.empty()) list += "，";
        const auto parts = splitAll(piece, "_");
        if (parts.size() >= 2) {
            // Two parts are an attribute id and an amount. For the main buff "1_30" reads as a
            // recovery of 30%, with the percent sign whatever the attribute, while a loss carries
            // it just for percentage attributes.
            const int id = static_cast<int>(toNumber(parts[0]).value_or(0));
            const double n = toNumber(parts[1]).value_or(0);
            const std::string percent = isPercentAttr(id) ? "%" : "";
            if (n == 0) continue;
            if (role == BuffRole::Main) {
                list += n > 0 ? "回复" + attributeLabel(id) + shortNumber(std::abs(n)) + "%"
                              : "减少" + attributeLabel(id) + shortNumber(std::abs(n)) + percent;
            } else {
                list += attributeLabel(id) + (n > 0 ? "增加" : "减少") + shortNumber(std::abs(n)) + percent;
            }
            continue;
        }
        const double m = toNumber(piece).value_or(0);
        // This test comes before the one for buff ids, so a value of 12000 on such a buff shows as
        // 120% and is not looked up as a buff.
        if (role == BuffRole::Main && buff.row->type == kPercentValueBuffType) {
            list += shortNumber(m / 100) + "%";
        } else if (role != BuffRole::Inner && m >= kInnerBuffFloor) {
            // The inner buff writes to its own placeholders in the text and adds nothing to the
            // list. The Inner role never gets here, which keeps buffs that name each other from
            // recursing without end.
            text = getbuffInBuffDes(static_cast<int>(m), skillLevel, std::move(text));
        } else {
            list += piece;
        }
    }
    return list;
}

// Turns "id_amount" entries into words; amounts are shown as they stand, without the division by
// 100 that effectListText makes. An entry without an amount is copied unchanged.
std::string attrChangeList(const std::string& changes) {
    std::string list;
    for (const std::string& piece : splitAll(changes, "|")) {
        if (piece.empty()) continue;
        if (!list.empty()) list += "，";
        const auto parts = splitAll(piece, "_");
        if (parts.size() < 2) {
            list += piece;
            continue;
        }
        const int id = static_cast<int>(toNumber(parts[0]).value_or(0));
        const double n = toNumber(parts[1]).value_or(0);
        if (n == 0) continue;
        list +=
            attributeLabel(id) + (n > 0 ? "增加" : "减少") + shortNumber(std::abs(n)) + (isPercentAttr(id) ? "%" : "");
    }
    return list;
}

std::string fillBuff(BuffRole role, const BuffLevelRecord& buff, int skillLevel, std::string text) {
    const BuffNames& names = namesOf(role);
    const BuffRow& row = *buff.row;
    fillPlaceholder(text, names.id, row.name);
    fillPlaceholder(text, names.lastNum, shortNumber(row.last_num));
    fillPlaceholder(text, names.params,
                    std::holds_alternative<std::string>(buff.params) ? std::get<std::string>(buff.params)
                                                                     : shortNumber(std::get<double>(buff.params)));
    if (const auto duration = durationText(role, row.last_type)) fillPlaceholder(text, names.lastType, *duration);
    if (row.is_repeat == 1) fillPlaceholder(text, names.isRepeat, "可叠加");
    // A repeat flag of 0 removes the placeholder altogether, because filling it with nothing would
    // leave an empty coloured span; values other than 0 and 1 leave it in place.
    if (row.is_repeat == 0) erasePlaceholder(text, names.isRepeat);
    // A role without a rate name must be skipped: with an empty name the search would be for "##"
    // or "&&", which two adjacent placeholders also form.
    if (!names.triggerRate.empty() && buff.buff_rate > 0)
        fillPlaceholder(text, names.triggerRate, shortNumber(buff.buff_rate));
    const std::string values = valueList(role, buff, skillLevel, text);
    fillPlaceholder(text, names.value, values);
    fillPlaceholder(text, names.attrChange, attrChangeList(buff.attr_change));
    // Buff effects are shown in whole percent even when the skill's own lists keep their
    // fractions.
    fillPlaceholder(text, names.immune, effectListText(buff.immune, EffectList::Immune, false));
    fillPlaceholder(text, names.effectExtra, effectListText(buff.effect_extra, EffectList::EffectExtra, false));
    fillPlaceholder(text, names.beEffectExtra, effectListText(buff.be_effect_extra, EffectList::BeEffectExtra, false));
    return text;
}

}  // namespace

void fillPlaceholder(std::string& text, std::string_view name, std::string_view value) {
    if (text.find(name) == std::string::npos) return;
    // The text around a placeholder lies in an open base span, so the coloured span closes that
    // one first and opens it again afterwards.
    const std::string red = std::string(markup::kClose) + std::string(markup::kRedOpen) + std::string(value) +
                            std::string(markup::kClose) + std::string(markup::kBaseOpen);
    const std::string green = std::string(markup::kClose) + std::string(markup::kGreenOpen) + std::string(value) +
                              std::string(markup::kClose) + std::string(markup::kBaseOpen);
    replaceAll(text, delimited('#', name), red);
    replaceAll(text, delimited('&', name), green);
}

void erasePlaceholder(std::string& text, std::string_view name) {
    replaceAll(text, delimited('#', name), "");
    replaceAll(text, delimited('&', name), "");
}

std::string withoutMarkup(std::string_view rich) {
    std::string text;
    bool inTag = false;
    for (const char c : rich) {
        // The order of the tests drops both brackets along with the tag. A ">" outside a tag is
        // kept, and the breaks made from kBreak vanish because they consist of tags alone.
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        if (c == '>') inTag = false;
    }
    return text;
}

std::string effectListText(const AttrMap& effects, EffectList kind, bool fractions) {
    std::string list;
    // Zero amounts are skipped before the comma. For BeEffectExtra an amount of 1200 reads "受到",
    // the label and "增加12%".
    for (const auto& [id, amount] : effects) {
        if (amount == 0) continue;
        if (!list.empty()) list += ",";
        if (kind == EffectList::BeEffectExtra) list += "受到";
        list += effectLabel(id) + (amount > 0 ? "增加" : "降低") + percentShown(amount, fractions) + "%";
    }
    return list;
}

std::string getbuffDes(const SkillLevelRecord& skill, std::string text) {
    const BuffLevelRecord* buff = db().skillLevels().getBuffInfo(skill.row->buff_id, skill.level);
    // An unknown buff or a chance of 0 returns the text with its buff placeholders untouched.
    if (!buff || skill.buff_rate <= 0) return text;
    return fillBuff(BuffRole::Main, *buff, skill.level, std::move(text));
}

std::string getExtrabuffDes(const SkillLevelRecord& skill, std::string text) {
    const BuffLevelRecord* buff = db().skillLevels().getBuffInfo(skill.row->extra_buffid, skill.level);
    if (!buff || skill.extra_buff_rate <= 0) return text;
    return fillBuff(BuffRole::Extra, *buff, skill.level, std::move(text));
}

std::string getbuffInBuffDes(int buffId, int level, std::string text) {
    const BuffLevelRecord* buff = db().skillLevels().getBuffInfo(buffId, level);
    if (!buff) return text;
    return fillBuff(BuffRole::Inner, *buff, level, std::move(text));
}

}  // namespace nf::data

#pragma once
// The tables of the login road and the settings screens: the splash pictures, random names (t_s_name), local reminders
// (t_s_events), help topics (t_s_help), the update screens' tips (t_s_help_tips), contact lines (t_s_text), the
// day's activity tips (t_s_activites_tips), and how a skill looks (t_s_skill_display). Each is loaded on first use.
#include <optional>
#include <string>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/ActivitiesTipsDataColumns.h"
#include "tables/EventsDataColumns.h"
#include "tables/HelpDataColumns.h"
#include "tables/HelpTipsDataColumns.h"
#include "tables/NameDataColumns.h"
#include "tables/QuestionDataColumns.h"
#include "tables/SkillDisplayDataColumns.h"
#include "tables/TextDataColumns.h"
#include "tables/defultdisplayColumns.h"

namespace nf {
class Random;
}

namespace nf::data {

/// The splash pictures (default.defultdisplay).
struct DefultDisplayRow : defultdisplayColumns {};
class DefultDisplayTable final : public StaticTable<DefultDisplayRow> {};

struct NameRow : NameDataColumns {};
class NameTable final : public StaticTable<NameRow> {};

struct EventsRow : EventsDataColumns {};
class EventsTable final : public StaticTable<EventsRow> {};

struct HelpRow : HelpDataColumns {};
class HelpTable final : public StaticTable<HelpRow> {};

struct TextRow : TextDataColumns {};
class TextTable final : public StaticTable<TextRow> {};

struct ActivitiesTipsRow : ActivitiesTipsDataColumns {};
class ActivitiesTipsTable final : public StaticTable<ActivitiesTipsRow> {};

/// The feedback form's frequent questions (t_s_question).
struct QuestionRow : QuestionDataColumns {};
class QuestionTable final : public StaticTable<QuestionRow> {};

/// The tips of the update screens.
struct HelpTipsRow : HelpTipsDataColumns {};
class HelpTipsTable final : public StaticTable<HelpTipsRow> {};

/// How a skill looks in a fight. Empty cells are fields not given; list cells hold one entry per effect.
struct SkillDisplayRow : SkillDisplayDataColumns {
    static constexpr int kFallbackId = 9999;
    static constexpr int kMaxHits = 10;
    void finish();
    /// The effect numbers of attackEff, in order.
    std::vector<std::string> attackEffects;
    /// The hit marks (ms from the start of the hits) as given, from hit 1 up to the first one not given. A row whose
    /// marks are negative or out of order keeps none.
    std::vector<int> hitMarks;
    /// The gap kept to the target when walking up, when the row gives one.
    std::optional<int> walkGap() const;
    /// Whether a ranged attacker moves to the middle of the screen: the field is given, whatever its value.
    bool movesToCentre() const { return !needMoveCenter.empty(); }
};
class SkillDisplayTable final : public StaticTable<SkillDisplayRow> {};

const NameTable& NameData();
const EventsTable& EventsData();
const HelpTable& HelpData();
const TextTable& TextData();
const ActivitiesTipsTable& ActivitiesTipsData();
const HelpTipsTable& HelpTipsData();
const QuestionTable& QuestionData();
const SkillDisplayTable& SkillDisplayData();

/// A random name: a family name followed by a man's or a woman's given name, each drawn from the filled rows at the
/// top of its column of the name table; none while either column is empty.
std::optional<std::string> randomName(bool male, Random& random);

}  // namespace nf::data

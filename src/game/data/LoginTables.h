#pragma once
// The tables of the login road and the settings screens: the splash pictures, random names (t_s_name), local reminders
// (t_s_events), help topics (t_s_help), contact lines (t_s_text), the day's activity tips (t_s_activites_tips), and how
// a skill looks (t_s_skill_display). Each is loaded on first use.
#include <string>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/ActivitiesTipsDataColumns.h"
#include "tables/EventsDataColumns.h"
#include "tables/HelpDataColumns.h"
#include "tables/NameDataColumns.h"
#include "tables/SkillDisplayDataColumns.h"
#include "tables/TextDataColumns.h"
#include "tables/defultdisplayColumns.h"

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

struct SkillDisplayRow : SkillDisplayDataColumns {
    void finish();
    /// The effect numbers of attackEff, in order.
    std::vector<std::string> attackEffects;
};
class SkillDisplayTable final : public StaticTable<SkillDisplayRow> {};

const NameTable& NameData();
const EventsTable& EventsData();
const HelpTable& HelpData();
const TextTable& TextData();
const ActivitiesTipsTable& ActivitiesTipsData();
const SkillDisplayTable& SkillDisplayData();

}  // namespace nf::data

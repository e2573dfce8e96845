#pragma once
// The steps of the tutorial guides, read by id. Row 10000 is the skill-icon step; row 10001 describes the tutorial
// fight.
#include "game/data/StaticTable.h"
#include "tables/PlayerGuideStepDataColumns.h"

namespace nf::data {

struct PlayerGuideStepRow : PlayerGuideStepDataColumns {};

class PlayerGuideStepTable final : public StaticTable<PlayerGuideStepRow> {
public:
    static constexpr int kSkillIconStep = 10000;
    static constexpr int kTutorialFight = 10001;
};

const PlayerGuideStepTable& PlayerGuideStepData();

}  // namespace nf::data

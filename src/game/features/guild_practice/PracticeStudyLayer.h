#pragma once
// The guild's research of the practice types: the leader and the deputies open a type and raise its researched
// level step by step with the guild's prosperity, as far as the practice ground's level allows. The researched level
// is the highest a member's hero may practise a type to.
#include <array>
#include <map>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_practice/PracticeRules.h"

namespace nf::guild_practice {

class PracticeStudyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_practice/PracticeStudy";
    static constexpr float kRowHeight = 130, kRowWidth = 650;

    PracticeStudyLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    void showPage(int page);
    void tapOpen(int type);
    void tapResearch(int type);

    int currBtnIndex() const { return currBtnIndex_; }
    int guildPracticeNum() const { return guildPracticeNum_; }
    const kit::RowList& list() const { return list_; }

private:
    void fillRow(QKWidget& row, int index);
    void confirm(const std::string& message, int type);
    void studied();
    void drawMarks();

    /// The manager's own map: a research success shows at once.
    std::map<int, int>& practicStudyInfo;
    int currBtnIndex_ = 1;
    int guildPracticeNum_ = 0;
    int clickIndex_ = 0;
    int consumeBoom_ = 0;
    int studyLevel_ = 1;
    kit::RowList list_;
};

}  // namespace nf::guild_practice

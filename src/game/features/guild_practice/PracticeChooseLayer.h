#pragma once
// The practice choice: the player fills an empty practice house with one of the heroes in no house, looks through
// the practice types page by page (the hero's level against the guild's research, the value now and at the next
// level, the cost) and starts the practice of one type there. Closes itself once the practice has started.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild_practice/PracticeRules.h"
#include "game/features/guild_practice/PracticeScreens.h"

namespace nf::model {
class CardRole;
}

namespace nf::guild_practice {

class PracticeRoleSelect;

class PracticeChooseLayer final : public kit::TopBarScreen, public HouseScreen {
public:
    static constexpr std::string_view kLayout = "guild_practice/PracticeChoose";
    static constexpr std::array<float, kPages> kRowHeights{120, 145, 145};
    static constexpr float kRowWidth = 600;

    PracticeChooseLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    void loadData(int pos) override;
    /// Hands the hero over as the picker does.
    void choose(const std::shared_ptr<model::CardRole>& hero);
    void showPage(int page);

    int practicePos() const { return practicePos_; }
    std::int64_t roleId() const { return roleId_; }
    int currBtnIndex() const { return currBtnIndex_; }
    int guildPracticeNum() const { return guildPracticeNum_; }
    const kit::RowList& list(int page) const { return lists_[std::size_t(page - 1)]; }

private:
    void openPicker(bool withoutCurrent);
    void drawHero();
    void fillRow(QKWidget& row, int index);
    void practise(const ChooseRow& row);
    void tapPage(int page);
    void drawMarks();

    int practicePos_ = 0;
    std::int64_t roleId_ = 0;
    std::shared_ptr<model::CardRole> chooseCardRole_;
    int currBtnIndex_ = 1;
    int guildPracticeNum_ = 0;
    std::int64_t consumeBoom_ = 0;
    std::weak_ptr<PracticeRoleSelect> xiakeLayer_;
    bool pickerOpened_ = false;
    std::array<kit::RowList, kPages> lists_{};
};

}  // namespace nf::guild_practice

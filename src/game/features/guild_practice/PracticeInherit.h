#pragma once
// The inheritance of practice levels: a giving hero in the first slot, a receiving hero in the second, and on three
// pages every practice type in which the giver stands higher, with the receiver's level and value now and after and
// the price in sycee. One inheritance moves one type: the receiver takes the giver's level, the giver's falls to 0.
// The result popup shows the change.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeLook.h"
#include "game/features/guild_practice/PracticeRules.h"
#include "game/features/guild_practice/PracticeScreens.h"

namespace nf::guild_practice {

class PracticeRoleSelect;

class PracticeInherit final : public kit::TopBarScreen, public ReadiedScreen {
public:
    static constexpr std::string_view kLayout = "guild_practice/PracticeInherit";
    static constexpr int kSlots = 2;

    PracticeInherit();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void dataReady() override;

    void onHeadBtnClick(int slot);
    void addRole(int slot, std::int64_t gmId);
    void removeRole(int slot);
    void onXiuLianBtnClick(const InheritRow& row);
    void onSelectBtnClick(int page);

    std::int64_t slotHero(int slot) const { return slots_[std::size_t(slot - 1)]; }
    int selectedSlot() const { return selected_; }
    int currentPage() const { return page_; }
    const std::vector<InheritRow>& rows(int page) const { return lists_[std::size_t(page - 1)]; }
    bool canTouch() const { return canTouch_; }
    const kit::RowList& list() const { return list_; }
    void setCanTouch(bool on) { canTouch_ = on; }

private:
    void refresLeftRole();
    void showTips();
    void reload();
    void fillRow(QKWidget& row, int index);
    void playSelectRoleAnim(int slot);
    void refreshArrowBtn();
    void succeeded(const PracticeInherited& record);
    QKWidget& slotWidget(int slot) const;
    bool bothChosen() const;

    std::array<std::int64_t, kSlots> slots_{};
    int selected_ = 0;
    int page_ = 1;
    std::array<std::vector<InheritRow>, kPages> lists_{};
    bool canTouch_ = true;
    std::weak_ptr<PracticeRoleSelect> picker_;
    kit::RowList list_;
    float rowHeight_ = 0;
};

/// The popup after an inheritance: both heroes, the receiver's old and new level and value of the type.
class PracticeInheritResult final : public ResultPopup {
public:
    static constexpr std::string_view kLayout = "guild_practice/PracticeInheritResult";

    PracticeInheritResult();
    void removeEvents() override;

    void setData(const PracticeInherited& record, const std::shared_ptr<PracticeInherit>& parent);
    bool filled() const { return filled_; }

private:
    std::weak_ptr<PracticeInherit> parent_;
    bool filled_ = false;
};

}  // namespace nf::guild_practice

#pragma once
// The shared hero picker: heroes given by template id, four to a row, under a prompt; a tap hands the hero to the
// caller, who decides whether the picker slides out.
#include <functional>
#include <memory>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::model {
class CardRole;
}

namespace nf::guild {

class PracticeRoleSelect2 final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.factionPractice.PracticeRoleSelect2";
    static constexpr std::string_view kLayout = "guild/PracticeRoleSelect2";
    static constexpr int kPerRow = 4;
    using OnPick = std::function<void(const std::shared_ptr<model::CardRole>&)>;

    /// 0 the practice picker, 1 the receiving hero's.
    explicit PracticeRoleSelect2(int variant = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    void initDate(const QKArray<int>& templateIds, const std::string& prompt, OnPick onPick);
    /// Closes the picker with its closing tween.
    void moveOut();
    int count() const { return roles_.length(); }
    /// Picks the hero shown at a position from 0, as a tap would.
    void pick(int index);
    const kit::RowList& list() const { return list_; }

private:
    void fill(QKWidget& cell, int index);

    int variant_;
    QKArray<int> roles_;
    OnPick onPick_;
    kit::RowList list_;
};

}  // namespace nf::guild

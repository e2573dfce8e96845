#pragma once
// The picker of a hero to dispatch: the own heroes five a row, filtered by profession, a tap asks to confirm and
// hands the hero to the opener.
#include <array>
#include <functional>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::model {
class CardRole;
}

namespace nf::mercenaries {

class EmployRoleSelect final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployRoleSelect";
    static constexpr std::string_view kLayout = "mercenaries/EmployRoleSelect";
    static constexpr int kPerRow = 5;
    /// 0 every hero, else the profession (outline) 1 attack, 2 defence, 3 cure, 4 control.
    static constexpr int kFilters = 5;

    using Pick = std::function<void(const model::CardRole&)>;

    EmployRoleSelect();
    static EmployRoleSelect& open();

    /// The candidates (template ids, in order), less those to leave out, and what a confirmed pick does.
    void initDateByFilter(const QKArray<int>& heroes, const QKArray<int>& leaveOut, Pick pick);
    void initDate(const QKArray<int>& heroes, Pick pick) { initDateByFilter(heroes, {}, std::move(pick)); }
    void setFilter(int filter);
    int filter() const { return filter_; }
    const QKArray<int>& shown() const { return shown_; }
    /// The filter each choice button stands for: the four other than the current one, in filter order.
    std::array<int, 4> choices() const;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

private:
    void refreshList();
    void fillCell(QKWidget& cell, int index);
    void ask(const model::CardRole& hero);

    kit::RowList list_;
    QKArray<int> candidates_, shown_;
    int filter_ = 0;
    Pick pick_;
};

}  // namespace nf::mercenaries

#pragma once
// The panel that slides in over the assist screen when an open, empty slot is tapped: the heroes that may fill the
// slot, three to a row, those completing a bond of the line-up first. A tap puts the hero in; one that completes no
// bond asks first. It is no screen of its own: the assist screen builds it over its own layout and drives it.
#include <functional>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/assist/AssistFightManager.h"

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf

namespace nf::assist {

class AssistFightOtherRoleLayer {
public:
    static constexpr int kPerRow = 3, kMinRows = 3;
    static constexpr float kRowHeight = 173, kItemWidth = 140;

    /// owner: the assist screen, whose layout holds "btn_shousuo", "role_select" and "panel_cardregional".
    explicit AssistFightOtherRoleLayer(BaseLayer& owner);
    // Its list calls back into it: it stays where it was made.
    AssistFightOtherRoleLayer(const AssistFightOtherRoleLayer&) = delete;
    AssistFightOtherRoleLayer& operator=(const AssistFightOtherRoleLayer&) = delete;

    void registerEvents();
    void removeEvents() { registered_ = false; }
    void removeUI() { list_ = {}; }
    /// The type and slot to fill, and what the screen does before the assignment goes out.
    void setLineUpType(int type, int slot, std::function<void()> beforeAssign);
    void refreshData();
    void moveIn();
    void moveOut();
    void setVisible(bool shown);
    bool isOpen() const;
    const std::vector<AssistCandidate>& candidates() const { return candidates_; }
    /// Picks the n-th candidate (0 first), as a tap on its card does.
    void pick(int index);
    /// The card of the n-th candidate, when it is in view.
    QKWidget* cardButton(int index) const;

private:
    void fill(QKWidget& item, int index);

    BaseLayer* owner_ = nullptr;
    QKWidget* panel_ = nullptr;
    kit::RowList list_;
    int type_ = 0, slot_ = 0;
    std::function<void()> beforeAssign_;
    std::vector<AssistCandidate> candidates_;
    bool registered_ = false;
};

}  // namespace nf::assist

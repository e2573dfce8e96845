#pragma once
// The body the hero pickers share: the player's heroes by template id in rows under a hint, sliding in and out. A tap
// hands the hero to the caller, who decides whether the picker slides out; the close button or a tap beside the list
// slides it out without a pick. Each picker decides its layout, its row and its marks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::model {
class CardRole;
}

namespace nf::guild_practice {

class HeroPicker : public BaseLayer {
public:
    using OnPick = std::function<void(const std::shared_ptr<model::CardRole>&)>;
    static constexpr float kRowHeight = 173;

    struct Look {
        std::string_view layout;
        int perRow = 4;
        /// Between the items of a row.
        float spacing = 145;
    };

    HeroPicker(std::string className, Look look);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    /// Shows the caller's list as it stands.
    void initDate(const QKArray<int>& templateIds, const std::string& hint, OnPick onPick);
    /// Shows the candidates whose template id is not among the excluded, in the candidates' order.
    void initDateByFilter(const QKArray<int>& candidates, const QKArray<int>& excluded, const std::string& hint,
                          OnPick onPick);
    void moveIn();
    /// Slides out, then closes; once, however often it is asked.
    void moveOut();
    /// Picks the hero shown at a position from 0, as a tap on its frame does.
    void pick(int index);

    int count() const { return roles_.length(); }
    int perRow() const { return look_.perRow; }
    const QKArray<int>& heroes() const { return roles_; }
    const kit::RowList& list() const { return list_; }

protected:
    /// The marks of a hero's item (line-up, assist, a marked hero).
    virtual void badges(QKWidget& item, const model::CardRole& hero) = 0;
    /// Whether the shades above and below the list follow its scroll, or stay shown.
    virtual bool shadesFollowScroll() const = 0;
    /// Whether the list and its items carry the names the test driver finds them by (test mode only).
    virtual bool namedForTests() const { return false; }

private:
    void show(const std::string& hint, OnPick onPick);
    void fill(QKWidget& item, int index);
    void keepShades();

    Look look_;
    QKArray<int> roles_;
    OnPick onPick_;
    kit::RowList list_;
    bool isFirst_ = true;
    bool leaving_ = false;
};

}  // namespace nf::guild_practice

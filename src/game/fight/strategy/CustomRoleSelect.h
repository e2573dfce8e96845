#pragma once
// The hero picker of the strategy editor: the line-up's heroes three to a row, each tap handing the hero to the
// editor. The kind-1 picker (the cast order) stays open for more picks; the kind-2 one (a conditional slot) closes
// after one. It fades in when shown, and fades out before it closes (its collapse button or a tap beside it).
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::model {
class CardRole;
}

namespace nf::fight {

class CustomRoleSelect final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.fight.customSkillAi.CustomRoleSelect";
    static constexpr std::string_view kLayout = "fight/SkillStrategyRole";
    static constexpr std::string_view kLayout2 = "fight/SkillStrategyRole2";
    static constexpr int kPerRow = 3;
    using Pick = std::function<void(const model::CardRole& hero)>;

    explicit CustomRoleSelect(int kind = 1);
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;
    void onShow() override;

    void initDate(QKArray<int> roleIds, const std::string& hint, Pick pick);
    int kind() const { return kind_; }
    /// Fades out, then closes; a second request while it fades is ignored.
    void slideOut();

private:
    void fillItem(QKWidget& item, int index);

    int kind_;
    QKArray<int> roleIds_;
    Pick pick_;
    kit::RowList list_;
    bool shown_ = false, closing_ = false;
};

}  // namespace nf::fight

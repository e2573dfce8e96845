#pragma once
// A feature's rules: the lines of its rule key, each after a bullet, stacked from the top of a scrolling area that is
// exactly as tall as the lines (or the view, when they are shorter).
#include <string>

#include "game/common/BaseLayer.h"

namespace nf {

class QKPanel;
class QKScrollView;

class RuleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.RuleLayer";
    static constexpr std::string_view kLayout = "common/RuleLayer";

    RuleLayer();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;

    /// Builds the rule's lines again; a key without a rule leaves the popup empty (and is logged).
    void loadRuleId(const std::string& ruleKey);

    /// Opens the popup over the current scene filled with the rule.
    static RuleLayer& open(const std::string& ruleKey);

private:
    QKScrollView* view_ = nullptr;
    QKPanel* content_ = nullptr;
};

}  // namespace nf

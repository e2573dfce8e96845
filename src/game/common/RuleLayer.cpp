/*
 * Shows a rule as a scrolling column of bullets and wrapped texts. open adds the popup, fills it
 * by key and then shows it. loadRuleId depends on the widgets that initUI finds and removeUI
 * forgets, so it may run only between the two. It stacks the lines upwards with one running
 * height, which finally sizes the content.
 */
#include "game/common/RuleLayer.h"

#include <algorithm>
#include <vector>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/QualityUtil.h"
#include "game/data/RuleTables.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf {

namespace {
ScreenRegistration<RuleLayer> ruleLayerRegistration{std::string(RuleLayer::kPath)};
constexpr std::string_view kOwnColour = "#FFFFFF";  // the text area's own colour
constexpr Color3 kInk{0x2b, 0x24, 0x20};
}  // namespace

RuleLayer::RuleLayer() : BaseLayer(std::string(kLayout)) {
    setName("RuleLayer");
    setClassName("RuleLayer");
}

void RuleLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    view_ = find<QKScrollView>("scrollview");
    content_ = find<QKPanel>("scrollview.infoLayer");
    view_->setBounceEnabled(false);
    content_->setAnchorPoint({0, 0});  // placed by its lower edge, as the lines are stacked upwards
}

void RuleLayer::removeUI() {
    // Both pointers refer into the UI, so they are cleared before the base class removes it.
    view_ = nullptr;
    content_ = nullptr;
    BaseLayer::removeUI();
}

void RuleLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void RuleLayer::loadRuleId(const std::string& ruleKey) {
    // Emptied before the lookup, so an unknown key leaves a blank popup and not the previous rule.
    content_->removeAllChildren();
    const auto* rule = data::GameRuleData().objectByID(ruleKey);
    if (!rule) {
        logWarning("rule popup: no rule " + ruleKey);
        return;
    }
    if (auto* title = findOptional<QKLabel>("txt_title"); title && !rule->title.empty()) title->setText(rule->title);
    const Size viewSize = view_->getContentSize();
    // Negative means not measured yet. The first bullet's width then serves every line, which
    // keeps the texts on one left edge.
    float bulletWidth = -1;
    float height = 0;
    // From the last line up: the first line of the rule ends on top.
    for (auto it = rule->lineIds.rbegin(); it != rule->lineIds.rend(); ++it) {
        const auto* line = data::RuleInfoData().objectByID(*it);
        if (!line) {
            logWarning("rule " + ruleKey + ": no line " + std::to_string(*it));
            continue;
        }
        auto bullet = std::make_shared<QKImage>();
        bullet->setTexture(rule->tip_icon);
        bullet->setAnchorPoint({0, 1});
        if (bulletWidth < 0) bulletWidth = bullet->getContentSize().width;
        auto text = std::make_shared<QKLabel>();
        text->setAnchorPoint({0, 1});
        text->setFontSize(static_cast<float>(rule->fontSize));
        text->setFontName(rule->fontName);
        // A line in the text area's own colour is drawn in ink; other colours are taken from the
        // table.
        text->setColor(line->color == kOwnColour ? kInk : data::getColorByString(line->color));
        // The texts get the width left by the bullet, at least 1. It is set before getAutoSize is
        // asked, since the wrapping decides the height.
        text->setTextAreaSize({std::max(viewSize.width - bulletWidth, 1.f), 0});
        text->setText(line->describe);
        height += text->getAutoSize().height + static_cast<float>(rule->line_height);
        text->setPosition({bulletWidth, height});
        bullet->setPosition({0, height - static_cast<float>(rule->icon_offsetY)});
        content_->addChild(bullet);
        content_->addChild(text);
    }
    content_->setSize({viewSize.width, height});
    // Shorter than the view: the lines start at its top.
    content_->setPosition({0, height < viewSize.height ? viewSize.height - height : 0});
    // Never smaller than the view, so a short rule has nothing to scroll.
    view_->setInnerContainerSize({viewSize.width, std::max(height, viewSize.height)});
}

RuleLayer& RuleLayer::open(const std::string& ruleKey) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<RuleLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    if (auto* scene = currentScene()) layer.toScene = engine::NodeRef(scene->shared());
    layer.loadRuleId(ruleKey);
    alerts.show();
    return layer;
}

}  // namespace nf

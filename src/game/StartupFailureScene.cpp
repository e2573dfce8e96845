/*
 * Builds the failure page from a plain colour layer and three labels stacked downwards: title,
 * hint and reason. Catalogue texts are used where they exist, with built-in wording as the
 * fallback.
 */
#include "game/StartupFailureScene.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "game/StartLook.h"
#include "game/data/Texts.h"

namespace nf {
namespace {

constexpr float kPageMargin = 80, kTextSize = 20, kReasonSize = 17, kGap = 28;

}  // namespace

std::string StartupFailureScene::textOr(std::string_view key, std::string_view fallback) {
    return data::hasText(key) ? data::text(key) : std::string(fallback);
}

StartupFailureScene::StartupFailureScene(engine::Size size, std::string reason) : reason_(std::move(reason)) {
    setClassName("StartupFailureScene");
    setContentSize(size);
    addChild(engine::LayerColor::create(kStartInk, size));
    const float width = size.width - 2 * kPageMargin;
    float top = size.height - kPageMargin;
    // Places one line and moves the cursor below it. In a scene 640 high the first top is 640 - 80
    // = 560; a title 40 high puts the next line at 560 - 40 - 28 = 492. A reason that wraps
    // therefore cannot overlap the hint above it.
    const auto line = [&](const std::string& text, float fontSize, engine::Color4 color, const char* name) {
        auto label = engine::Label::create(text, {}, fontSize, {width, 0});
        label->setName(name);
        label->setTextColor(color);
        label->setAnchorPoint({0, 1});
        label->setPosition({kPageMargin, top});
        top -= label->getTextSize().height + kGap;
        addChild(label);
    };
    // The texts have a built-in form too: the catalogue may be what failed to load.
    line(textOr("startup_failed_title", "游戏无法启动"), kStartTitleSize, kStartGold, "txt_title");
    line(textOr("startup_failed_hint", "游戏的资源有损坏或缺失，请修复或重新安装后再试。原因："), kTextSize,
         kStartPaper, "txt_hint");
    // Reads the member, because the constructor's argument has already been moved from.
    line(reason_, kReasonSize, kStartPaper, "txt_reason");
}

}  // namespace nf

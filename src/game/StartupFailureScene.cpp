#include "game/StartupFailureScene.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "game/data/Texts.h"

namespace nf {
namespace {

// The look's ink, paper and gold.
constexpr engine::Color4 kInk{30, 26, 23, 255};
constexpr engine::Color4 kPaper{236, 226, 204, 255};
constexpr engine::Color4 kGold{214, 178, 102, 255};
constexpr float kMargin = 80, kTitleSize = 34, kTextSize = 20, kReasonSize = 17, kGap = 28;

}  // namespace

std::string StartupFailureScene::textOr(std::string_view key, std::string_view fallback) {
    return data::hasText(key) ? data::text(key) : std::string(fallback);
}

StartupFailureScene::StartupFailureScene(engine::Size size, std::string reason) : reason_(std::move(reason)) {
    setClassName("StartupFailureScene");
    setContentSize(size);
    addChild(engine::LayerColor::create(kInk, size));
    const float width = size.width - 2 * kMargin;
    float top = size.height - kMargin;
    const auto line = [&](const std::string& text, float fontSize, engine::Color4 color, const char* name) {
        auto label = engine::Label::create(text, {}, fontSize, {width, 0});
        label->setName(name);
        label->setTextColor(color);
        label->setAnchorPoint({0, 1});
        label->setPosition({kMargin, top});
        top -= label->getTextSize().height + kGap;
        addChild(label);
    };
    // The texts have a built-in form too: the catalogue may be what failed to load.
    line(textOr("startup_failed_title", "游戏无法启动"), kTitleSize, kGold, "txt_title");
    line(textOr("startup_failed_hint", "游戏的资源有损坏或缺失，请修复或重新安装后再试。原因："), kTextSize, kPaper,
         "txt_hint");
    line(reason_, kReasonSize, kPaper, "txt_reason");
}

}  // namespace nf

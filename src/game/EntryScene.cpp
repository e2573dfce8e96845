#include "game/EntryScene.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "game/App.h"
#include "game/StartLook.h"
#include "game/UpdateScene.h"
#include "game/data/Texts.h"
#include "widgets/QKButton.h"

namespace nf {
namespace {

constexpr float kTitleRise = 90, kCaptionSize = 24, kButtonGap = 90;

}  // namespace

EntryScene::EntryScene(engine::Size size) {
    setClassName("EntryScene");
    setContentSize(size);
    addChild(engine::LayerColor::create(kStartInk, size));
    auto title = engine::Label::create(data::text("entryScene_title"), {}, kStartTitleSize);
    title->setName("txt_title");
    title->setTextColor(kStartGold);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition({size.width / 2, size.height / 2 + kTitleRise});
    addChild(title);
    auto login = QKButton::create("theme/button_cinnabar.png");
    login->setName("btn_login");
    login->setText(data::text("entryScene_login"));
    login->setFontSize(kCaptionSize);
    login->setPosition({size.width / 2, size.height / 2});
    login->addZQListener(QKWIDGET_CLICK, [](QKWidget&) { restartScriptEngine("CompleteUpdate"); });
    addChild(login);
    auto update = QKButton::create("theme/button_jade.png");
    update->setName("btn_update");
    update->setText(data::text("entryScene_update"));
    update->setFontSize(kCaptionSize);
    update->setPosition({size.width / 2, size.height / 2 - kButtonGap});
    // The developer updater, then a restart that reads what it fetched.
    update->addZQListener(QKWIDGET_CLICK,
                          [](QKWidget&) { UpdateScene::run([] { restartScriptEngine("CompleteUpdate"); }); });
    addChild(update);
}

}  // namespace nf

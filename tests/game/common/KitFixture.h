#pragma once
// Screens over the real content: the screen fixture with the built layouts, texts and static data, so a test sees
// the widgets, words and rows that the game shows.
#include <string>

#include "ScreenFixture.h"
#include "engine/FileUtils.h"
#include "framework/ui/QKUIBase.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "support/Content.h"
#include "widgets/TouchDispatcher.h"

namespace nf::test {

struct KitFixture : ScreenFixture {
    KitFixture() {
        files.setSearchPaths({contentDir().string() + "/"});
        game.emplace<QKUIBase>();
        game.emplace<data::Texts>(data::Texts::load(contentDir()));
        game.emplace<data::BaseDataManager>(data::BaseDataManager::folder(contentDir()));
        layouts->load = [](std::string_view path) { return createUIByLayoutNew(path); };
    }
    /// A tap at the centre of a widget, through hit testing on the running scene.
    void tap(const QKWidget& widget) {
        const Vec2 at = widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
        TouchDispatcher touches{scenes->currentScene()};
        touches.touchBegan(at);
        touches.touchEnded(at);
        frame();
    }

    engine::FileUtils files;
};

}  // namespace nf::test

#pragma once
// A screen fixture whose screens load their real layouts from the built content (unless the test builds a tree
// for the path), with the text catalogue.
#include <string>

#include "ScreenFixture.h"
#include "engine/FileUtils.h"
#include "framework/ui/QKUIBase.h"
#include "game/data/Texts.h"
#include "support/Content.h"

namespace nf::test {

struct LayoutScreenFixture : ScreenFixture {
    LayoutScreenFixture() {
        files.setSearchPaths({contentDir().string() + "/"});
        game.emplace<QKUIBase>();
        game.emplace<data::Texts>(data::Texts::load(contentDir()));
        // Trees a test builds in code first, then the built layouts.
        layouts->load = [this](std::string_view path) -> WidgetPtr {
            const auto it = trees.find(std::string(path));
            return it == trees.end() ? createUIByLayoutNew(path) : it->second();
        };
    }
    engine::FileUtils files;
};

}  // namespace nf::test

#pragma once
// Builds one node record in any of the four document forms and hands the widget to a check, so that the record
// tests are tables of (form, node, expectation). Pictures have sizes by name ("pic/90x60.png"), one movie clip
// (effect/hit.mc, frames of 40 by 30) and one armature (glow_anim) are known.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SkeletonData.h"
#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKWidget.h"
#include "widgets/WidgetHost.h"

namespace nf::test {

enum class Form { V1, V2, Export, Alpha };

/// A document of the form with the node as its root.
inline std::string documentOf(Form form, std::string_view node) {
    switch (form) {
        case Form::V1:
            return R"({"version": 1, "components": [)" + std::string(node) + "]}";
        case Form::V2:
            return R"({"version": 2, "components": [)" + std::string(node) + "]}";
        case Form::Export:
            return R"({"version": "1.0.0.0", "widgetTree": )" + std::string(node) + "}";
        case Form::Alpha:
            break;
    }
    return R"({"components": [)" + std::string(node) + "]}";
}

struct RecordCase {
    Form form;
    std::string_view node;
    std::function<void(QKWidget&)> check;
};

class RecordsTest : public ::testing::Test {
protected:
    RecordsTest() {
        host_.setPictureSize([](std::string_view path) -> std::optional<Size> {
            // "pic/WxH.png" is W by H; any other picture is 10 by 10.
            const auto slash = path.rfind('/'), x = path.rfind('x'), dot = path.rfind('.');
            float w = 10, h = 10;
            if (slash != std::string_view::npos && x != std::string_view::npos && dot != std::string_view::npos &&
                x > slash && dot > x) {
                std::from_chars(path.data() + slash + 1, path.data() + x, w);
                std::from_chars(path.data() + x + 1, path.data() + dot, h);
            }
            return Size{w, h};
        });
        host_.movieClips = [](std::string_view file) -> std::shared_ptr<const MovieClipData> {
            if (file != "effect/hit.mc") return nullptr;
            auto data = std::make_shared<MovieClipData>();
            data->movements["hit"] = {"pic/40x30.png", "pic/40x30.png"};
            data->movements["spin"] = {"pic/40x30.png"};
            data->order = {"hit", "spin"};
            return data;
        };
        armatures_.addArmaturesFromText(R"({"armatures": {"glow_anim": {
            "fps": 10, "size": [60, 60], "bones": [{"name": "root"}], "parts": {}, "slots": [],
            "movements": [{"name": "shine", "frames": 5}, {"name": "idle", "frames": 2, "loop": true}]}}})",
                                        "test");
    }

    /// The widget the node builds into in that form; null (and a failure) when the build throws.
    std::shared_ptr<QKWidget> build(Form form, std::string_view node) {
        std::string error;
        auto document = Value::parseJson(documentOf(form, node), &error);
        if (!document) {
            ADD_FAILURE() << error << "\n" << node;
            return nullptr;
        }
        loader_.addDocument("records.doc", std::move(*document));
        try {
            return loader_.createUIByLayout("records.doc");
        } catch (const LayoutError& e) {
            ADD_FAILURE() << e.what();
        }
        return nullptr;
    }

    /// The error the node's build gives, or "no error".
    std::string errorOf(Form form, std::string_view node) {
        loader_.addDocument("records.doc", *Value::parseJson(documentOf(form, node)));
        try {
            loader_.createUIByLayout("records.doc");
        } catch (const LayoutError& e) {
            return e.what();
        }
        return "no error";
    }

    void check(std::initializer_list<RecordCase> cases) {
        for (const RecordCase& c : cases) {
            SCOPED_TRACE(std::string(c.node));
            if (auto widget = build(c.form, c.node)) c.check(*widget);
        }
    }

    WidgetHost host_;
    engine::ArmatureDataCache armatures_;
    Game game_;
    QKUIBase& loader_ = game_.emplace<QKUIBase>();
};

}  // namespace nf::test

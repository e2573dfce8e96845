// Layout documents from data files: any text builds a widget tree or is refused with a LayoutError that names the
// document; nothing else may escape, and the version in force is restored either way.
#include <string>

#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "fuzz/FuzzTarget.h"
#include "widgets/WidgetHost.h"

namespace {

std::vector<std::string> seeds() {
    return {
        R"({"version": 1, "components": [{"classname": "ZQPanel", "name": "root", "ignoreSize": "False",
            "width": "400", "height": "300", "colorType": "1|SingleColor:#FFB5372A", "components": [
            {"classname": "Button", "name": "btn", "normal": "theme/close.png", "x": "10", "ZOrder": "0",
             "HitType": {"nHitType": "1"}, "layout": {"nType": "3", "LeftPositon": "4"}},
            {"classname": "QKTextButton", "titletext": "确定", "titletextColor": "#FF102030"},
            {"classname": "ImageView", "texturePath": "theme/inset.png", "percentPosition": "50%,25%"},
            {"classname": "QKTextArea", "width": "100", "ignoreSize": "False", "text": "&lt;"},
            {"classname": "QKListView", "direction": "2", "components": [{"classname": "Label"}]},
            {"classname": "QKLoadingBar", "percent": "50", "direction": "1"}]}]})",
        R"({"version": 2, "components": [{"classname": "QKPage", "name": "p", "size": {"width": 10, "height": 5},
            "components": [{"classname": "QKImage", "texturePath": "a.png", "scale": {"x": 2, "y": 1}}]}]})",
        R"({"version": "1.0.0.0", "widgetTree": {"classname": "Panel", "options": {"name": "r"},
            "children": [{"classname": "Label", "options": {"text": "x"}}]}})",
        R"({"components": [{"classname": "Panel", "name": "a", "children": [{"classname": "Image"}]}]})",
    };
}

}  // namespace

NF_FUZZ_TARGET(layout_document, seeds) {
    nf::WidgetHost host;  // pictures that do not exist are expected here
    host.setErrorSink([](std::string_view) {});
    nf::Game game;
    auto& loader = game.emplace<nf::QKUIBase>();
    auto parsed = nf::Value::parseJson(input);
    if (!parsed) return;
    loader.addDocument("fuzz", std::move(*parsed));
    try {
        loader.createUIByLayout("fuzz");
    } catch (const nf::LayoutError& error) {
        if (error.document() != "fuzz")
            throw nf::fuzz::Fault{"an error that names another document: " + error.document()};
    }
    if (loader.version()) throw nf::fuzz::Fault{"the version in force was not restored"};
}

// Layout documents from data files: any text builds a widget tree or is refused with a LayoutError that names the
// document; nothing else may escape, and the version in force is restored either way.
#include <string>

#include "framework/core/Game.h"
#include "framework/ui/LayoutAnimation.h"
#include "framework/ui/QKUIBase.h"
#include "fuzz/FuzzTarget.h"
#include "widgets/WidgetHost.h"

namespace {

std::vector<std::string> seeds() {
    // The last entry is the one with animations. Its "actions" object has a single key, "a"; "t"
    // and "p" are both inside it and refer by name to the widgets "img" and "fx", so renaming
    // either widget cuts that link. It also carries edge values: two frames numbered 0, a gap
    // between frames 3 and 9, and numbers such as 1e99, 1e40 and 1e12 that do not fit a 32-bit
    // integer.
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
        R"({"version": 1, "components": [{"classname": "QKButtonGroup", "buttonGroupModel": {"szLayoutType":
            "vertical", "nRow": 2, "tChildren": [{"szText": "a", "bIsSelected": true, "FontColor": "#FF010203",
            "backGroundScale9Enable": "capInsetsX:2"}]}, "components": [
            {"classname": "QKCheckBox", "selectedState": "True", "ignoreSize": "False", "width": "5"},
            {"classname": "QKTextField", "maxLengthEnable": "True,maxLength:4", "passwordEnable": "True,x:y"},
            {"classname": "QKSlider", "texture": "a.png", "percent": "30"},
            {"classname": "QKPageView", "components": [{"classname": "QKPanel"}]},
            {"classname": "QKArmature", "armatureModel": {"ArmaruteName": "x", "IsPlaying": "True"}},
            {"classname": "QKParticle", "particleViewModel": {"EmitterMode": 1, "StartColor": {"r": 9}}},
            {"classname": "QKLabel", "fontStroke": {"IsStroke": "True"}, "fontShadow": {"IsShadow": 1}}]}]})",
        R"({"version": 2, "components": [{"classname": "QKButtonGroup", "layoutVector": 3, "count": 2,
            "components": [{"classname": "QKGroupButton", "isSelected": true, "text": "b"},
            {"classname": "QKTextField", "maxLength": 3, "isPassword": true},
            {"classname": "QKParticle", "EmitterMode": 0, "Speed": {"x": 1, "y": 2}, "Life": {"x": 1}},
            {"classname": "QKSlider", "silderValueTexture": "b.png"}, {"classname": "QKScrollView",
             "scrollArea": {"x": 5, "y": 6}, "Script": ["none"]}]}]})",
        R"({"version": "1.0.0.0", "widgetTree": {"classname": "CheckBox", "options": {
            "backGroundBoxData": {"path": "a.png", "resourceType": 1, "plistFile": "a.plist"}},
            "children": [{"classname": "LoadingBar", "options": {"scale9Enable": true, "capInsetsX": 1}},
            {"classname": "TextField", "options": {"passwordEnable": true, "maxLengthEnable": false}}]}})",
        R"({"version": 1, "components": [{"classname": "Panel", "name": "root", "components": [
            {"classname": "Image", "name": "img"}, {"classname": "QKParticle", "name": "fx"},
            {"classname": "Panel", "name": "map", "compPath": "scriptcomponents.common.QKBigMap",
             "texturePath": "/m/t_", "format": "png", "cloumn": "2", "row": "1"},
            {"classname": "Label", "name": "ico", "compPath": "scriptcomponents.common.QKIconLabel",
             "szIconTexture": "a.png", "nGap": "3", "IconLayout": "2", "text": "x"}]}],
          "actions": {"a": {"duration": 1, "FPS": 30, "autoplay": true, "looptimes": 1e99,
            "t": {"name": "img", "frames": [{"frame": 0, "tweenToNext": true, "position": {"x": 0, "y": 0},
              "scale": {"x": 1, "y": 1}, "MixColor": {"r": 1, "g": 2, "b": 3, "a": 4}},
              {"frame": 0, "position": {"x": 5, "y": 5}, "visible": false, "srcBlendFunc": 1e40,
               "dstBlendFunc": -1}]},
            "p": {"name": "fx", "frames": [{"frame": 3, "isPlay": true, "TotalParticles": 1e12,
              "EmitterMode": 1, "StartColor": {"r": 300}}, {"frame": 9, "EmitterMode": 0}]}}}})",
    };
}

}  // namespace

// The macro registers the function at start-up together with the address of seeds, which therefore
// has to be declared above. A run passes by returning; a Fault or any exception other than
// LayoutError leaves the function and reaches the caller.
NF_FUZZ_TARGET(layout_document, seeds) {
    nf::WidgetHost host;  // pictures that do not exist are expected here
    host.setErrorSink([](std::string_view) {});
    // A new game and loader for each input, so the name "fuzz" and any version left behind cannot
    // carry over from one run to the next.
    nf::Game game;
    auto& loader = game.emplace<nf::QKUIBase>();
    auto parsed = nf::Value::parseJson(input);
    // Text that is not JSON ends here as a pass, since the properties below concern documents that
    // parsed.
    if (!parsed) return;
    loader.addDocument("fuzz", std::move(*parsed));
    try {
        // The tree lives only inside the try block, so it is gone before the version is checked. A
        // null root, or one without a player, skips the animations.
        auto root = loader.createUIByLayout("fuzz");
        // Whatever animations the document carries are played through, stepped and shown at a frame.
        if (auto* player = root ? nf::LayoutAnimation::of(*root) : nullptr)
            for (const auto& name : {std::string("a"), std::string("p"), std::string("")}) {
                // One player serves all three names in turn, so each starts from the state the
                // previous one left. With the last seed only "a" is a key of "actions"; "p" and
                // the empty name ask for animations it does not list.
                player->runAnimation(name, 2);
                // Four steps of 0.4 come to 1.6, more than the duration of 1 in the last seed.
                for (int i = 0; i < 4; ++i) player->animationUpdate(0.4);
                // Frame 17 lies beyond that seed's highest frame, 9.
                player->updateToFrame(name, 17);
            }
    } catch (const nf::LayoutError& error) {
        // The name must stay the same as in addDocument and createUIByLayout above, or every
        // refusal would count as a Fault.
        if (error.document() != "fuzz")
            throw nf::fuzz::Fault{"an error that names another document: " + error.document()};
    }
    // Placed after the try block so that a built tree and a refused document both reach it. This
    // loader was given no other document, so restored means that no version is set: a 2 still in
    // force after a version 2 document is a Fault.
    if (loader.version()) throw nf::fuzz::Fault{"the version in force was not restored"};
}

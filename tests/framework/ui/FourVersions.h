/*
 * Holds four JSON texts as compile-time constants; nothing here runs. The loader test registers
 * each text under a name of its own, builds a tree from it and compares a written description of
 * the first tree with those of the other three. A change to the screen therefore has to be made in
 * all four texts, each in its own spelling, or that comparison fails.
 */
#pragma once
// One small screen (a coloured panel with a picture, a hidden name and a button) written in each of the four layout
// document versions: every version must build the same tree and draw the same picture.
#include <string_view>

namespace nf::test {

// Numbers and flags are written as text in this form. The colour is one string with alpha first:
// after FF, the hex pairs 3F, 8A and 6E are 63, 138 and 110, the values the other three give as
// separate numbers.
inline constexpr std::string_view kScreenV1 = R"({"version": 1, "components": [
        {"classname": "QKPanel", "name": "root", "ignoreSize": "False", "width": "400", "height": "300",
         "colorType": "1|SingleColor:#FF3F8A6E", "components": [
            {"classname": "QKImage", "name": "img_icon", "texturePath": "theme/slot_q3.png", "x": "60", "y": "220",
             "ZOrder": "2"},
            {"classname": "QKLabel", "name": "txt_name", "text": "沈无涯", "fontSize": "24", "x": "120",
             "y": "240", "visible": "False"},
            {"classname": "QKTextButton", "name": "btn_ok", "normal": "theme/button_jade.png", "x": "200",
             "y": "40", "touchAble": "True", "titletext": "确定", "titlefontSize": "22"}]}]})";

// Real numbers and flags, with size, position and colour as nested records. The root is a QKPage
// here, which still has to come out like the panel of the other versions.
inline constexpr std::string_view kScreenV2 = R"({"version": 2, "components": [
        {"classname": "QKPage", "name": "root", "ignoreSize": false, "size": {"width": 400, "height": 300},
         "colorType": 1, "singleColor": {"r": 63, "g": 138, "b": 110}, "components": [
            {"classname": "QKImage", "name": "img_icon", "texturePath": "theme/slot_q3.png",
             "position": {"x": 60, "y": 220}, "ZOrder": 2},
            {"classname": "QKLabel", "name": "txt_name", "text": "沈无涯", "fontSize": 24,
             "position": {"x": 120, "y": 240}, "visible": false},
            {"classname": "QKTextButton", "name": "btn_ok", "normalTexture": "theme/button_jade.png",
             "position": {"x": 200, "y": 40}, "touchAble": true, "text": "确定", "fontSize": 22}]}]})";

// The version is a text, and that alone marks this form. The root stands under widgetTree, and
// each node keeps its properties in options, apart from its children.
inline constexpr std::string_view kScreenExport = R"({"version": "1.0.0.0", "widgetTree": {"classname": "Panel",
        "options": {"name": "root", "ignoreSize": false, "width": 400, "height": 300, "colorType": 1,
                    "bgColorR": 63, "bgColorG": 138, "bgColorB": 110},
        "children": [
            {"classname": "ImageView", "options": {"name": "img_icon", "x": 60, "y": 220, "ZOrder": 2,
             "fileNameData": {"path": "theme/slot_q3.png", "resourceType": 0}}},
            {"classname": "Label", "options": {"name": "txt_name", "text": "沈无涯", "fontSize": 24, "ignoreSize": true, "x": 120,
             "y": 240, "visible": false}},
            {"classname": "TextButton", "options": {"name": "btn_ok", "x": 200, "y": 40, "touchAble": true,
             "normalData": {"path": "theme/button_jade.png"}, "text": "确定", "fontSize": 22}}]}})";

// There is no version field, which is what selects this form. Properties lie flat beside the class
// name, and both the image and the button name their picture with the key texture.
inline constexpr std::string_view kScreenAlpha = R"({"components": [{"classname": "ZQPanel", "name": "root",
        "ignoreSize": false, "width": 400, "height": 300, "colorType": 1, "bgColorR": 63, "bgColorG": 138,
        "bgColorB": 110, "components": [
            {"classname": "ZQImage", "name": "img_icon", "texture": "theme/slot_q3.png", "x": 60, "y": 220,
             "ZOrder": 2},
            {"classname": "ZQLabel", "name": "txt_name", "text": "沈无涯", "fontSize": 24, "ignoreSize": true, "x": 120, "y": 240,
             "visible": false},
            {"classname": "ZQTextButton", "name": "btn_ok", "texture": "theme/button_jade.png", "x": 200, "y": 40,
             "touchAble": true, "text": "确定", "fontSize": 22}]}]})";

}  // namespace nf::test

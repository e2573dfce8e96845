#pragma once
// What the practice ground's screens share in drawing: a widget below a row by path, its text and picture, the page
// buttons' pictures, the profession marks, and the result popups' opening that a first tap skips.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::guild_practice {

QKWidget* child(QKWidget& parent, std::string_view path);
/// Each does nothing for a missing widget or one of another kind.
void setPicture(QKWidget* widget, const std::string& path);
void show(QKWidget* widget, bool on);
/// Page buttons 1 to 3: their normal and selected pictures.
std::string pagePicture(int page, bool selected);
/// Sets the three page buttons "btn_1" to "btn_3" of a screen, the current one selected.
void drawPageButtons(const BaseLayer& screen, int current);
std::string professionPicture(int profession);
inline constexpr std::string_view kPictureFolder = "ui_new/faction/xiulian/";
inline constexpr std::string_view kFramePicture = "ui_new/faction/xiulian/img_kuang.png";

/// A result popup: a light behind it from its creation, its opening "Action0" on the first show once filled, a first
/// tap anywhere jumping the opening to its end, and btn_close closing it.
class ResultPopup : public BaseLayer {
public:
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

protected:
    using BaseLayer::BaseLayer;
    /// Filled: the next show plays the opening.
    void filledIn() { toAnimate_ = true; }

private:
    bool toAnimate_ = false, skipped_ = false;
};

}  // namespace nf::guild_practice

/*
 * Fills one pane of the hub from the kind given at construction, which picks the name, the
 * description, the emblem and whether the go button shows. Only the gamble kind shows that button,
 * and its click opens the gambling screen.
 */
#include "game/features/encounters/QiyuPendingTab.h"

#include <array>
#include <string_view>

#include "framework/core/Game.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/Texts.h"
#include "game/features/encounters/GambleManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

constexpr std::array<std::string_view, 9> kNames{"QiyuHome_tab1", "QiyuHome_tab2", "QiyuHome_tab3",
                                                 "QiyuHome_tab4", "QiyuHome_tab5", "QiyuHome_tab6",
                                                 "QiyuHome_tab7", "QiyuHome_tab8", "QiyuHome_tab9"};

bool isGamble(int kind) { return kind == static_cast<int>(data::QiYuType::Gamble); }

}  // namespace

QiyuPendingTab::QiyuPendingTab(int kind) : QiyuTabScreen("encounters/QiyuPendingTab"), kind_(kind) {
    setClassName("QiyuPendingTab");
}

void QiyuPendingTab::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    // Kinds count from 1 and the array from 0, so kind 3 reads kNames[2], "QiyuHome_tab3"; a kind
    // outside 1 to 9 gets an empty name rather than a read past the array.
    find<QKLabel>("txt_name")
        ->setText(kind_ >= 1 && kind_ <= int(kNames.size()) ? data::text(kNames[std::size_t(kind_ - 1)]) : "");
    find<QKLabel>("txt_desc")->setText(data::label("QiyuHome_desc", kind_));
    find<QKImage>("img_icon")->setTexture("ui_new/qiyu/icon_qiyu" + std::to_string(kind_) + ".png");
    find("btn_go")->setVisible(isGamble(kind_));
}

void QiyuPendingTab::registerEvents() {
    onClick("btn_go", [this] {
        if (isGamble(kind_)) the<GambleManager>().openGambleMainLayer();
    });
}

}  // namespace nf::encounters

#include "game/features/encounters/QiyuHomeLayer.h"

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<QiyuHomeLayer> registration{std::string(QiyuManager::kHomeLayer)};

constexpr float kTabStep = 48;
constexpr std::string_view kTabNormal = "theme/button_wood.png", kTabSelected = "theme/button_cinnabar.png";

/// The function that gates a tab: 900 + kind, except that stone gambling, the sacrifice and the shop take each
/// other's ids on the hub.
int tabFunction(int kind) {
    switch (static_cast<data::QiYuType>(kind)) {
        case data::QiYuType::Gamble:
            return 907;
        case data::QiYuType::Fete:
            return 909;
        case data::QiYuType::Tmall:
            return 906;
        default:
            return QiyuManager::kFunctionBase + kind;
    }
}

std::string tabName(int kind) { return "qiyuButton_" + std::to_string(kind); }
std::string emblemOf(int kind) { return "ui_new/qiyu/icon_qiyu" + std::to_string(kind) + ".png"; }

}  // namespace

QiyuHomeLayer::QiyuHomeLayer() : BaseLayer("encounters/QiyuHomeLayer") { setClassName("QiyuHomeLayer"); }

void QiyuHomeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The tabs are those the server offers now; a later change of its switches leaves an open hub as it is.
    const auto& qiyu = the<QiyuManager>();
    float y = 0;
    for (int kind = 1; kind <= QiyuManager::kKinds; ++kind) {
        auto* button = find(tabName(kind));
        if (!y) y = button->getPositionY();
        dynamic_cast<QKButton*>(button)->setText(data::label("QiyuHome_tab", kind));
        const bool listed = qiyu.QiyuFuctionIsOpenByIndex(kind);
        button->setVisible(listed);
        if (!listed) continue;
        qiyuList_.push_back(kind);
        button->setPositionY(y - kTabStep * float(qiyuList_.size() - 1));
    }
    showKind(0);
}

void QiyuHomeLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (std::size_t i = 0; i < qiyuList_.size(); ++i)
        onClick(tabName(qiyuList_[i]), [this, place = int(i + 1)] { OnQiyuBtnClick(place); });
    onClick("btn_go", [this] {
        if (selectedKind() == static_cast<int>(data::QiYuType::Gamble)) the<GambleManager>().openGambleMainLayer();
    });
}

void QiyuHomeLayer::select(int kind) {
    int place = 1;
    for (std::size_t i = 0; i < qiyuList_.size(); ++i)
        if (qiyuList_[i] == kind) place = int(i + 1);
    OnQiyuBtnClick(place);
}

void QiyuHomeLayer::OnQiyuBtnClick(int place) {
    if (place < 1 || place > int(qiyuList_.size()) || place == selected_) return;
    const int kind = qiyuList_[std::size_t(place - 1)];
    const int level = data::FunctionOpenConfigure().getOpenLevel(tabFunction(kind)).value_or(0);
    if (the<model::MainPlayer>().getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    selected_ = place;
    redraw();
    showKind(kind);
}

void QiyuHomeLayer::redraw() {
    for (std::size_t i = 0; i < qiyuList_.size(); ++i)
        find<QKButton>(tabName(qiyuList_[i]))
            ->setTextureNormal(std::string(int(i + 1) == selected_ ? kTabSelected : kTabNormal));
}

void QiyuHomeLayer::showKind(int kind) {
    find<QKLabel>("txt_name")->setText(kind ? data::label("QiyuHome_tab", kind) : "");
    find<QKLabel>("txt_desc")->setText(kind ? data::label("QiyuHome_desc", kind) : "");
    auto* icon = find<QKImage>("img_icon");
    icon->setVisible(kind != 0);
    if (kind) icon->setTexture(emblemOf(kind));
    find("btn_go")->setVisible(kind == static_cast<int>(data::QiYuType::Gamble));
}

}  // namespace nf::encounters

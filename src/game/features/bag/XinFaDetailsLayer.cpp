/*
 * Draws a heart method or a stack of its fragments in the bag's pane and forwards its buttons to
 * the manager. setEntry records the instance id and which of the two it is; refreshUI and the sale
 * button then look the entry up by that id, while the study and compose buttons pass the id on.
 */
#include "game/features/bag/XinFaDetailsLayer.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/CardXinFa.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {
growth::XinFaManager* methods() { return Game::current().find<growth::XinFaManager>(); }
}  // namespace

XinFaDetailsLayer::XinFaDetailsLayer() : BagPane(std::string(kLayout)) { setClassName("XinFaDetailsLayer"); }

void XinFaDetailsLayer::initUI(const WidgetPtr& ui) {
    BagPane::initUI(ui);
    // refreshUI does not touch these widgets, so hiding them once is enough.
    for (const char* hidden : {"txt_number", "lbl_tips", "txt_own_word", "img_baoshicao1"})
        find(hidden)->setVisible(false);
}

void XinFaDetailsLayer::registerEvents() {
    onClick("btn_yanxi", [this] { yanxiButtonClickHandle(); });
    onClick("btn_sale", [this] { btnSaleClick(); });
    onClick("btn_hecheng", [this] { btnHechengClick(); });
}

void XinFaDetailsLayer::setEntry(const model::BagEntry& entry) {
    const auto* method = entry.xinFa();
    if (!method) return;
    // Only methods and fragment stacks are drawn; anything else leaves nothing to show.
    const int type = (*method)->getConfigType();
    // Cleared before the type is tested, so another type leaves no id: refreshUI then returns
    // early and the three buttons do nothing. isFragment_ keeps its old value in that case and has
    // meaning only while id_ is set.
    id_.reset();
    if (type == model::CardXinFa::kFragmentType || type == model::CardXinFa::kMethodType) {
        isFragment_ = type == model::CardXinFa::kFragmentType;
        id_ = (*method)->instanceId;
    }
    refreshUI();
}

void XinFaDetailsLayer::refreshUI() {
    const auto method = id_ && methods() ? methods()->getXinFaByGmId(*id_) : nullptr;
    if (!method) return;
    find<QKLabel>("txt_name")->setText(method->getConfigName());
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(method->getPath());
    find<QKButton>("btn_node")->setTextureNormal(data::GetColorIconByQuality(method->getConfigQuality()));
    find<QKLabel>("txt_description")->setText(method->config ? method->config->details : std::string());
    auto* stars = find<QKLabel>("txt_starlv");
    auto* level = find<QKLabel>("txt_qianghualv");
    // The pane is reused from entry to entry, so this branch and the one below each set the
    // visibility of the same labels and buttons. A widget shown in one has to be hidden in the
    // other, or it would linger after a switch.
    if (isFragment_) {
        stars->setVisible(false);
        find("img_star")->setVisible(false);
        kit::addStarImg(*icon, 0);
        level->setVisible(false);
        find("btn_yanxi")->setVisible(false);
        find("btn_sale")->setVisible(false);
        auto* merge = find<QKButton>("btn_hecheng");
        merge->setVisible(true);
        // No count is compared here; the compose button is usable for any fragment stack.
        setUsable(*merge, true);
        return;
    }
    const bool starred = method->getStar() > 0;
    stars->setVisible(starred);
    stars->setText(std::to_string(method->getStar()));
    find("img_star")->setVisible(starred);
    // Level 1 shows no label, and level 2 is the first to appear, as "+2". The text is set even
    // while the label is hidden.
    level->setVisible(method->getLevel() > 1);
    level->setText("+" + std::to_string(method->getLevel()));
    find("btn_yanxi")->setVisible(method->getConfigKind() == kStudiedKind);
    find("btn_sale")->setVisible(true);
    find("btn_hecheng")->setVisible(false);
}

void XinFaDetailsLayer::yanxiButtonClickHandle() {
    if (id_ && methods()) methods()->openXinFaMainLayer(*id_, growth::XinFaManager::BagPanelLayer);
}

void XinFaDetailsLayer::btnSaleClick() {
    // Looked up again at the click, so a method that has gone since the last drawing starts no
    // sale.
    const auto method = id_ && methods() ? methods()->getXinFaByGmId(*id_) : nullptr;
    if (method) methods()->getXinFaSellList(*method);
}

void XinFaDetailsLayer::btnHechengClick() {
    if (id_ && methods())
        methods()->openEquipOperationLayer(*id_, growth::XinFaManager::select_type_hecheng,
                                           growth::XinFaManager::BagPanelLayer);
}

}  // namespace nf::bag

/*
 * Draws one sky book in the bag's pane and leads on to its study tab. setEntry stores just the
 * book's instance id, and refreshUI asks the manager for the book again on each call, so a redraw
 * shows its present state.
 */
#include "game/features/bag/SkyBookDetailsLayer.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/CardSkyBook.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {

namespace {
constexpr int kGemSlots = 2;
}

SkyBookDetailsLayer::SkyBookDetailsLayer() : BagPane(std::string(kLayout)) { setClassName("SkyBookDetailsLayer"); }

void SkyBookDetailsLayer::registerEvents() {
    onClick("btn_yanxi", [this] { yanxiButtonClickHandle(); });
}

void SkyBookDetailsLayer::setEntry(const model::BagEntry& entry) {
    const auto* book = entry.book();
    // An entry that is not a sky book changes nothing: the id and the drawing of the previous book
    // stay.
    if (!book) return;
    find("panel_details")->setVisible(true);
    id_ = (*book)->instanceId;
    refreshUI();
}

void SkyBookDetailsLayer::refreshUI() {
    auto* books = Game::current().find<growth::SkyBookManager>();
    const auto book = books && id_ ? books->getItemByInstanceId(*id_) : nullptr;
    if (!book) return;
    find<QKLabel>("txt_name")->setText(book->getConfigName());
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(book->GetTextrue());
    find<QKButton>("btn_node")->setTextureNormal(data::GetColorIconByQuality(book->quality));
    find<QKLabel>("txt_description")->setText(book->getConfigDetails());
    auto* level = find<QKLabel>("txt_qianghualv");
    // Level 0 hides the label and skips its text; a level whose text cannot be formatted shows an
    // empty string.
    level->setVisible(book->level > 0);
    if (book->level > 0)
        level->setText(data::stringUtils::format(data::text("common_chong"), data::EnumSkyBookLevelType(book->level))
                           .value_or(""));
    kit::addStarImg(*icon, book->tupoLevel);
    for (const char* hidden : {"lbl_tips", "txt_number", "txt_own_word"}) find(hidden)->setVisible(false);
    find("btn_yanxi")->setVisible(true);
    for (int slot = 1; slot <= kGemSlots; ++slot) {
        auto* holder = find("img_baoshicao" + std::to_string(slot));
        // The picture has the same name in both holes, so it is searched for inside its own
        // holder, not in the whole pane.
        auto* gem = dynamic_cast<QKImage*>(holder->findDescendant("img_gem1"));
        // Hidden first because the pane is reused: a hole with no gem, a gem id of 0 or an id
        // without an item row skips the rest and must not keep the last book's gem on show.
        holder->setVisible(false);
        if (gem) gem->setVisible(true);
        const auto id = book->getGemPos(slot);
        const auto* row = id && *id != 0 ? data::ItemData().objectByID(*id) : nullptr;
        if (!row) continue;
        holder->setVisible(true);
        if (gem) gem->setTexture(row->GetPath());
    }
}

void SkyBookDetailsLayer::yanxiButtonClickHandle() {
    if (id_) the<growth::SkyBookManager>().openTianshuMainLayer(*id_, kStudyTab);
}

}  // namespace nf::bag

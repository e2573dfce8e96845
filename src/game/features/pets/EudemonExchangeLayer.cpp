/*
 * Lets the player put two pets into slots and exchange them at a cost. The screen keeps only the
 * two ids, 0 for an empty slot, and refreshUI draws both slots and the cost from them through
 * EudemonManager. A tap on a slot opens the pet list, whose answer sets that slot's id and draws
 * again. The exchange button checks the slots and the cost, asks for confirmation and sends the
 * request; the manager's EudemonExchange event then leads to the redraw and the effect.
 */
#include "game/features/pets/EudemonExchangeLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/BattlePetTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/pets/PetViews.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::pets {

namespace {
const ScreenRegistration<EudemonExchangeLayer> eudemonExchangeLayerRegistration{
    std::string(EudemonExchangeLayer::kPath)};
constexpr int kEffectZ = 100;

/// The goods that stands for a template at quality 1, or 0 without a row.
int youngGoods(int templateId) {
    // A missing row and a row without an icon both end as 0, so callers need only one fallback.
    const auto* row = data::BattlePetData().objectByID(templateId);
    const auto goods = row ? row->getIcon(1) : std::nullopt;
    return goods ? static_cast<int>(*goods) : 0;
}
}  // namespace

EudemonExchangeLayer::EudemonExchangeLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("EudemonExchangeLayer");
}

void EudemonExchangeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::EudemonExchange, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    // The price, the attribute lines and the stars start hidden, and drawing shows what the chosen
    // pets need.
    find("Panel_price")->setVisible(false);
    for (int slot = 1; slot <= 2; ++slot) {
        const std::string n = std::to_string(slot);
        for (int i = 1; i <= kAttrRows; ++i)
            find("Panel_shuxinginfo_" + n + ".img_info_" + std::to_string(i))->setVisible(false);
        for (int i = 1; i <= EudemonManager::MAX_STAR_LEVEL; ++i)
            find("panel_xiulian" + n + ".img_starbg" + std::to_string(i) + ".img_star")->setVisible(false);
        // The role panel and the plus button give up their touches; the two images below take
        // them, and they are the widgets registerEvents ties to choose().
        find("panel_rolelist" + n)->setTouchEnabled(false);
        find("img_rolehei" + n + ".btn_jiahao")->setTouchEnabled(false);
        find("img_rolehei" + n)->setTouchEnabled(true);
        find("img_role" + n)->setTouchEnabled(true);
    }
}

void EudemonExchangeLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int slot = 1; slot <= 2; ++slot) {
        // drawSlot shows just one of these two images, the dark one for an empty slot and the
        // picture for a filled one. Both lead to choose(), so a filled slot can be changed as
        // well.
        onClick("img_rolehei" + std::to_string(slot), [this, slot] { choose(slot); });
        onClick("img_role" + std::to_string(slot), [this, slot] { choose(slot); });
    }
    onClick("btn_zhuanhuan", [this] { exchange(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("petexchange"); });
    listen(EudemonManager::EudemonExchange, [this] { played(); });
}

void EudemonExchangeLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
}

// Draws at once, so the screen's widgets must already exist.
void EudemonExchangeLayer::setPets(std::int64_t left, std::int64_t right) {
    left_ = left;
    right_ = right;
    refreshUI();
}

void EudemonExchangeLayer::refreshUI() {
    drawSlot(1, left_);
    drawSlot(2, right_);
    drawCost();
}

void EudemonExchangeLayer::drawSlot(int slot, std::int64_t id) {
    const std::string n = std::to_string(slot);
    // The pet is looked up by id on each draw instead of being held, so the slot follows the
    // manager's current data, and an id that finds no pet is drawn as an empty slot.
    const PetPtr pet = the<EudemonManager>().getEudemonById(id);
    for (const std::string& name :
         {"img_pinzhi" + n, "panel_jiemianbiaoti" + n, "panel_xiulian" + n, "Panel_shuxinginfo_" + n, "img_role" + n})
        find(name)->setVisible(pet != nullptr);
    find("img_rolehei" + n)->setVisible(pet == nullptr);
    find("img_rolehei" + n + ".btn_jiahao")->setVisible(pet == nullptr);
    if (!pet) return;
    find<QKImage>("img_role" + n)->setTexture(pet->getBigImagePath());
    showStars(*find("panel_xiulian" + n), "img_starbg", pet->getStarLevel(), "img_star");
    // Quality counts from 1 and the image table from 0: quality 3 reads entry 2. A quality below 1
    // must not get here.
    find<QKImage>("img_pinzhi" + n)->setTexture(EudemonManager::img_quality.at(std::size_t(pet->getQuality() - 1)));
    find<QKLabel>("panel_jiemianbiaoti" + n + ".txt_name")->setText(pet->getName());
    find<QKImage>("panel_jiemianbiaoti" + n + ".img_namebg")
        ->setTexture("ui_new/role/bg-n" + std::to_string(pet->getQuality()) + ".png");
    int row = 0;
    for (const auto& [type, value] : pet->getTeamAttribute().getAttribute()) {
        // row counts the attributes seen, and the loop below hides the lines after it. With two
        // attributes row ends at 2 and lines from 3 on are hidden; with too many it ends one past
        // kAttrRows and nothing is hidden.
        if (++row > kAttrRows) break;
        auto* line = find("Panel_shuxinginfo_" + n + ".img_info_" + std::to_string(row));
        line->setVisible(true);
        dynamic_cast<QKLabel*>(line->findDescendant("txt_info"))->setText(attributeLine(type, value));
    }
    for (int i = row + 1; i <= kAttrRows; ++i)
        find("Panel_shuxinginfo_" + n + ".img_info_" + std::to_string(i))->setVisible(false);
}

void EudemonExchangeLayer::drawCost() {
    auto& pets = the<EudemonManager>();
    const auto cost = pets.getEudemonExchareItemInfo(left_, right_);
    auto* panel = find("Panel_price");
    // Without a cost for this pair, the whole price panel is hidden and the rest is skipped.
    panel->setVisible(cost.has_value());
    if (!cost) return;
    auto* frame = find<QKButton>("Panel_price.img_iconbg");
    frame->setTextureNormal(data::GetColorIconByQuality_118(1));
    const int goods = youngGoods(cost->eudemonTypeId);
    const auto* item = data::ItemData().objectByID(goods);
    find<QKImage>("Panel_price.img_iconbg.img_pethead")->setTexture(item ? item->GetPath() : "icon/notfound.png");
    // The same call with the same two ids decides in exchange() whether there are enough, so the
    // number shown and the check agree.
    const int held = pets.getByEudemonTypeIdNum({left_, right_}, cost->eudemonTypeId);
    find<QKLabel>("Panel_price.txt_number")->setText(std::to_string(held) + "/" + std::to_string(cost->num));
    // Without an item row the frame shows the placeholder picture and takes no tap.
    frame->setTouchEnabled(item != nullptr);
    // The tip gets the goods and the count of this draw by value, so the handler is set again
    // whenever the cost is drawn.
    onClick(*frame, [goods, held] { ShowItemTipLayer(goods, kGoods, held); });
}

void EudemonExchangeLayer::choose(int slot) {
    const bool right = slot == 2;
    const engine::NodeRef self = shared();
    // The list is given the pet of the other slot, not of the one being filled: slot 2 passes
    // left_ with kRightSide, slot 1 passes right_ with 0.
    the<EudemonManager>().openEudemonListExchangeLayer(right ? left_ : right_, right ? kRightSide : 0,
                                                       [self, right](std::int64_t id) {
                                                           auto screen = self.lock<EudemonExchangeLayer>();
                                                           // The answer may come after this screen is gone. The
                                                           // callback holds only a weak reference, and a failed
                                                           // lock drops the choice.
                                                           if (!screen) return;
                                                           (right ? screen->right_ : screen->left_) = id;
                                                           screen->refreshUI();
                                                       });
}

void EudemonExchangeLayer::exchange() {
    // Both slots must be filled before the cost is asked for, since it depends on the pair.
    if (left_ == 0 || right_ == 0) {
        toastMessage(data::text("Eudemon_tips_9"));
        return;
    }
    auto& pets = the<EudemonManager>();
    const auto cost = pets.getEudemonExchareItemInfo(left_, right_);
    if (!cost) return;
    // Holding exactly the cost is enough: 3 of 3 goes on to the confirmation, 2 of 3 stops here.
    if (pets.getByEudemonTypeIdNum({left_, right_}, cost->eudemonTypeId) < cost->num) {
        // The toast is only the fallback for when no layer with ways to get the goods could be
        // opened.
        if (!the<ResGetWayManager>().openResGetLayer(youngGoods(cost->eudemonTypeId), kGoods))
            toastMessage(data::text("Eudemon_item"));
        return;
    }
    SureOptions options;
    options.msg = data::text("Eudemon_tips_8");
    options.showtype = LayerMode::BlockAndGray;
    // The ids are copied when the question is put, so the confirmed pair is the one sent even if
    // the slots change meanwhile, and the callback does not need this screen.
    the<connection::CommonManager>().showOperateSureLayer(
        [left = left_, right = right_](const std::any&) {
            the<EudemonManager>().sendEudemonBattleExchange(left, right);
        },
        nullptr, options);
}

void EudemonExchangeLayer::played() {
    // The slots are drawn anew at once; the effect says the exchange is done.
    refreshUI();
    const Size size = ui()->getSize();
    // Plays once in the middle of the screen. The success toast waits for the effect's end, and
    // its callback captures nothing, so it does not depend on the screen.
    kit::EffectPlayer::play(*ui(), "xiakehuangong",
                            {.at = {size.width / 2, size.height / 2}, .z = kEffectZ, .loop = false, .onEnd = [] {
                                 toastMessage(data::text("xiakezhuanhuan_success"));
                             }});
}

}  // namespace nf::pets

/*
 * Offers the items that can be asked for, in two lists built once when the screen is set up. The
 * chosen tab decides which list the grid reads, and a tap passes the item's type and id on to the
 * count chooser as a request. The manager's notice that a gift or request went through closes this
 * screen. Counts held are read as cells are drawn, while the lists themselves stay as they were
 * built.
 */
#include "game/features/guild/JiShiTangChooseLayer.h"

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/Part.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<JiShiTangChooseLayer> jiShiTangChooseLayerRegistration{
    std::string(JiShiTangChooseLayer::kPath)};

constexpr int kPiece = 8;
// Both ends of the id range are left out too, so 80110 and 80114 are hidden and 80115 is not.
constexpr int kFirstHiddenPiece = 80110, kLastHiddenPiece = 80114, kHiddenKind = 10;
struct GiveTab {
    const char* button;
    const char* picture;
};
constexpr GiveTab kGiveTabs[] = {{"btn_xiahun", "ui_new/bag/tab-xh"}, {"btn_zhuangsui", "ui_new/bag/tab-sp"}};

GiveChoice choiceOf(const data::ItemRow& row) { return {row.id, row.name, row.type, row.quality, row.kind}; }

// Sorts through QKArray, which is read back from 1 up to and including its length. Both callers
// break ties by item id, so the order does not hang on how the sort treats equals.
template <class Less>
std::vector<GiveChoice> sorted(std::vector<GiveChoice> list, Less less) {
    QKArray<GiveChoice> array;
    for (auto& c : list) array.pushBack(std::move(c));
    array.sort(less);
    std::vector<GiveChoice> out;
    for (int i = 1; i <= array.length(); ++i) out.push_back(*array.objectAt(i));
    return out;
}

}  // namespace

std::vector<GiveChoice> JiShiTangChooseLayer::soulList(const std::vector<int>& heroes) {
    std::vector<GiveChoice> list;
    for (int id : heroes) {
        const auto* hero = data::RoleData().objectByID(id);
        // The filter tests the hero's quality, but the choice carries the soul item's own, and
        // that is what the sorting and the cap use.
        if (!hero || hero->quality < 4 || hero->quality > 6) continue;
        // A hero whose soul card is not in the item table is passed over.
        if (const auto* item = data::ItemData().objectByID(hero->soul_card_id)) list.push_back(choiceOf(*item));
    }
    return sorted(std::move(list), [](const GiveChoice& a, const GiveChoice& b) {
        return a.quality != b.quality ? a.quality > b.quality : a.itemid < b.itemid;
    });
}

std::vector<GiveChoice> JiShiTangChooseLayer::pieceList() {
    std::vector<GiveChoice> list;
    for (const auto& row : data::ItemData()) {
        // These tests all have to pass: type 8, quality 5 and a kind other than 10.
        if (row.type != kPiece || row.quality != 5 || row.kind == kHiddenKind) continue;
        if (row.id >= kFirstHiddenPiece && row.id <= kLastHiddenPiece) continue;
        list.push_back(choiceOf(row));
    }
    return sorted(std::move(list), [](const GiveChoice& a, const GiveChoice& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.itemid < b.itemid;
    });
}

int JiShiTangChooseLayer::capOf(const GiveChoice& choice) {
    // The cap is only text beside the count held: 12 souls of quality 4 read "12/150". A tap is
    // not refused for reaching it.
    if (choice.type == kSoul) return choice.quality == 4 ? 150 : 200;
    return 30;
}

JiShiTangChooseLayer::JiShiTangChooseLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("JiShiTangChooseLayer");
}

void JiShiTangChooseLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Jishitang, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    std::vector<int> heroes;
    const auto& roles = the<model::CardRoleManager>().cardRoleList;
    // The role list counts from 1, so the loop includes its length.
    for (int i = 1; i <= roles.length(); ++i) heroes.push_back(*roles.objectAt(i));
    souls_ = soulList(heroes);
    pieces_ = pieceList();
    grid_ = kit::RowList(*find("panel_list"), *find("panel_list.bg_icon"),
                         [this](QKWidget& cell, int i) { drawGiftCell(cell, i); }, {.perRow = kPerRow, .rowGap = 10});
}

void JiShiTangChooseLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick(kGiveTabs[0].button, [this] { refreshBtn(1); });
    onClick(kGiveTabs[1].button, [this] { refreshBtn(2); });
    listen(FactionJiShiTangManager::RECEIVE_GIVE_OR_NEED_REWARD,
           [] { the<AlertManager>().closeLayerByName(JiShiTangChooseLayer::kPath); });
}

void JiShiTangChooseLayer::loadData() {
    kit::playLayoutAnimation(*this, "Action0");
    // tab_ starts at 0, which is neither tab, so this first call gets past the early return in
    // refreshBtn and fills the grid.
    refreshBtn(1);
}

void JiShiTangChooseLayer::refreshBtn(int tab) {
    if (tab == tab_) return;
    // Set before the grid is counted, because shown() picks its list by tab_.
    tab_ = tab;
    for (int t = 1; t <= 2; ++t)
        find<QKButton>(kGiveTabs[t - 1].button)
            ->setTextureNormal(std::string(kGiveTabs[t - 1].picture) + (t == tab ? ".png" : "2.png"));
    grid_.setCount(int(shown().size()));
}

void JiShiTangChooseLayer::drawGiftCell(QKWidget& cell, int index) {
    const auto& list = shown();
    // The last row can have cells to spare: seven items at five to a row leave three, which are
    // hidden.
    if (index < 0 || index >= int(list.size())) return cell.setVisible(false);
    cell.setVisible(true);
    const GiveChoice choice = list[std::size_t(index)];
    const auto reward = data::getReward({kGoods, choice.itemid, 1});
    kit::part(cell, "icon")->setTouchEnabled(false);  // the frame lets the tap through to bg_icon
    auto* icon = kit::part<QKImage>(cell, "img_icon");
    if (reward && reward->path) icon->setTexture(*reward->path);
    kit::addPieceImg(*icon, kit::MarkedGoods(kGoods, choice.itemid));
    const int held = the<model::BagManager>().getItemNumById(choice.itemid);
    auto* count = kit::part<QKLabel>(cell, "txt_num");
    count->setText(std::to_string(held) + "/" + std::to_string(capOf(choice)));
    count->setVisible(true);
    // The choice is captured by value, so a tap does not depend on the list the cell was drawn
    // from.
    onClick(cell, [choice] {
        GuildGiveInfo asked;
        asked.type = choice.type;
        asked.templateId = choice.itemid;
        the<FactionJiShiTangManager>().openJiShiTangGiveLayer(asked, FactionJiShiTangManager::TYPE_NEED, false);
    });
}

}  // namespace nf::guild

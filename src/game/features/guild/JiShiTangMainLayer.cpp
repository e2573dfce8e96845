/*
 * Shows the aid hall from the manager's data: the player's own request in one panel and the
 * members' requests as cards. When the main info arrives, both are redrawn; a game reset asks the
 * manager for that info again. What the own panel shows is worked out apart from the widgets, by a
 * static function that needs only the request and the new-day flag. Giving and asking both go on
 * to other screens through the manager, after a check made here.
 */
#include "game/features/guild/JiShiTangMainLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<JiShiTangMainLayer> jiShiTangMainLayerRegistration{std::string(JiShiTangMainLayer::kPath)};

// What has been claimed and what still waits to be claimed both count as progress: 3 and 2 of a
// limit of 10 read "5/10".
std::string progressOf(const GuildGiveInfo& g) {
    return std::to_string(g.currentNum + g.receiveNum) + "/" + std::to_string(g.limitNum);
}

/// The item's icon on an icon widget, with the fragment mark.
void showItem(QKWidget& icon, const GuildGiveInfo& g) {
    // Without a picture for the item the icon's texture is not touched, but the fragment mark is
    // still handled.
    const auto reward = data::getReward({kGoods, g.templateId, g.currentNum});
    if (auto* image = dynamic_cast<QKImage*>(&icon); image && reward && reward->path) image->setTexture(*reward->path);
    kit::addPieceImg(icon, kit::MarkedGoods(kGoods, g.templateId));
}

int held(int item) { return the<model::BagManager>().getItemNumById(item); }

}  // namespace

// Sorts the request into one of three states, tested in order. With a limit of 5: currentNum 5 on
// the same day shows the item and a text; the same on a new day shows the add button instead;
// currentNum 3 with receiveNum 2 still shows the claim button, enabled, because only currentNum is
// held against the limit.
JiShiTangMainLayer::OwnPanel JiShiTangMainLayer::ownPanel(const GuildGiveInfo* mine, bool newDay) {
    OwnPanel p;
    if (!mine || mine->templateId == 0 || (newDay && mine->currentNum == mine->limitNum)) {
        p.add = p.info = true;
        p.infoKey = "jishitang_txt_need";
    } else if (mine->currentNum == mine->limitNum) {
        p.icon = p.info = true;
        p.infoKey = "jishitang_txt_need_reward";
    } else {
        p.icon = p.claim = true;
        p.claimable = mine->receiveNum > 0;
        // An unfinished request stays in view on a new day, and the button for a further request
        // joins it.
        p.more = newDay;
    }
    return p;
}

JiShiTangMainLayer::JiShiTangMainLayer() : TopBarScreen(std::string(kLayout)) { setClassName("JiShiTangMainLayer"); }

void JiShiTangMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Jishitang, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find<QKCheckBox>("CheckBox_gouxuan")->setSelectedState(the<FactionJiShiTangManager>().getCheckBoxStatus());
    cards_ = kit::RowList(*find("Panel_you"), *find("Panel_you.img_cellbg"),
                          [this](QKWidget& card, int i) { setCellInfo(card, i); }, {.perRow = kPerRow, .rowGap = 8});
}

void JiShiTangMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    // The handlers capture the manager itself through this reference, not the local name, so they
    // stay valid after this function returns.
    auto& hall = the<FactionJiShiTangManager>();
    onClick("btn_jia", [&hall] { hall.openJiShiTangChooseLayer(); });
    onClick("btn_morexuqiu", [this] { moreRequest(); });
    onClick("btn_lingqu", [&hall] { hall.requireReWard(); });
    onClick("btn_paihang", [&hall] { hall.openJiShiBangLayer(); });
    onClick("btn_shouzengjilu", [&hall] { hall.openShouZengJiLuLayer(); });
    onClick("btn_chengjiu", [&hall] { hall.openChengjiuLayer(); });
    onClick("btn_guize", [] { the<connection::CommonManager>().showRuleLyaer("guildcharity"); });
    onClick("iconbg", [&hall] {
        // There may be no own request, so it is looked up at the tap and tested before its item is
        // read.
        if (hall.myInfo()) ShowItemTipLayer(hall.myInfo()->templateId, kGoods);
    });
    auto* box = find<QKCheckBox>("CheckBox_gouxuan");
    onClick(*box, [box, &hall] { hall.setCheckBoxStatus(box->getSelectedState()); });
    listen(FactionJiShiTangManager::RECEIVE_JISHITANG_MAIN_INFO, [this] { refreshUI(); });
    listen(model::MainPlayer::GAME_RESET, [&hall] { hall.requireJiShiTangInfo(); });
}

void JiShiTangMainLayer::refreshUI() {
    cards_.setCount(int(the<FactionJiShiTangManager>().memberInfo().size()));
    showMyInfo();
}

void JiShiTangMainLayer::showMyInfo() {
    const auto& hall = the<FactionJiShiTangManager>();
    const auto& mine = hall.myInfo();
    // The optional is turned into a pointer, with null standing for no request.
    const OwnPanel p = ownPanel(mine ? &*mine : nullptr, hall.getHelpStatue());
    find("btn_jia")->setVisible(p.add);
    find("iconbg")->setVisible(p.icon);
    auto* claim = find<QKButton>("btn_lingqu");
    claim->setVisible(p.claim);
    // Grey and touch are set together on every redraw, so a button turned off earlier comes back
    // once there is something to claim.
    claim->setGrayEnabled(!p.claimable);
    claim->setTouchEnabled(p.claimable);
    find("btn_morexuqiu")->setVisible(p.more);
    auto* info = find<QKLabel>("txt_info");
    info->setVisible(p.info);
    if (p.info) info->setText(data::text(std::string(p.infoKey)));
    if (p.icon && mine) {
        showItem(*find("Panel_zuo.img_icon"), *mine);
        find<QKLabel>("Panel_zuo.txt_iconsl")->setText(progressOf(*mine));
    }
}

void JiShiTangMainLayer::setCellInfo(QKWidget& card, int index) {
    // Cards past the end of the list are hidden, and so are members whose request names no item.
    const auto& members = the<FactionJiShiTangManager>().memberInfo();
    if (index < 0 || index >= int(members.size()) || members[std::size_t(index)].templateId <= 0)
        return card.setVisible(false);
    card.setVisible(true);
    // Copied because the give button's handler keeps the member, and the manager's list may change
    // before the tap.
    const GuildGiveInfo member = members[std::size_t(index)];
    showItem(*kit::part(card, "img_icon"), member);
    onClick(*kit::part(card, "btn_iconbg"), [item = member.templateId] { ShowItemTipLayer(item, kGoods); });
    kit::part<QKLabel>(card, "txt_iconnumber")->setText(progressOf(member));
    kit::part<QKLabel>(card, "txt_name")->setText(member.playerName);
    kit::part<QKLabel>(card, "txt_have")
        ->setText(
            data::stringUtils::format(data::text("activity_discount_holdnum"), held(member.templateId)).value_or(""));
    auto* give = kit::part<QKButton>(card, "btn_juanxian");
    // Gifts not yet claimed count towards the limit: 6 claimed and 4 waiting fill a limit of 10.
    // The button then goes grey and takes no touch.
    const bool full = member.limitNum <= member.currentNum + member.receiveNum;
    give->setGrayEnabled(full);
    give->setTouchEnabled(!full);
    onClick(*give, [this, member] { this->give(member); });
}

void JiShiTangMainLayer::give(const GuildGiveInfo& member) {
    // The count held is read again at the tap, since it may have changed after the card was drawn.
    if (held(member.templateId) == 0) return (void)toastMessage(data::text("jishitang_noItem"));
    // The box is read at the tap too; when ticked, the count chooser can start at the largest
    // count.
    the<FactionJiShiTangManager>().openJiShiTangGiveLayer(member, FactionJiShiTangManager::TYPE_GIVE,
                                                          find<QKCheckBox>("CheckBox_gouxuan")->getSelectedState());
}

void JiShiTangMainLayer::moreRequest() {
    const auto& mine = the<FactionJiShiTangManager>().myInfo();
    // Gifts waiting have to be claimed before another request can be made.
    if (mine && mine->receiveNum > 0) return (void)toastMessage(data::text("jishitang_have_item"));
    the<FactionJiShiTangManager>().openJiShiTangChooseLayer();
}

}  // namespace nf::guild

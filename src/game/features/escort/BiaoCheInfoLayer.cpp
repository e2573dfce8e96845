/*
 * Keeps a copy of one cart's record and draws its four parts from it. setInfo is the way in: it
 * stores the record, then redraws the parts and the rally button, and RECEIVE_ATTACK_INFO feeds it
 * whenever the news concerns the same guild. lastStatus_ remembers how each part was last drawn,
 * which tells a part breaking before the player's eyes from one already broken. A timer redraws
 * the countdowns between updates from the stored times, without asking the server.
 */
#include "game/features/escort/BiaoCheInfoLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/escort/EscortTrack.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaoCheInfoLayer> biaoCheInfoLayerRegistration{std::string(BiaoCheManager::kCartInfoPath)};

// Both arrays are indexed by part type minus 1, so their order must follow the part types, with
// the armour, type 1, first.
constexpr std::string_view kPanels[] = {"Panel_hujia", "Panel_biaoqi", "Panel_chelun", "Panel_chexiang"};
constexpr std::string_view kTitles[] = {
    "ui_new/faction/biaoche/img_name_hujia.png", "ui_new/faction/biaoche/img_name_biaoqi.png",
    "ui_new/faction/biaoche/img_name_chelun.png", "ui_new/faction/biaoche/img_name_chexiang.png"};
constexpr std::string_view kNamePicture = "ui_new/faction/biaoche/btn_jihuo.png",
                           kWithdrawPicture = "ui_new/faction/biaoche/btn_nojihuo.png";
constexpr int kArmour = 1;

}  // namespace

const PlayerRecord* strongestDefender(const std::vector<PlayerRecord>& defenders) {
    const PlayerRecord* best = nullptr;
    // The strict comparison keeps the earlier of two equals: powers 500, 900, 900 give the second
    // entry. A missing power counts as 0. The result points into the given vector and is good for
    // as long as that vector is unchanged.
    for (const auto& p : defenders)
        if (!best || p.power.value_or(0) > best->power.value_or(0)) best = &p;
    return best;
}

BiaoCheInfoLayer::BiaoCheInfoLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaoCheInfoLayer");
    setLayerName(std::string(BiaoCheManager::kCartInfoPath));
}

QKWidget* BiaoCheInfoLayer::panelPart(int partType, std::string_view name) const {
    // partType must be 1 to kParts, since it is not checked here. Callers either loop over that
    // range or test the record's type first. Type 2 with "title_hujia" finds
    // "Panel_biaoqi.title_hujia".
    return find(std::string(kPanels[std::size_t(partType - 1)]) + "." + std::string(name));
}

void BiaoCheInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int type = 1; type <= kParts; ++type) {
        dynamic_cast<QKImage*>(panelPart(type, "title_hujia"))->setTexture(std::string(kTitles[std::size_t(type - 1)]));
        kit::setLabelText(panelPart(type, "txt_fangnumber"), "0");
        kit::setLabelText(panelPart(type, "txt_gongnumber"), "0");
        panelPart(type, "img_roleinfo")->setVisible(false);
        panelPart(type, "txt_wuren")->setVisible(true);
        for (const char* hidden : {"img_hongbg", "img_sunhui", "btn_jingong", "btn_chakan", "txt_huifu"})
            panelPart(type, hidden)->setVisible(false);
        // The clock is the parent of its label, so hiding the parent takes the whole clock away
        // and not just the digits.
        panelPart(type, "txt_time")->getParent()->setVisible(false);
    }
    // Taken before refreshUI first moves the label. Reading the position later would start from an
    // already shifted one, and the line would wander with each redraw.
    factionX_ = find("txt_factionname")->getPositionX();
    comeBackToLife_ = static_cast<std::int64_t>(data::ConstantData().getValue("EscortAgencyComeBackToLife"));
    addTimer(1000, Timers::kForever, nullptr, [this](double) { drawCountdowns(); });
    // Starting as broken keeps the breaking animation from playing for parts that were already
    // broken when the screen opened.
    lastStatus_.fill(1);
}

void BiaoCheInfoLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // Cart and mode are read at the time of the tap, so the request matches the picture
    // brushConverge last put on the button.
    onClick("btn_jihuo", [this] { race().requestConverge(carInfo_.guildId, convergeMode_); });
    for (int type = 1; type <= kParts; ++type)
        for (const char* button : {"btn_jingong", "btn_chakan"})
            onClick(*panelPart(type, button), [this, type] { race().openPartInfoLayer(carInfo_, type); });
    listen(BiaoCheManager::RECEIVE_CONVERGE_INFO, [this] { brushConverge(); });
    listen(BiaoCheManager::RECEIVE_ATTACK_INFO, [this](const CartRecord& cart) {
        // News of other guilds' carts is dropped; without the test it would replace the cart on
        // view.
        if (cart.guildId == carInfo_.guildId) setInfo(cart);
    });
    // General race news carries no part details for this screen to draw, so it asks again for the
    // cart it shows.
    listen(BiaoCheManager::RECEIVE_MAIN_INFO, [this] { race().requestCarDetailInfo(carInfo_.guildId, false); });
}

void BiaoCheInfoLayer::setInfo(const CartRecord& cart) {
    // Stored first, because the redraw, the countdowns and the handlers read carInfo_ and not the
    // argument.
    carInfo_ = cart;
    refreshUI();
    brushConverge();
}

void BiaoCheInfoLayer::refreshUI() {
    const bool own = carInfo_.guildId != 0 && carInfo_.guildId == ownGuild();
    // True as well when the list holds no armour record, so the other parts of a rival's cart stay
    // withheld until a broken armour is reported.
    const bool armourStands =
        std::ranges::none_of(carInfo_.partInfo, [](const PartRecord& p) { return p.type == kArmour && p.status == 1; });
    std::string guildName;
    for (std::size_t i = 0; i < carInfo_.partInfo.size() && i < std::size_t(kParts); ++i) {
        const PartRecord& part = carInfo_.partInfo[i];
        if (part.type < 1 || part.type > kParts) continue;
        // On a rival's cart with the armour whole, type 1 is open to attack and types 2 to 4 are
        // withheld. Once the armour has status 1 those three open up. On the own cart the attack
        // button is withheld from every part.
        setPartStatus(part, own || (part.type != kArmour && armourStands));
        // The guild's name is taken from the defenders: the first of a part's list, in the first
        // part that yields a name. A cart without defenders shows no guild name.
        if (guildName.empty() && !part.defensePlayer.empty())
            guildName = part.defensePlayer.front().guildName.value_or("");
    }
    auto* faction = find<QKLabel>("txt_factionname");
    auto* server = find<QKLabel>("txt_fwqname");
    faction->setText(guildName);
    server->setText(carInfo_.serverName);
    // One line centred where the guild name stood: the guild name ends where the server's begins.
    const float w1 = faction->getContentSize().width, w2 = server->getContentSize().width;
    // With factionX_ 100, w1 80 and w2 40, x is 100 + 80 - 60 = 120: the guild name covers 40 to
    // 120 and the server 120 to 160, centred on 100. The texts must be set before the widths are
    // measured.
    const float x = factionX_ + w1 - (w1 + w2) / 2;
    faction->setAnchorPoint({1, faction->getAnchorPoint().y});
    faction->setPositionX(x);
    server->setAnchorPoint({0, server->getAnchorPoint().y});
    server->setPositionX(x);
    find<QKImage>("img_che")->setTexture("ui_new/faction/biaoche/img_che" + std::to_string(carInfo_.quality) + ".png");
}

void BiaoCheInfoLayer::setPartStatus(const PartRecord& part, bool withheld) {
    const int type = part.type;
    const PlayerRecord* best = strongestDefender(part.defensePlayer);
    panelPart(type, "img_roleinfo")->setVisible(best != nullptr);
    panelPart(type, "txt_wuren")->setVisible(best == nullptr);
    if (best) {
        dynamic_cast<QKImage*>(panelPart(type, "img_roleinfo.img_icon"))
            ->setTexture(roleHead(best->useCoin.value_or(kFallbackRole)));
        kit::setLabelText(panelPart(type, "img_roleinfo.txt_name"), best->playerName.value_or(""));
        kit::setLabelText(panelPart(type, "img_roleinfo.txt_zhanli"), std::to_string(best->power.value_or(0)));
    }
    kit::setLabelText(panelPart(type, "txt_fangnumber"), std::to_string(part.defensePlayer.size()));
    kit::setLabelText(panelPart(type, "txt_gongnumber"), std::to_string(part.attackPlayer.size()));
    panelPart(type, "btn_chakan")->setVisible(true);
    auto* clock = panelPart(type, "txt_time")->getParent();
    // A reference into lastStatus_: it still holds the previous status while the branches below
    // compare, and takes the new one after them.
    int& last = lastStatus_[std::size_t(type - 1)];
    if (part.status == 0) {
        for (const char* hidden : {"txt_huifu", "img_sunhui", "img_hongbg"}) panelPart(type, hidden)->setVisible(false);
        clock->setVisible(false);
        panelPart(type, "btn_jingong")->setVisible(!withheld);
    } else {
        panelPart(type, "txt_huifu")->setVisible(true);
        clock->setVisible(true);
        panelPart(type, "btn_jingong")->setVisible(false);
        // A change from 0 to 1 plays the part's own animation, "Action0" for the armour. A
        // repeated report of a broken part finds 1 here and sets the marks directly.
        if (last == 0) {
            // Broken while the screen shows it: the breaking plays once and ends on the mark.
            kit::playLayoutAnimation(*this, "Action" + std::to_string(type - 1));
        } else {
            panelPart(type, "img_sunhui")->setVisible(true);
            panelPart(type, "img_hongbg")->setVisible(true);
        }
    }
    last = part.status;
    // Fills the clock at once; otherwise it would appear with an old time until the next timer
    // tick.
    drawCountdowns();
}

void BiaoCheInfoLayer::drawCountdowns() {
    const auto now = static_cast<std::int64_t>(std::floor(the<model::MainPlayer>().getNowtime()));
    for (std::size_t i = 0; i < carInfo_.partInfo.size() && i < std::size_t(kParts); ++i) {
        const PartRecord& part = carInfo_.partInfo[i];
        if (part.type < 1 || part.type > kParts) continue;
        // With lastResTime 1000, a recovery time of 300 and now 1120, 180 seconds are left. The
        // time is held at 0 once it is past; the part stays drawn as broken until a new record
        // says otherwise.
        const std::int64_t left =
            part.status == 1 ? std::max<std::int64_t>(0, part.lastResTime + comeBackToLife_ - now) : 0;
        kit::setLabelText(panelPart(part.type, "txt_time"), data::clockText(double(left)));
    }
}

void BiaoCheInfoLayer::brushConverge() {
    auto* mark = find("btn_jihuologo");
    auto* button = find<QKButton>("btn_jihuo");
    const bool own = carInfo_.guildId != 0 && carInfo_.guildId == ownGuild();
    const int post = the<guild::FactionManager>().getPostInFaction();
    const bool commands = post == guild::FactionManager::Leader || post == guild::FactionManager::DeputyLeader;
    // Id 0 means no guild and no target, so it is ruled out first; two zeros would otherwise
    // match.
    const bool target = carInfo_.guildId != 0 && carInfo_.guildId == race().getConvergeGuildId();
    // On a rival's cart the mark is shown to members of any post, the button to the leader and
    // deputies.
    mark->setVisible(!own && target);
    button->setVisible(!own && commands);
    // Mode and picture are set together from the same test, so a tap does what the button shows.
    convergeMode_ = target ? kWithdrawTarget : kNameTarget;
    button->setTextureNormal(std::string(target ? kWithdrawPicture : kNamePicture));
}

}  // namespace nf::escort

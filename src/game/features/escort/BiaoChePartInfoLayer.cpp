/*
 * Shows the fight over one part of a cart, defenders on the left and attackers on the right,
 * paired row by row. Data enters through setInfo, at opening and again with each attack reply for
 * the same cart; it picks the part, redraws the header, sorts the fighters into two lists and
 * sizes the table, whose rows fillRow draws by index. A repeating timer moves the clocks between
 * replies and re-sorts the lists once a defender's wait has run out. Both paths share the two
 * lists and needBrush_, the flag by which a row asks for that re-sorting.
 */
#include "game/features/escort/BiaoChePartInfoLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/escort/EscortTrack.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaoChePartInfoLayer> biaoChePartInfoLayerRegistration{
    std::string(BiaoCheManager::kPartInfoPath)};

// Indexed by part type minus 1, so the order is fixed: type 2 takes the second picture.
constexpr std::string_view kPartTitles[] = {
    "ui_new/faction/biaoche/img_name_hujia.png", "ui_new/faction/biaoche/img_name_biaoqi.png",
    "ui_new/faction/biaoche/img_name_chelun.png", "ui_new/faction/biaoche/img_name_chexiang.png"};
constexpr std::string_view kFightEffect = "effect/weekFight.xml", kEffectName = "row_fight";
constexpr float kPartRowWidth = 895, kPartRowHeight = 110, kEffectScale = 0.5f;
const Vec2 kPartEffectAt{418, 56};

// Rounded down to compare with the whole-second revive times.
std::int64_t wholeSecondsNow() { return static_cast<std::int64_t>(std::floor(the<model::MainPlayer>().getNowtime())); }

/// The seconds to the next settlement: 20 after the last race info, never below 0.
std::string settlementText() {
    // With no time stored yet, the full span is shown. After 7 seconds 13 are left; after 25 the
    // difference is -5 and 0 is shown.
    const auto passed = race().getTempTime().value_or(0);
    const long long left = std::max<long long>(0, BiaoChePartInfoLayer::kSettlement - passed);
    return data::stringUtils::format(data::text("BiaoCheBaoPartTime_txt"), left).value_or("");
}

}  // namespace

BiaoChePartInfoLayer::BiaoChePartInfoLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaoChePartInfoLayer");
    setLayerName(std::string(BiaoCheManager::kPartInfoPath));
}

void BiaoChePartInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* model = find("Panel_landr");
    // The shared pointer is taken before the row leaves its parent, so the template outlives its
    // removal from the tree and can be cloned for each row.
    rowTemplate_ = std::static_pointer_cast<QKWidget>(model->shared());
    rowTemplate_->removeFromParent();
    // Read once, before refreshUI moves this label; reading it there would shift the pair further
    // with each refresh.
    factionX_ = find("txt_factionname")->getPositionX();
    comeBackToLife_ = static_cast<std::int64_t>(data::ConstantData().getValue("EscortAgencyComeBackToLife"));
    addTimer(1000, Timers::kForever, nullptr, [this](double) { tick(); });
}

void BiaoChePartInfoLayer::registerEvents() {
    onClick("btn_back", [] { the<AlertManager>().close(); });
    // Only sends the request; the screen changes when RECEIVE_ATTACK_INFO brings the cart back.
    onClick("Button_attack", [this] { race().requestAttack(carInfo_.guildId, partType_); });
    listen(BiaoCheManager::RECEIVE_ATTACK_INFO, [this](const CartRecord& cart) {
        // The event carries whichever cart was attacked, so others are ignored; the part on show
        // stays the same.
        if (cart.guildId == carInfo_.guildId) setInfo(cart, partType_);
    });
}

void BiaoChePartInfoLayer::removeUI() {
    rowTemplate_.reset();
    BaseLayer::removeUI();
}

// Needs the widgets, so initUI must have run. It takes a whole new cart record and rebuilds
// everything from it, keeping only the previous status_ for comparison.
void BiaoChePartInfoLayer::setInfo(const CartRecord& cart, int partType) {
    carInfo_ = cart;
    partType_ = partType;
    // Emptied first, so a cart without this part gives empty lists instead of the previous part's
    // fighters.
    partInfo_ = {};
    for (const auto& part : carInfo_.partInfo)
        if (part.type == partType) partInfo_ = part;
    // Shown intact and broken since: the part's fight is over.
    if (status_ == 0 && partInfo_.status == 1) {
        the<AlertManager>().closeLayer(*this);
        return;
    }
    // Stored only after the test above, which compares the status last shown with the new one.
    status_ = partInfo_.status;
    // The range check guards the array index; for another type the title picture stays as it was.
    if (partType >= 1 && partType <= kParts)
        find<QKImage>("img_title")->setTexture(std::string(kPartTitles[std::size_t(partType - 1)]));
    refreshUI();
    brushInfoList();
    refreshTableView();
}

void BiaoChePartInfoLayer::refreshUI() {
    // The guild name is taken from the first defender of a part; if a part has no defenders or
    // that one has no guild name, the next part is tried. Without a find the label is empty.
    std::string guildName;
    for (std::size_t i = 0; i < carInfo_.partInfo.size() && i < std::size_t(kParts) && guildName.empty(); ++i)
        if (!carInfo_.partInfo[i].defensePlayer.empty())
            guildName = carInfo_.partInfo[i].defensePlayer.front().guildName.value_or("");
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    const bool ownCart = carInfo_.guildId == the<guild::FactionManager>().getPersonalInfo().guildId.value_or(0);
    // Looks at the part's full attacker record, so an attacker whose health is gone, and whom the
    // list leaves out, still hides the button.
    const bool attacking = std::ranges::any_of(partInfo_.attackPlayer,
                                               [me](const PlayerRecord& p) { return p.playerId.value_or(0) == me; });
    auto* faction = find<QKLabel>("txt_factionname");
    auto* server = find<QKLabel>("txt_fuwuqiname");
    faction->setText(guildName);
    server->setText(carInfo_.serverName);
    // The pair stands centred on the guild label's place: the guild name ends where the server's begins.
    const float wF = faction->getContentSize().width, wS = server->getContentSize().width;
    // With widths 120 and 80 and a stored place of 300, x is 120 - 100 + 300 = 320: the guild name
    // covers 200 to 320, the server 320 to 400, and the middle is 300 again.
    const float x = wF - (wF + wS) / 2 + factionX_;
    faction->setAnchorPoint({1, faction->getAnchorPoint().y});
    faction->setPositionX(x);
    server->setAnchorPoint({0, server->getAnchorPoint().y});
    server->setPositionX(x);
    find("Button_attack")->setVisible(!ownCart && !attacking);
}

// A missing death time counts as 0.
std::int64_t BiaoChePartInfoLayer::reviveAt(const PlayerRecord& p) const {
    return p.dieTime.value_or(0) + comeBackToLife_;
}

// Standing fighters come first on both sides, so they face each other from row 0 on. A fallen
// defender whose revive time has come counts as standing even though his health record still says
// fallen. One time value serves both defender loops, so nobody is listed twice or dropped when the
// second changes between them.
void BiaoChePartInfoLayer::brushInfoList() {
    const std::int64_t t = wholeSecondsNow();
    infoListRight_.clear();
    for (const auto& p : partInfo_.attackPlayer)
        if (!hasFallen(p.formationBlood)) infoListRight_.push_back({Kind::Standing, p});
    for (const auto& p : partInfo_.diePlayer) infoListRight_.push_back({Kind::Fallen, p});
    infoListLeft_.clear();
    for (const auto& p : partInfo_.defensePlayer)
        if (!hasFallen(p.formationBlood) || reviveAt(p) <= t) infoListLeft_.push_back({Kind::Standing, p});
    for (const auto& p : partInfo_.defensePlayer)
        if (hasFallen(p.formationBlood) && reviveAt(p) > t) infoListLeft_.push_back({Kind::Reviving, p});
}

void BiaoChePartInfoLayer::refreshTableView() {
    // Built once; later calls only set the count. The list's factory holds its own reference to
    // the template.
    if (!list_)
        list_ = kit::RowList(
            *find("Panel_fightlist"),
            [kept = rowTemplate_] {
                auto copy = kept->clone();
                copy->setVisible(true);
                return copy;
            },
            {kPartRowWidth, kPartRowHeight}, [this](QKWidget& row, int index) { fillRow(row, index); });
    // The longer side decides: 3 defenders against 5 attackers give 5 rows, the last two without a
    // left side.
    list_.setCount(int(std::max(infoListLeft_.size(), infoListRight_.size())));
}

void BiaoChePartInfoLayer::drawFighter(QKWidget& side, const PlayerRecord& p, bool fallen) {
    if (auto* head = kit::part<QKImage>(side, "img_touxiang")) {
        head->setTexture(roleIcon(p.useCoin.value_or(kFallbackRole)));
        kit::addFrameImg(*head, p.frameId.value_or(1));
    }
    kit::setLabelText(kit::part(side, "txt_name"), p.playerName.value_or(""));
    kit::setLabelText(
        kit::part(side, "txt_faction"),
        data::stringUtils::format(data::text("friendInfoLayer_faction"), p.guildName.value_or("")).value_or(""));
    kit::setLabelText(kit::part(side, "txt_zhanli"), data::text("common_power") + std::to_string(p.power.value_or(0)));
    // A standing fighter can have a share of 0, namely a defender just revived, whose record
    // predates his return; his bar is drawn full. A fallen one gets an empty bar whatever the
    // share.
    const double share = healthShare(p.formationBlood);
    if (auto* bar = kit::part<QKLoadingBar>(side, "bar_blood"))
        bar->setPercent(fallen ? 0.f : float(share <= 0 ? 100 : share));
    kit::part(side, "img_dead")->setVisible(fallen);
    kit::part(side, "img_fuhuoshijian")->setVisible(false);
    kit::setLabelText(kit::part(side, "txt_fuhuotime"), "");
    kit::part(side, "Panel_tu")->setGrayEnabled(fallen);
}

void BiaoChePartInfoLayer::fillRow(QKWidget& row, int index) {
    const Entry* left = index < int(infoListLeft_.size()) ? &infoListLeft_[std::size_t(index)] : nullptr;
    const Entry* right = index < int(infoListRight_.size()) ? &infoListRight_[std::size_t(index)] : nullptr;
    row.setVisible(left || right);
    if (!left && !right) return;
    // A pair fights only when both stand. Each side has a fighting and an idle background with its
    // own set of labels, so this choice also decides which set is filled below.
    const bool fighting = left && right && left->kind == Kind::Standing && right->kind == Kind::Standing;
    for (const char* side : {"zuo", "you"}) {
        kit::part(row, std::string("img_fightingbg_") + side)->setVisible(fighting);
        kit::part(row, std::string("img_idlebg_") + side)->setVisible(!fighting);
    }
    kit::part(row, "img_vs")->setVisible(fighting);
    // A row may be filled again for another pair, so the effect and settlement clock are cleared
    // before the conditions below bring them back.
    kit::EffectPlayer::stop(row, kEffectName);
    kit::part(row, "img_jiesuanbg")->setVisible(false);

    auto* leftSide = kit::part(row, fighting ? "img_fightingbg_zuo" : "img_idlebg_zuo");
    if (left) {
        drawFighter(*leftSide, left->player, left->kind != Kind::Standing);
        if (left->kind == Kind::Reviving) {
            kit::part(*leftSide, "img_fuhuoshijian")->setVisible(true);
            const std::int64_t remaining = reviveAt(left->player) - wholeSecondsNow();
            // Only raises the flag; re-sorting here would change the lists while a row is being
            // filled from them.
            if (remaining < 0) needBrush_ = true;
            kit::setLabelText(kit::part(*leftSide, "txt_fuhuotime"), data::clockText(double(remaining)));
        }
    } else {
        kit::part(row, "img_fightingbg_zuo")->setVisible(false);
        kit::part(row, "img_idlebg_zuo")->setVisible(false);
    }

    auto* rightSide = kit::part(row, fighting ? "img_fightingbg_you" : "img_idlebg_you");
    if (right) {
        drawFighter(*rightSide, right->player, right->kind != Kind::Standing);
        // While the part is intact, row 0 shows the clock even when its standing attacker faces
        // nobody; further rows need a fighting pair.
        if (right->kind == Kind::Standing && status_ == 0 && (index == 0 || fighting)) {
            kit::EffectPlayer::play(
                row, kFightEffect,
                {.at = kPartEffectAt, .z = kEffectZ, .scale = kEffectScale, .name = std::string(kEffectName)});
            kit::part(row, "img_jiesuanbg")->setVisible(true);
            kit::setLabelText(kit::part(row, "txt_jiesuanshijian"), settlementText());
        }
    } else {
        kit::part(row, "img_fightingbg_you")->setVisible(false);
        kit::part(row, "img_idlebg_you")->setVisible(false);
    }
}

// Updates just the clock labels in place; a full rebuild runs only when a wait is over.
void BiaoChePartInfoLayer::tick() {
    const std::string settlement = settlementText();
    for (int i = 0; i < list_.count(); ++i) {
        QKWidget* row = list_.itemAt(i);
        if (!row) continue;
        if (i < int(infoListLeft_.size()) && infoListLeft_[std::size_t(i)].kind == Kind::Reviving) {
            const std::int64_t remaining = reviveAt(infoListLeft_[std::size_t(i)].player) - wholeSecondsNow();
            // With a death at 1000 and a wait of 60, the clock reaches 0 at 1060, and the first
            // tick from 1061 on sets the flag; the rebuild below then lists the defender as
            // standing.
            if (remaining < 0) needBrush_ = true;
            for (const char* bg : {"img_fightingbg_zuo", "img_idlebg_zuo"})
                kit::setLabelText(kit::part(*kit::part(*row, bg), "txt_fuhuotime"), data::clockText(double(remaining)));
        }
        if (kit::part(*row, "img_jiesuanbg")->isVisible())
            kit::setLabelText(kit::part(*row, "txt_jiesuanshijian"), settlement);
    }
    if (!needBrush_) return;
    needBrush_ = false;
    brushInfoList();
    refreshTableView();
}

}  // namespace nf::escort

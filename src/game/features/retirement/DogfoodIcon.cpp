/*
 * Draws one candidate of a page and turns taps on it into calls on the owning page. setRoleGmId or
 * setSoulId fixes the kind, the id and the largest count of the entry, then passes the picked
 * count to changeNum, which redraws the count label and the put-back button. The tap handlers do
 * not touch num_ themselves: they ask the page through logic_, and the count moves only when
 * changeNum is called. initUI has to run before registerEvents, which uses the button found there.
 */
#include "game/features/retirement/DogfoodIcon.h"

#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/retirement/RetirementRefund.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::retirement {
namespace {

// One event for each page, so that a pick announced on one page does not redraw the icons of the
// other.
constexpr Event<DogFoodCall> kFirePick{"RoleFireLayer.DelDogFoodCall"};
constexpr Event<DogFoodCall> kRebirthPick{"RoleReBirthLayer.DelDogFoodCall"};

/// Whether the player's hero of a template stands in an assist slot of any line-up type.
bool inAnyAssist(std::int64_t gmId) {
    auto& sources = model::heroSources();
    // Types run from 1 up to, but not including, StrategyType_Max. A type without slots is skipped
    // and a slot holding 0 is passed over, so a gmId of 0 never matches.
    for (int type = 1; type < static_cast<int>(data::EnumFightStrategyType::StrategyType_Max); ++type)
        if (const auto slots = sources.assists(type))
            for (const auto id : *slots)
                if (id != 0 && id == gmId) return true;
    return false;
}

}  // namespace

// Anything other than "RoleReBirthLayer", a misspelt name included, falls back to the retire
// page's event.
const Event<DogFoodCall>& DogfoodIcon::pickEventOf(std::string_view useType) {
    return useType == "RoleReBirthLayer" ? kRebirthPick : kFirePick;
}

DogfoodIcon::DogfoodIcon(std::string useType) : BaseLayer(std::string(kLayout)), useType_(std::move(useType)) {
    setClassName("DogfoodIcon");
}

void DogfoodIcon::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    button_ = find("btn_icon");
    info_ = find("panel_info");
    empty_ = find("panel_empty");
    find("img_zhu")->setVisible(false);
    find("img_zhezhao")->setVisible(false);
}

void DogfoodIcon::registerEvents() {
    onClick(*button_, [this] { onIconTap(); });
    onClick("btn_chongzhi", [this] { onRemoveTap(); });
    // The id is compared when the event arrives, not when the listener is set, so an icon that has
    // been given another entry follows the new one. An add picks the whole stack: with maxnum_ 12
    // the label becomes 12/12, and a drop takes it to 0.
    listen(pickEventOf(useType_), [this](const DogFoodCall& call) {
        if (call.id == id_) changeNum(call.add ? maxnum_ : 0);
    });
}

void DogfoodIcon::setRoleGmId(std::int64_t gmId, int count) {
    find("img_soul")->setVisible(false);
    find("txt_num")->setVisible(false);
    type_ = kHero;
    id_ = gmId;
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
    if (!hero) return;
    find("img_zhu")->setVisible(inAnyAssist(gmId));
    std::string name = hero->name;
    if (hero->starlevel > 0) name += "+" + std::to_string(hero->starlevel);
    find<QKLabel>("txt_name")->setText(name);
    // A hero is a single piece, so its count is 0 or 1. This must be set before changeNum, which
    // prints it.
    maxnum_ = 1;
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(hero->getIconPath());
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(hero->GetQuality()));
    find("img_soul1")->setVisible(true);
    auto* job = find<QKImage>("img_zhiye");
    job->setTexture("ui_new/fight/zhiye_" + hero->outline + ".png");
    job->setVisible(true);
    auto* martial = find<QKImage>("img_martialLevel");
    martial->setTexture(data::GetFightRoleIconByWuXueLevel(hero->martialLevel));
    martial->setVisible(true);
    auto* level = find<QKLabel>("txt_lv");
    level->setText(std::to_string(hero->level));
    level->setVisible(true);
    // Has to follow the lines that show the level: for a picked hero changeNum hides txt_lv again
    // and shows 1/1.
    changeNum(count);
    kit::addPieceImg(*icon, std::nullopt, false);
    find("img_chuzhan")->setVisible(false);
}

void DogfoodIcon::setSoulId(int itemId, int count) {
    type_ = kSoul;
    id_ = itemId;
    const auto item = the<model::BagManager>().getItemById(itemId);
    if (!item) return;
    // The size of the stack at this moment. A later change in the bag reaches the icon only when
    // setSoulId is called again.
    maxnum_ = item->num;
    find("img_zhiye")->setVisible(false);
    find("img_martialLevel")->setVisible(false);
    find("txt_lv")->setVisible(false);
    const auto* row = data::ItemData().objectByID(itemId);
    if (!row) return;
    auto* icon = find<QKImage>("img_icon");
    auto* frame = find<QKImage>("img_quality");
    // Experience souls belong to no hero: name, picture and quality come from the item row, and
    // the line-up mark is hidden. Other souls borrow the face of the hero they belong to.
    if (row->kind == kExpSoulKind) {
        find<QKLabel>("txt_name")->setText(row->name);
        icon->setTexture("icon/roleicon/" + row->getDisplay() + ".png");
        frame->setTexture(data::GetColorIconByQuality(row->quality));
        find("img_chuzhan")->setVisible(false);
    } else {
        // The main hero's soul finds its hero by the player's profession and bears the player's
        // name; for other souls the row's usable field holds the hero's id.
        const data::RoleRow* role = itemId == kMainHeroSoul
                                        ? data::RoleData().objectByID(the<model::MainPlayer>().getProfession())
                                        : data::RoleData().objectByID(row->usable);
        if (!role) return;
        find<QKLabel>("txt_name")
            ->setText(itemId == kMainHeroSoul ? the<model::MainPlayer>().getPlayerName() : row->name);
        icon->setTexture(role->getIconPath());
        frame->setTexture(data::GetColorIconByQuality(role->quality));
        // The player may hold souls of a hero not yet owned, hence the null test before pos is
        // read.
        const auto owned = the<model::CardRoleManager>().getRoleById(role->id);
        find("img_chuzhan")->setVisible(owned && owned->pos != 0);
        kit::addPieceImg(*icon, kit::MarkedGoods(1, itemId), true);
    }
    find("img_soul")->setVisible(true);
    find("img_soul1")->setVisible(false);
    changeNum(count);
}

// Stores the count without clamping it, so callers must keep it within 0 and maxnum_. For a stack
// of 12, a count of 5 shows "5/12" and the put-back button, while 0 shows "12" and no button. A
// hero with count 0 shows no number.
void DogfoodIcon::changeNum(int count) {
    num_ = count;
    auto* number = find<QKLabel>("txt_num");
    find("btn_chongzhi")->setVisible(count > 0);
    find("img_zhezhao")->setVisible(false);
    if (count > 0) {
        number->setText(std::to_string(count) + "/" + std::to_string(maxnum_));
        number->setVisible(true);
    } else {
        number->setText(std::to_string(maxnum_));
        number->setVisible(type_ == kSoul);
    }
    // For a hero the level and the count take turns. Souls are left out because setSoulId has
    // already hidden their level.
    if (type_ == kHero) find("txt_lv")->setVisible(count == 0);
}

void DogfoodIcon::onIconTap() {
    // A fully picked entry ignores further taps: a hero at 1 of 1, or a stack of 12 at 12. Without
    // a page there is nobody to ask.
    if (!logic_ || num_ >= maxnum_) return;
    if (type_ == kSoul) return logic_->addCatFood(static_cast<int>(id_), *this, maxnum_);
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(id_);
    if (!hero) return;
    // A page without room refuses at once, so that no piece comes off a hero that is not picked.
    if (hero->getEquipment().length() == 0 || !logic_->hasRoom()) return logic_->addDogFood(id_, *this);
    // Pieces a retired or reborn hero wears come off first: one request each, then the pick without waiting.
    const std::string question = data::text(useType_ == "RoleFireLayer" ? "eatRoleIcon_tips1" : "eatRoleIcon_tips2");
    // The answer comes later, so the closure keeps its own copy of the id and only a weak
    // reference to the icon, which may be gone by then.
    const std::int64_t gmId = id_;
    const auto weak = std::static_pointer_cast<DogfoodIcon>(shared());
    the<connection::CommonManager>().showOperateSureLayer(
        [gmId, weak = std::weak_ptr<DogfoodIcon>(weak)](const std::any&) {
            const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
            auto icon = weak.lock();
            // Tested before the loop, so that no piece comes off when the hero or the icon has
            // vanished while the question was open.
            if (!hero || !icon) return;
            // Slots count from 1 to kSlots inclusive; an empty slot sends no request.
            for (int slot = 1; slot <= model::RoleEquipment::kSlots; ++slot)
                if (const auto piece = hero->getEquipment().GetEquipByType(slot))
                    the<model::EquipmentManager>().unEquipmentChange(hero->id, piece->gmId);
            if (icon->logic_) icon->logic_->addDogFood(gmId, *icon);
        },
        nullptr, {.msg = question});
}

void DogfoodIcon::onRemoveTap() {
    if (!logic_ || num_ == 0) return;
    // Souls go back one at a time, a hero as a whole.
    if (type_ == kSoul) return logic_->delCatFood(static_cast<int>(id_), *this, 1);
    logic_->delDogFood(id_, *this);
}

}  // namespace nf::retirement

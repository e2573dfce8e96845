/*
 * Gathers up to six spare heroes and soul stacks, works out what they would return and sends the
 * retirement once the player confirms. The picks live in three containers that have to change
 * together: slots_ keeps the order of the places, dogfood_ the hero ids and catfood_ the souls
 * with their amounts. The add and delete methods are handed the icon to update, while place taps
 * and autoAdd change the picks directly and report them through announce. When the retirement
 * result arrives, the picks are cleared first and the candidate lists are then rebuilt from the
 * managers.
 */
#include "game/features/retirement/RoleFireLayer.h"

#include <algorithm>

#include "framework/core/Value.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/retirement/HermitSure.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::retirement {
namespace {

// The kind buildLists asks the bag for. Experience souls have kind 3, so they are not requested as
// candidates.
constexpr int kNormalSoulKind = 1;
std::string slotName(int place) { return "btn_add_" + std::to_string(place); }

// Null when no test driver is registered, so callers check it before use.
AutoTestManager* tester() { return Game::current().find<AutoTestManager>(); }

/// The test driver's names of a candidate's two faces: numbered from 1 for a candidate, plain for an empty place.
void nameFaces(DogfoodIcon& icon, std::optional<int> candidate) {
    auto* tests = tester();
    if (!tests) return;
    const std::string suffix = candidate ? "_" + std::to_string(*candidate) : std::string();
    tests->addAutoTestName(*icon.emptyFace(), "panel_empty" + suffix);
    tests->addAutoTestName(*icon.infoFace(), "panel_info" + suffix);
}

/// Heroes on none of the fight line-ups' nine places, lowest quality first, the main hero left out.
QKArray<std::shared_ptr<model::CardRole>> notUsedHeroes() {
    QKArray<std::shared_ptr<model::CardRole>> list;
    for (const auto& hero : the<model::CardRoleManager>().getNotUsed())
        if (!hero->getIsMainPlayer()) list.push(hero);
    list.sort([](const auto& a, const auto& b) { return a->GetQuality() <= b->GetQuality(); });
    return list;
}

/// The hero row a soul names; item 2000 is the main hero's soul.
const data::RoleRow* soulHeroRow(int itemId, const data::ItemRow& row) {
    // The item's usable column is tried first. Only when it names no hero does item 2000 fall back
    // to the row of the player's profession; for other items the result stays null, and callers
    // have to handle that.
    const auto* role = data::RoleData().objectByID(row.usable);
    if (!role && itemId == kMainHeroSoul) role = data::RoleData().objectByID(the<model::MainPlayer>().getProfession());
    return role;
}

}  // namespace

RoleFireLayer::RoleFireLayer() : RetirePage(std::string(kLayout)) {
    setClassName("RoleFireLayer");
    setName("RoleFireLayer");
}

void RoleFireLayer::initUI(const WidgetPtr& ui) {
    RetirePage::initUI(ui);
    // Read once per page set-up and reused by each preview, so the tables must be loaded before
    // this runs.
    percents_ = RefundPercents::fromConstants();
    // The list calls this for each cell to fill it from the current tab. Cell indexes start at 0
    // and objectAt counts from 1, so cell 0 shows candidate 1. The picked mark comes from dogfood_
    // or catfood_, not from the icon, so a cell filled again still shows the right state.
    makeList("RoleFireLayer", [this](DogfoodIcon& icon, int index) {
        if (selectType_ == kHeroes) {
            const auto* hero = roleList_.objectAt(index + 1);
            nameFaces(icon, hero ? std::optional(index + 1) : std::nullopt);
            if (!hero) return false;
            const bool picked = std::count(dogfood_.begin(), dogfood_.end(), (*hero)->gmId) > 0;
            icon.setRoleGmId((*hero)->gmId, picked ? 1 : 0);
            return true;
        }
        const auto* soul = soulList_.objectAt(index + 1);
        nameFaces(icon, soul ? std::optional(index + 1) : std::nullopt);
        if (!soul) return false;
        const SoulPick* record = soulRecord((*soul)->id);
        icon.setSoulId((*soul)->id, record ? record->num : 0);
        return true;
    });
    // selectType_ starts as kSouls without a call to selectType, so the tab images are set here
    // before the first list is shown.
    lookTabs();
    refreshUI();
}

void RoleFireLayer::registerEvents() {
    onClick("btn_xiahun", [this] { selectType(kSouls); });
    onClick("btn_xiake", [this] { selectType(kHeroes); });
    onClick("btn_help", [] { openHermitHelp(); });
    onClick("btn_addAll", [this] { autoAdd(); });
    onClick("btn_guiyin", [this] { retire(); });
    // The place number is captured by value: each handler outlives the loop and needs its own
    // number, from 1 to 6.
    for (int place = 1; place <= kSlots; ++place) onClick(slotName(place), [this, place] { tapSlot(place); });
    // Clearing comes before refreshing because the list cells and the places read the picks; in
    // the other order they would be drawn with heroes and souls that have just been retired.
    listen(model::CardRoleManager::ROLE_HERMIT_RESULT, [this] {
        onclear();
        refreshUI();
    });
}

void RoleFireLayer::removeEvents() {
    RetirePage::removeEvents();
    onclear();
}

// All three containers are emptied together, since foodNum counts slots_ while the refund reads
// the other two. The places are redrawn only while the page has its widgets.
void RoleFireLayer::onclear() {
    dogfood_.clear();
    catfood_.clear();
    slots_.clear();
    if (ui()) drawSlots();
}

void RoleFireLayer::buildLists() {
    roleList_ = notUsedHeroes();
    soulList_ = the<model::BagManager>().getItemByKind(static_cast<int>(data::EnumGameItemType::Soul),
                                                       std::optional<std::string>(std::to_string(kNormalSoulKind)));
    soulList_.sort([](const auto& a, const auto& b) { return a->quality <= b->quality; });
}

// Rebuilds both lists, not just the visible one, so that a later tab change can show the other
// without asking the managers again. The picks are left as they are.
void RoleFireLayer::refreshUI() {
    buildLists();
    if (auto* tests = tester()) {
        tests->sendAutoTestmsg("SoulList", soulIds());
        tests->sendAutoTestmsg("RoleList", heroIds());
    }
    drawSlots();
    showCandidates(selectType_ == kHeroes ? roleList_.length() : soulList_.length());
}

Value RoleFireLayer::soulIds() const {
    Value::Array ids;
    for (const auto& soul : soulList_) ids.emplace_back(soul->id);
    return ids;
}

Value RoleFireLayer::heroIds() const {
    Value::Array ids;
    for (const auto& hero : roleList_) ids.emplace_back(static_cast<long long>(hero->gmId));
    return ids;
}

// Switches the visible list only. The picks of the other kind stay, so heroes and souls can be
// mixed in the six places.
void RoleFireLayer::selectType(int type) {
    selectType_ = type;
    lookTabs();
    const bool heroes = type == kHeroes;
    if (auto* tests = tester()) {
        if (auto* view = rows_.view())
            tests->addAutoTestName(*view, (heroes ? "roleListLen_" : "soulListLen_") +
                                              std::to_string(heroes ? roleList_.length() : soulList_.length()));
        tests->sendAutoTestmsg(heroes ? "roleList" : "soulList", heroes ? heroIds() : soulIds());
    }
    showCandidates(heroes ? roleList_.length() : soulList_.length());
}

void RoleFireLayer::lookTabs() {
    const bool souls = selectType_ == kSouls;
    find<QKButton>("btn_xiahun")
        ->setTextureNormal(souls ? "ui_new/rolebreakthrough/xl_xiahun_btn.png"
                                 : "ui_new/rolebreakthrough/xl_xiahun1_btn.png");
    find<QKButton>("btn_xiake")
        ->setTextureNormal(souls ? "ui_new/rolebreakthrough/xl_xiake1_btn.png"
                                 : "ui_new/rolebreakthrough/xl_xiake_btn.png");
}

// Finds the picked stack of this soul, or null. The pointer leads into catfood_, so it must not be
// used after an entry has been added or erased.
SoulPick* RoleFireLayer::soulRecord(int itemId) {
    for (auto& record : catfood_)
        if (record.id == itemId) return &record;
    return nullptr;
}

// Puts a hero in the next free place. With six places filled it only shows a toast, and a hero no
// longer owned is ignored, so the icon changes only when the pick is really made.
void RoleFireLayer::addDogFood(std::int64_t gmId, DogfoodIcon& icon) {
    if (foodNum() >= kSlots) return void(toastMessage(data::text("roleFireLayer_tips4")));
    if (!the<model::CardRoleManager>().getRoleByGmid(gmId)) return;
    icon.changeNum(1);
    dogfood_.push_back(gmId);
    slots_.push_back({kHeroes, gmId});
    // After the push foodNum is the number of the new place, and no other place has changed, so
    // one redraw is enough.
    drawSlot(foodNum());
}

void RoleFireLayer::delDogFood(std::int64_t gmId, DogfoodIcon& icon) {
    if (foodNum() == 0) return void(toastMessage(data::text("roleFireLayer_not_delete")));
    if (!the<model::CardRoleManager>().getRoleByGmid(gmId)) return;
    icon.changeNum(0);
    dogfood_.erase(std::remove(dogfood_.begin(), dogfood_.end(), gmId), dogfood_.end());
    removeSlot(kHeroes, gmId);
}

// The first call picks the whole stack and later calls raise a lowered amount by one, up to what
// the bag holds. With 10 owned, the first call gives 10; after delCatFood takes 3 the amount is 7,
// and the next call makes it 8.
void RoleFireLayer::addCatFood(int itemId, DogfoodIcon& icon, int /*maxnum*/) {
    SoulPick* record = soulRecord(itemId);
    // The limit applies only to a soul that is not picked yet: raising a stack that already has a
    // place works even when all six are filled.
    if (!record && foodNum() >= kSlots) return void(toastMessage(data::text("roleFireLayer_tips4")));
    const auto item = the<model::BagManager>().getItemById(itemId);
    if (!item || !data::ItemData().objectByID(itemId)) return;
    if (!record) {
        catfood_.push_back({itemId, item->num});
        slots_.push_back({kSouls, itemId});
        // The pointer is taken after the push, because growing the vector can move its elements.
        record = &catfood_.back();
    } else {
        record->num = std::min(item->num, record->num + 1);
    }
    icon.changeNum(record->num);
    drawSlots();
}

void RoleFireLayer::delCatFood(int itemId, DogfoodIcon& icon, int count) {
    if (foodNum() == 0) return void(toastMessage(data::text("roleFireLayer_not_delete")));
    if (!data::ItemData().objectByID(itemId)) return;
    SoulPick* record = soulRecord(itemId);
    if (!record) return;
    // The amount may drop below zero here: 3 picked minus a count of 5 gives -2. The icon then
    // shows 0 and the entry is removed below. While something is left, the stack keeps its place.
    record->num -= count;
    icon.changeNum(std::max(record->num, 0));
    if (record->num > 0) return drawSlots();
    catfood_.erase(
        std::remove_if(catfood_.begin(), catfood_.end(), [itemId](const SoulPick& p) { return p.id == itemId; }),
        catfood_.end());
    removeSlot(kSouls, itemId);
}

// Both kind and id are compared because a hero's instance id and a soul's goods id may be the same
// number. Entries behind the removed one move up, so all places are redrawn: taking out place 2 of
// 4 moves 3 to 2 and 4 to 3, and empties 4.
void RoleFireLayer::removeSlot(int kind, std::int64_t id) {
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [&](const Slot& slot) { return slot.kind == kind && slot.id == id; }),
                 slots_.end());
    drawSlots();
}

// Tapping a filled place takes its whole entry out, a soul stack with its full amount. An empty
// place does nothing, and that check also keeps the index below inside slots_.
void RoleFireLayer::tapSlot(int place) {
    if (place > foodNum()) return;
    const Slot slot = slots_[std::size_t(place - 1)];
    if (slot.kind == kHeroes)
        dogfood_.erase(std::remove(dogfood_.begin(), dogfood_.end(), slot.id), dogfood_.end());
    else
        catfood_.erase(
            std::remove_if(catfood_.begin(), catfood_.end(), [&](const SoulPick& p) { return p.id == slot.id; }),
            catfood_.end());
    // Only icons of the visible list need the news. The other list reads the picks afresh when its
    // tab is opened.
    if (slot.kind == selectType_) announce(false, slot.id);
    removeSlot(slot.kind, slot.id);
}

void RoleFireLayer::drawSlots() {
    for (int place = 1; place <= kSlots; ++place) drawSlot(place);
}

// Places count from 1 and the filled ones come first, so a place is filled when its number does
// not exceed foodNum.
void RoleFireLayer::drawSlot(int place) {
    auto* button = find(slotName(place));
    auto* icon = static_cast<QKImage*>(button->getChildByName("img_icon"));
    auto* frame = static_cast<QKImage*>(button->getChildByName("img_quality"));
    auto* count = static_cast<QKLabel*>(button->getChildByName("txt_num"));
    const bool filled = place <= foodNum();
    icon->setVisible(filled);
    frame->setVisible(filled);
    // Hidden up front because a hero has no amount, and the place may have shown a soul before.
    count->setVisible(false);
    if (!filled) return;
    const Slot& slot = slots_[std::size_t(place - 1)];
    if (slot.kind == kHeroes) {
        const auto hero = the<model::CardRoleManager>().getRoleByGmid(slot.id);
        if (!hero) return;
        icon->setTexture(hero->getIconPath());
        frame->setTexture(data::GetColorIconByQuality(hero->GetQuality()));
        // Heroes pass false and normal souls true: entries shift between places, so one button can
        // show a soul and later a hero.
        kit::addPieceImg(*icon, std::nullopt, false);
        return;
    }
    // Slot ids are 64 bits wide to fit hero instance ids; soul ids were stored from an int, so
    // nothing is lost.
    const int itemId = static_cast<int>(slot.id);
    const auto item = the<model::BagManager>().getItemById(itemId);
    const SoulPick* record = soulRecord(itemId);
    const auto* row = data::ItemData().objectByID(itemId);
    const auto* role = row ? soulHeroRow(itemId, *row) : nullptr;
    if (!item || !record || !role) return;
    icon->setTexture(role->getIconPath());
    frame->setTexture(data::GetColorIconByQuality(role->quality));
    if (row->kind != kExpSoulKind) kit::addPieceImg(*icon, kit::MarkedGoods(1, itemId), true);
    // Picked amount over owned amount, such as 7/10.
    count->setText(std::to_string(record->num) + "/" + std::to_string(item->num));
    count->setVisible(true);
}

bool RoleFireLayer::soulHeroInMainLineup(int itemId) const {
    const auto* row = data::ItemData().objectByID(itemId);
    const auto* role = row ? soulHeroRow(itemId, *row) : nullptr;
    if (!role) return false;
    const auto hero = the<model::CardRoleManager>().getRoleById(role->id);
    // The soul's hero counts as lined up only if the player owns that hero and its pos is not 0.
    return hero && hero->pos != 0;
}

void RoleFireLayer::announce(bool add, std::int64_t id) {
    the<Director>().dispatch(DogfoodIcon::pickEventOf("RoleFireLayer"), DogFoodCall{add, id});
}

// Fills the free places from the visible list in its order, skipping what is already picked and
// anything of quality 4 or more. Souls go in as whole stacks, and those whose hero stands in the
// line-up are passed over. High quality entries can still be picked by hand.
void RoleFireLayer::autoAdd() {
    if (foodNum() >= kSlots) return;
    if (selectType_ == kHeroes) {
        for (const auto& hero : roleList_) {
            if (foodNum() >= kSlots) break;
            if (std::count(dogfood_.begin(), dogfood_.end(), hero->gmId) || hero->GetQuality() >= kHighQuality)
                continue;
            dogfood_.push_back(hero->gmId);
            slots_.push_back({kHeroes, hero->gmId});
            drawSlot(foodNum());
            announce(true, hero->gmId);
        }
        return;
    }
    for (const auto& soul : soulList_) {
        if (foodNum() >= kSlots) break;
        const auto* row = data::ItemData().objectByID(soul->id);
        if (!row || soulRecord(soul->id) || row->quality >= kHighQuality || soulHeroInMainLineup(soul->id)) continue;
        catfood_.push_back({soul->id, soul->num});
        slots_.push_back({kSouls, soul->id});
        drawSlot(foodNum());
        announce(true, soul->id);
    }
}

Refund RoleFireLayer::preview() const {
    std::vector<const model::CardRole*> heroes;
    // Shares ownership of the heroes until the refund is computed, as the other vector holds bare
    // pointers. Moving the shared pointer does not move the hero, so the address stored just
    // before stays valid.
    std::vector<std::shared_ptr<model::CardRole>> held;
    for (const auto gmId : dogfood_)
        if (auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId)) {
            heroes.push_back(hero.get());
            held.push_back(std::move(hero));
        }
    return retireRefund(heroes, catfood_, percents_);
}

void RoleFireLayer::retire() {
    if (foodNum() == 0) return void(toastMessage(data::text("roleFireLayer_tips5")));
    const Refund refund = preview();
    HermitSure::open(refund.display(), data::text(refund.highQuality ? "roleFireLayer_tips2" : "roleFireLayer_tips3"),
                     refund.highQuality ? HermitSure::kHighQualityTitle : HermitSure::kPlainTitle,
                     [heroes = dogfood_, souls = catfood_] {
                         std::vector<model::ItemCount> counts;
                         for (const auto& s : souls) counts.push_back({s.id, s.num});
                         the<model::CardRoleManager>().roleHermit(heroes, counts);
                     });
}

}  // namespace nf::retirement

/*
 * Shows who defends each of the four parts and lets the player join one. refreshUI copies the
 * defenders from race() into columns_, and the counts, the join buttons, the rows and the full
 * check in joinPart all work on that copy. It runs on every show and on RECEIVE_SIGN_UP_INFO, and
 * relies on the row lists initUI has built. Joining only sends a request, so the columns stay as
 * they are until the next refresh.
 */
#include "game/features/escort/BiaocheBaoMingList.h"

#include <algorithm>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaocheBaoMingList> biaocheBaoMingListRegistration{
    std::string(BiaoCheManager::kSignUpListPath)};

// Ordered by part type, with type 1 at index 0: partCapacity(3) reads EscortAgencyFillUpWheel. A
// new order here would give parts each other's capacity.
constexpr std::string_view kCapacityKeys[] = {"EscortAgencyFillUpArmor", "EscortAgencyFillUpFlag",
                                              "EscortAgencyFillUpWheel", "EscortAgencyFillUpCarriage"};

bool leads() { return the<guild::FactionManager>().getPostInFaction() == guild::FactionManager::Leader; }

}  // namespace

int partCapacity(int partType) {
    // A type outside 1 to 4 has no key, so it gets capacity 0 without touching the array.
    if (partType < 1 || partType > BiaocheBaoMingList::kParts) return 0;
    return static_cast<int>(data::ConstantData().getValue(kCapacityKeys[partType - 1]));
}

BiaocheBaoMingList::BiaocheBaoMingList() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaocheBaoMingList");
    setLayerName(std::string(BiaoCheManager::kSignUpListPath));
}

QKWidget* BiaocheBaoMingList::columnPart(int partType, std::string_view name) const {
    // Builds a path below the part's own panel, such as panel_zhenlie2.txt_number for part 2.
    // initUI, registerEvents and refreshUI dereference some results unchecked, so the layout has
    // to hold Panel_role and btn_liji in all four panels.
    return find("panel_zhenlie" + std::to_string(partType) + "." + std::string(name));
}

void BiaocheBaoMingList::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* model = find("panel_role_cell");
    // The shared reference is taken before the model leaves its parent, so the template stays
    // alive once the parent lets go of it.
    cellTemplate_ = std::static_pointer_cast<QKWidget>(model->shared());
    cellTemplate_->removeFromParent();
    const auto size = cellTemplate_->getSize();
    for (int part = 1; part <= kParts; ++part) {
        // The factory holds its own reference to the template, and the fill callback knows its
        // part by value, so one fillCell serves all four lists.
        list(part) = kit::RowList(
            *columnPart(part, "Panel_role"),
            [kept = cellTemplate_] {
                auto copy = kept->clone();
                copy->setVisible(true);
                return copy;
            },
            size, [this, part](QKWidget& cell, int index) { fillCell(part, cell, index); });
    }
}

void BiaocheBaoMingList::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_bianji", [this] { editClick(); });
    for (int part = 1; part <= kParts; ++part) onClick(*columnPart(part, "btn_liji"), [this, part] { joinPart(part); });
    listen(BiaoCheManager::RECEIVE_SIGN_UP_INFO, [this] {
        refreshUI();
        toastMessage(data::text("KingWarSignUpSuccess"));
    });
}

void BiaocheBaoMingList::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void BiaocheBaoMingList::refreshUI() {
    const auto me = the<model::MainPlayer>().getPlayerId();
    for (int part = 1; part <= kParts; ++part) {
        Column& column = columns_[std::size_t(part - 1)];
        column.defenders = race().getSignUpInfo(part);
        kit::setLabelText(columnPart(part, "txt_number"),
                          std::to_string(column.defenders.size()) + "/" + std::to_string(partCapacity(part)));
        // A record without an id counts as id 0. The check is made for each part alone: joining
        // one part greys that part's button and leaves the others open.
        const bool joined =
            std::ranges::any_of(column.defenders, [me](const PlayerRecord& p) { return p.playerId.value_or(0) == me; });
        auto* join = columnPart(part, "btn_liji");
        join->setGrayEnabled(joined);
        join->setTouchEnabled(!joined);
    }
    find("btn_bianji")->setVisible(leads());
    // Runs after the copies are in place because fillCell reads its rows from columns_; counts set
    // earlier would meet the previous defenders.
    for (int part = 1; part <= kParts; ++part)
        columns_[std::size_t(part - 1)].rows.setCount(int(columns_[std::size_t(part - 1)].defenders.size()));
}

void BiaocheBaoMingList::fillCell(int partType, QKWidget& cell, int index) {
    const auto& defenders = columns_[std::size_t(partType - 1)].defenders;
    auto* empty = kit::part(cell, "img_putongdi");
    auto* filled = kit::part(cell, "img_putong");
    // Points into the column's vector, so it is good only until the next refresh replaces that
    // vector. An index past the end gives null and draws the empty cell.
    const PlayerRecord* p = index < int(defenders.size()) ? &defenders[std::size_t(index)] : nullptr;
    const std::string icon = p ? roleIcon(p->useCoin.value_or(kDefaultRole)) : std::string();
    empty->setVisible(icon.empty());
    filled->setVisible(!icon.empty());
    // An icon is only looked up for an existing record, so past this line p is not null.
    if (icon.empty()) return;
    if (auto* head = kit::part<QKImage>(*filled, "img_touxiang")) {
        head->setTexture(icon);
        kit::addFrameImg(*head, p->frameId.value_or(1));
        kit::addInfoListen(*head, true, kGuildMemberInfo, p->playerId.value_or(0));
    }
    kit::setLabelText(kit::part(*filled, "txt_name"), p->playerName.value_or(""));
    kit::setLabelText(kit::part(*filled, "txt_num"), std::to_string(p->power.value_or(0)));
}

void BiaocheBaoMingList::joinPart(int partType) {
    // Equality already means full: with capacity 10, ten defenders are refused and nine pass. The
    // count is that of the last refresh. This check comes first, so a player without a guild who
    // picks a full part is told that it is full.
    if (partCapacity(partType) <= int(columns_[std::size_t(partType - 1)].defenders.size())) {
        toastMessage(data::text("BiaoCheBaoMing_txt"));
        return;
    }
    // A missing guild id is treated like 0, as no guild.
    if (the<guild::FactionManager>().getPersonalInfo().guildId.value_or(0) == 0) {
        toastMessage(data::text("BiaoCheBaoSignUp_txt"));
        return;
    }
    race().requestSignUp(partType);
}

void BiaocheBaoMingList::editClick() {
    // Asked again at the click, since the button's visibility dates from the last refreshUI and
    // the post may have changed since.
    if (!leads()) {
        toastMessage(data::text("common_no_power"));
        return;
    }
    race().openEditChangeLayer();
}

}  // namespace nf::escort

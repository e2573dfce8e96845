/*
 * Fills a grid with the player's unlocked head icons and sends the server a request for the one
 * tapped. Each showing takes the id list from the head icon manager, gives each id a quality,
 * sorts the result into entries_ and sets the grid's slot count, after which the slots are filled
 * by index from entries_. A tap changes nothing locally: the popup waits for the manager's
 * Set_Icon event and then closes itself. The grid must exist before the events are registered,
 * since the drag hint listens on its view.
 */
#include "game/features/profile/ChangeIconLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/HeroRowTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/PlayerHeadIconManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::profile {

namespace {
ScreenRegistration<ChangeIconLayer> changeIconLayerRegistration{std::string(ChangeIconLayer::kPath)};

constexpr int kMinRows = 2, kEmptyRows = 4;
// The head shown for an id without a hero row.
constexpr int kFallbackHead = 77;
constexpr int kLowestQuality = 1;

// 0 stands for a hero that is not owned, and iconQuality relies on it to go on to its next source.
int ownedQuality(int heroId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const auto hero = heroes ? heroes->getRoleById(heroId) : nullptr;
    return hero ? hero->quality : 0;
}

// The first source that gives a quality other than 0 wins: for a leading role the main hero's own,
// then that of the owned hero with this id, then the table row, then 1. With a main hero of
// quality 5, a leading role's icon ranks as 5 even if its row says 3.
int iconQuality(int heroId) {
    if (data::ProtagonistData().IsMainPlayer(heroId))
        if (const int q = ownedQuality(the<model::MainPlayer>().getProfession())) return q;
    if (const int q = ownedQuality(heroId)) return q;
    const auto* row = data::RoleData().objectByID(heroId);
    return row ? row->quality : kLowestQuality;
}
}  // namespace

std::vector<IconEntry> iconEntries() {
    std::vector<IconEntry> out;
    const auto& list = the<model::PlayerHeadIconManager>().getIconList();
    // A list that is not there yet counts as empty, which leads to the grid of empty slots.
    for (int id : list.value_or(std::vector<int>{})) out.push_back({id, iconQuality(id)});
    // Quality decides first and the id breaks ties: id 12 of quality 4, id 7 of quality 5 and id 3
    // of quality 4 come out as 7, 3, 12.
    std::stable_sort(out.begin(), out.end(), [](const IconEntry& a, const IconEntry& b) {
        return a.quality != b.quality ? a.quality > b.quality : a.id < b.id;
    });
    return out;
}

// No entries give 4 rows, 3 entries are raised from one row to 2, and 11 round up to 3.
int iconRows(int entries) {
    if (entries == 0) return kEmptyRows;
    return std::max(kMinRows, (entries + ChangeIconLayer::kColumns - 1) / ChangeIconLayer::kColumns);
}

ChangeIconLayer::ChangeIconLayer() : BaseLayer(std::string(kLayout)) { setClassName("ChangeIconLayer"); }

void ChangeIconLayer::open() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    alerts.show();
}

void ChangeIconLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("img_di2")->setVisible(false);
    // Only the slot template and the fill callback are set here; the number of slots comes with
    // each onShow.
    grid_ = kit::RowList(*find("panel_head"), *find("HeadCell"), [this](QKWidget& slot, int i) { fillSlot(slot, i); },
                         {.perRow = kColumns});
}

void ChangeIconLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    // While a finger drags the grid the hint shows; it hides when the touch ends. The grid takes the touches
    // itself, so that nothing lies over its slots.
    if (auto* view = grid_.view()) {
        view->addZQListener(QKWIDGET_TOUCHMOVED, [this] { find("img_di2")->setVisible(true); });
        for (const auto& ended : {QKWIDGET_TOUCHENDED, QKWIDGET_TOUCHCANCELLED})
            view->addZQListener(ended, [this] { find("img_di2")->setVisible(false); });
    }
    // Names this layer for closing instead of calling close() as the button does, because the
    // confirmation arrives in its own time and not from a tap on this popup.
    listen(model::PlayerHeadIconManager::Set_Icon, [this](int) { the<AlertManager>().closeLayer(*this); });
}

void ChangeIconLayer::onShow() {
    BaseLayer::onShow();
    // Has to come before setCount, as the slots are filled from entries_.
    entries_ = iconEntries();
    const int rows = iconRows(static_cast<int>(entries_.size()));
    // Counts whole rows, so the last one is padded: 11 entries make 15 slots, and the 4 beyond the
    // list are filled as empty ones.
    grid_.setCount(rows * kColumns);
    if (auto* tests = Game::current().find<AutoTestManager>(); tests && grid_.view())
        tests->addAutoTestName(*grid_.view(), "tableViewLen_" + std::to_string(rows));
}

void ChangeIconLayer::fillSlot(QKWidget& slot, int index) {
    auto* frame = dynamic_cast<QKPanel*>(slot.getChildByName("img_pinzhiditu1"));
    if (!frame) return;
    // The index is tested first, since padding slots lie beyond the end of entries_. An id of 0 or
    // less is shown as an empty slot too.
    const bool shown = index < static_cast<int>(entries_.size()) && entries_[index].id > 0;
    frame->setVisible(shown);
    const int id = shown ? entries_[index].id : 0;
    if (auto* tests = Game::current().find<AutoTestManager>())
        tests->addAutoTestName(slot, "HeadCell_" + std::to_string(index + 1));
    if (shown) {
        // The frame takes the entry's quality, which may come from an owned hero, while the
        // picture comes from the table row.
        frame->setBackGroundImage(data::GetColorIconByQuality(entries_[index].quality));
        const auto* row = data::RoleData().objectByID(id);
        // An icon without a hero row still gets a face, and its tap still asks for its own id, not
        // for the fallback's.
        if (!row) row = data::RoleData().objectByID(kFallbackHead);
        if (auto* head = dynamic_cast<QKImage*>(frame->getChildByName("img_touxiang")); head && row)
            head->setTexture(row->getIconPath());
    }
    frame->setTouchEnabled(true);
    // The id is captured, not the index, so a tap asks for the icon that was drawn even if
    // entries_ has been rebuilt since.
    frame->addZQListener(QKWIDGET_CLICK, [this, id] {
        play_press();
        tableCellClick(id);
    });
}

// An empty slot carries id 0 and ends in a message, so no request goes out for it.
void ChangeIconLayer::tableCellClick(int heroId) {
    if (heroId == 0) return (void)toastMessage(data::text("HeadPicFrame_text5"));
    the<model::PlayerHeadIconManager>().requestChangeIcon(heroId);
}

}  // namespace nf::profile

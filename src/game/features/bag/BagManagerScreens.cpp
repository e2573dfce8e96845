// The bag manager's screen openers, kept beside the screens they open.
#include <string>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagPieceMergeResult.h"
#include "game/features/bag/ItemMergeMore.h"
#include "game/features/bag/OpenChoiceBox.h"
#include "game/features/bag/OpenMore.h"
#include "game/model/BagManager.h"

namespace nf::model {

// The id goes on untouched; the popup's own open() builds and shows it, as with the other one-line
// openers here.
void BagManager::item_Action_OpenChoiceBox(int id) { bag::OpenChoiceBox::open(id); }

void BagManager::openUseMore(int templateId, std::optional<std::vector<int>> choice) {
    bag::OpenMore::open(templateId, std::move(choice));
}

void BagManager::openItemMergeMore(int templateId, int maxNum) { bag::ItemMergeMore::open(templateId, maxNum); }

// The screen has to be queued first, since the call that queues it also returns the instance.
// loadData() has an empty body, so type and kind leave the opened tab as it is.
void BagManager::ShowBagLayer(std::optional<int> type, std::optional<int> kind) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<bag::BagLayer>(bag::BagLayer::kPath);
    screen.loadData(type, kind);
    alerts.show();
}

void BagManager::ShowBagLayerByButtonIndex(int index) {
    // The range is checked before the number is cast to the enum. Indexes 1 to 8 pass; 0 or 9 only
    // writes a log line and opens nothing.
    if (index < 1 || index > bag::BagLayer::kTabs) return logInfo("bag class " + std::to_string(index) + " is unknown");
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<bag::BagLayer>(bag::BagLayer::kPath);
    screen.loadData();
    alerts.show();
    // The index counts from 1 and becomes the class by a plain cast, so the enum's values must
    // keep to the range checked above.
    screen.setSelectedButtonIndex(data::EnumBagItemType(index));
}

void BagManager::openPieceMergeResult(int templateId) { bag::BagPieceMergeResult::open(templateId); }

}  // namespace nf::model

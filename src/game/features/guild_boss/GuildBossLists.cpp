/*
 * Provides the scroll marks, head pictures and duration text that the guild boss lists have in
 * common.
 */
#include "game/features/guild_boss/GuildBossLists.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/RoleTable.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "widgets/QKImage.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::guild_boss {
namespace {

// Tolerance in offset units, so a tiny rounding difference at either end does not light a mark.
constexpr float kSlack = 0.5f;
constexpr int kDefaultHead = 77;

// The offset runs from its negative minimum at the top to 0 at the end. With a minimum of -600,
// -600 shows only the lower mark, -300 both and 0 only the upper one.
void showMarks(QKTableView& list, QKWidget* above, QKWidget* below) {
    const float y = list.getContentOffset().y;
    if (above) above->setVisible(y > list.minContentOffset().y + kSlack);
    if (below) below->setVisible(y < -kSlack);
}

}  // namespace

void watchScrollMarks(QKTableView& list, QKWidget* above, QKWidget* below) {
    list.addZQListener(QKTABLEVIEW_SCROLL, [above, below](QKTableView& view) { showMarks(view, above, below); });
    // The listener runs on scrolling only, so the starting state is set here.
    showMarks(list, above, below);
}

void showHelperHead(QKWidget& head, int heroId, int frameId) {
    const auto* row = data::RoleData().objectByID(heroId);
    if (!row) row = data::RoleData().objectByID(kDefaultHead);
    if (auto* image = dynamic_cast<QKImage*>(&head); image && row) image->setTexture(row->getIconPath());
    kit::addFrameImg(head, frameId);
}

std::string tookText(long long seconds) { return durationText(seconds, kShortUnits, false); }

}  // namespace nf::guild_boss

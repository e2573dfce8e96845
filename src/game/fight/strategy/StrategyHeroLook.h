#pragma once
// How the strategy screens show a hero named by template id: the owned hero, else the hero table's row, so that a
// hero the player no longer owns still shows.
#include <memory>
#include <optional>
#include <string>

namespace nf {
class QKWidget;
}
namespace nf::model {
class CardRole;
}

namespace nf::fight {

struct StrategyHeroLook {
    int quality = 1;
    std::string icon;
    std::string outline;
};

/// The owned hero of a template id, or null.
std::shared_ptr<model::CardRole> ownedHero(int templateId);
/// The look of a hero by template id; none when it is neither owned nor in the table.
std::optional<StrategyHeroLook> strategyHeroLook(int templateId);
/// Fills a hero display ("img_quality", "img_icon", "img_zhiye" inside it) and shows it, or hides it without a hero.
void showStrategyHero(QKWidget& info, const std::optional<StrategyHeroLook>& look);

}  // namespace nf::fight

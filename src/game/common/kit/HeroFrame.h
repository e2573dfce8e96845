#pragma once
// The frame that every hero screen is drawn in: the hero (picture on its quality, name, level, stars, power), what
// the screen knows, what the next step costs and gives, and a button for each operation the screen offers. A screen
// says what to show in content(); the frame draws it, binds the buttons and redraws on refresh():
//
//     kit::HeroFrame::Content RoleStarUpPreviewLayer::content() {
//         return {.title = text("RoleStarUp_title"), .hero = hero.get(), .facts = {...}, .steps = {...},
//                 .actions = {{text("RoleStarUp_go"), [this] { starUp(); }, canStarUp}}};
//     }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/RewardDisplay.h"

namespace nf::model {
class CardRole;
}

namespace nf::kit {

/// At most maxChars characters of a UTF-8 text, with "…" when cut.
std::string clipText(const std::string& text, std::size_t maxChars);
/// "气血 1755" for an attribute type and value, percentages as such.
std::string attributeText(int type, double value);
/// The attributes of a map in ascending type, two to a line.
std::vector<std::string> attributeLines(const std::map<int, double>& attributes, std::size_t maxLines);
/// "战力 1200 → 1350 (+150)", or a fall with its minus sign; "战力 1200 (不变)" when the power stays.
std::string powerChange(long long now, long long after);

class HeroFrame : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/HeroFrame";
    static constexpr int kFacts = 6, kSteps = 4, kActions = 4, kSides = 6;
    /// The facts' lines shown above a row of goods, which takes the place of the others.
    static constexpr int kFactsAboveGoods = 2;
    /// Sides come three to a row: the first row at the panel's foot, the second above it.
    static constexpr int kSidesPerRow = 3;
    /// Characters a line holds; the last line shown may wrap onto the lines left free below it.
    static constexpr std::size_t kLineChars = 23;
    /// Between the facts' pane and the next step's, as the layout has them.
    static constexpr float kPaneGap = 8;

    /// A button: its caption, what a tap does, whether it can be tapped now, and the coins the tap spends. Short
    /// of those coins, a tap opens the coin-shortage dialog (one of the player's coin bags, or coins to buy) and
    /// runs nothing: the player taps again once he has them.
    struct Action {
        std::string caption;
        std::function<void()> run;
        bool enabled = true;
        long long coins = 0;
    };
    /// An object shown in the hero's place (a screen about a piece the hero wears): icon on its quality, name and
    /// three short lines.
    struct Portrait {
        std::string picture;
        std::string name;
        int quality = 0;
        std::string level{}, star{}, power{};
        int stars = 0;
        /// Marks laid on the picture once drawn (a glow of the object's grade, say).
        std::function<void(QKWidget& picture)> decorate{};
    };
    /// What the frame shows. A hero of none shows the template of heroId (a hero the player does not own); a
    /// portrait shows instead of either.
    struct Content {
        std::string title;
        const model::CardRole* hero = nullptr;
        std::optional<int> heroId{};
        std::optional<Portrait> portrait{};
        std::vector<std::string> facts{};
        /// Goods the facts tell of (the pills in the bag, say), as tiles with their names and counts along the
        /// facts' pane foot; with some, only the first kFactsAboveGoods facts show.
        std::vector<RewardDisplay> goods{};
        std::vector<std::string> steps{};
        std::vector<Action> actions{};
        /// Up to six small buttons under the hero, three to a row, each row spread evenly across its panel.
        std::vector<Action> sides{};
        /// Paging through a list of heroes: the buttons show when set.
        std::function<void()> prev{}, next{};
    };

    explicit HeroFrame(std::string className);

    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;
    void onShow() override;
    /// Draws content() again.
    void refresh();
    /// What the frame shows now (tests read it as the player would).
    const Content& shown() const { return shown_; }

protected:
    virtual Content content() = 0;
    /// The hero events after which the screen redraws; screens add their own in registerEvents.
    void redrawOnHeroChanges();

private:
    void drawHero(const Content& c);
    /// The facts' pane reaches down over the next step's place when a screen has no next step.
    void fitFacts(bool hasSteps);
    void drawPortrait(const Portrait& p);
    void drawGoods(const std::vector<RewardDisplay>& goods);
    void bind(QKWidget& button, const Action* action);

    Content shown_;
    RewardStrip goods_;
};

}  // namespace nf::kit

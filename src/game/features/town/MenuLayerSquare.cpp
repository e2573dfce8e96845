// The town square: the five strongest heroes of the main line-up stand on it, the strongest in front in the middle,
// each over its footing; free places show a marker that leads to the line-up, locked ones the level they open at.
// Skeletons are costly, so a square with many new heroes is filled one hero a quarter second, and kept between
// refreshes.
#include <algorithm>
#include <set>

#include "engine/Armature.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/fight/view/FighterArmature.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKImage.h"

namespace nf::town {

namespace {

struct SlotPlace {
    Vec2 hero;  // the foot
    float scale;
};
// Slot 1 is the strongest hero; places are measured from the square's middle.
constexpr SlotPlace kSlots[MenuLayer::kSquareSlots] = {
    {{0, -56}, 1.2f}, {{-150, -26}, 1.1f}, {{150, -26}, 1.1f}, {{-290, 14}, 1.0f}, {{290, 14}, 1.0f},
};
// A free or locked place's marker stands on the place's ground, its sign where a hero's knees would be: drawn a
// hero's chest height above the foot, it read as one more button among the rows.
constexpr float kMarkerAboveFoot = 36;
/// The places behind the others, which stand highest: their raised weapons reach the town's left-hand row first.
constexpr int kFirstBackSlot = 4;
/// How far the back places may stand lower than their own place, by steps of 5.
constexpr float kSinkStep = 5, kDeepestSink = 60, kRounding = 1e-3f;
/// The depths tried for the free back places' pluses, and the rows a finger takes one by one that need none.
constexpr float kPlusSinkStep = 10, kFingerRows = 0.8f;
constexpr double kStageMs = 250;
constexpr int kStageAbove = 2;  // more new heroes than this are placed one by one
constexpr Size kHeroArea{110, 170}, kMarkerArea{90, 90};
constexpr Vec2 kEffectsAt{-5, -10}, kFootShadowAt{0, -10};
constexpr int kLineupSlotFunction = 700;
constexpr float kRigScale = 0.72f;     // the fight rigs are drawn for the battlefield's larger figures
constexpr int kMostReachFrames = 240;  // the frames of a standing play measured, at most

std::string slotName(int slot) { return "armature" + std::to_string(slot); }

int lockedSlotLevel(int slot) {
    return data::FunctionOpenConfigure().getOpenLevel(kLineupSlotFunction + slot).value_or(0);
}

std::shared_ptr<engine::Armature> effect(std::string_view name) {
    return engine::Armature::load("effect/" + std::string(name) + ".xml", std::string(name) + "_anim");
}

}  // namespace

Vec2 MenuLayer::slotFoot(int slot) const {
    slot = std::clamp(slot, 1, kSquareSlots);
    const Vec2 foot = kSlots[slot - 1].hero;
    return {foot.x, foot.y - (slot >= kFirstBackSlot ? squareFit_.sink : 0)};
}

Vec2 MenuLayer::slotMarker(int slot) const { return slotFoot(slot) + Vec2{0, kMarkerAboveFoot}; }

Rect MenuLayer::squareHeroBox(int slot) const {
    // The figure itself up to its raised weapon's tip, not the wider area its footing and effects take: the rows
    // above may come down beside it. A figure standing there widens it by what it holds out beside its body.
    constexpr Size kFigure{kHeroArea.width * 0.6f, kHeroArea.height * 0.72f};
    slot = std::clamp(slot, 1, kSquareSlots);
    const SlotPlace& place = kSlots[slot - 1];
    float left = -kFigure.width / 2, right = kFigure.width / 2, top = kFigure.height;
    for (const auto& [templateId, node] : armatureList_)
        if (node->getName() == slotName(slot))
            if (const auto reach = figureReach_.find(templateId); reach != figureReach_.end()) {
                left = std::min(left, reach->second.minX());
                right = std::max(right, reach->second.maxX());
                top = std::max(top, reach->second.maxY());
            }
    const Vec2 foot = squarePoint(slotFoot(slot));
    const auto* square = find<QKWidget>("rolePanel");
    const Vec2 low = square->convertToWorldSpace({foot.x + left * place.scale, foot.y});
    const Vec2 high = square->convertToWorldSpace({foot.x + right * place.scale, foot.y + top * place.scale});
    return {low, {high.x - low.x, high.y - low.y}};
}

void MenuLayer::measureFigureReach(int templateId, engine::Armature& figure, const QKWidget& holder) {
    // Every pose of one play of its standing, as the holder unscaled draws it, about the foot.
    const Vec2 foot{kHeroArea.width / 2, 0};
    Vec2 low{0, 0}, high{0, 0};
    bool any = false;
    figure.play("stand", 0);
    for (int frame = 0; frame < kMostReachFrames && figure.isPlaying(); ++frame) {
        for (const Rect& piece : figure.getWorldPieceBoxes()) {
            const Vec2 a = holder.convertToNodeSpace(piece.origin) - foot,
                       b = holder.convertToNodeSpace({piece.maxX(), piece.maxY()}) - foot;
            low = any ? Vec2{std::min(low.x, a.x), std::min(low.y, a.y)} : a;
            high = any ? Vec2{std::max(high.x, b.x), std::max(high.y, b.y)} : b;
            any = true;
        }
        figure.advance(1 / figure.getAnimationFps());
    }
    if (any) figureReach_[templateId] = Rect{low, {high.x - low.x, high.y - low.y}};
    reachMeasured_ = true;
}

int MenuLayer::standingHeroes() const {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes ? std::min(heroes->getUsedCardNum(), kSquareSlots) : 0;
}

Rect MenuLayer::squareMarkerBox(int slot) const {
    const Vec2 at = squarePoint(slotMarker(slot));
    const auto* square = find<QKWidget>("rolePanel");
    const Vec2 low = square->convertToWorldSpace({at.x - kMarkerArea.width / 2, at.y - kMarkerArea.height / 2});
    const Vec2 high = square->convertToWorldSpace({at.x + kMarkerArea.width / 2, at.y + kMarkerArea.height / 2});
    return {low, {high.x - low.x, high.y - low.y}};
}

Rect MenuLayer::squareMarkerSign(int slot) const {
    // The middle of the plus or the lock: a button's edge or caption that only grazes the sign leaves it readable.
    constexpr float kHalf = 16;
    const Vec2 at = find<QKWidget>("rolePanel")->convertToWorldSpace(squarePoint(slotMarker(slot)));
    return {{at.x - kHalf, at.y - kHalf}, {2 * kHalf, 2 * kHalf}};
}

int MenuLayer::placesInSight() const {
    const auto* lineup = Game::current().find<lineup::StrategyManager>();
    return std::max(standingHeroes(), std::min(lineup ? lineup->getMaxNum() : 0, kSquareSlots));
}

Vec2 MenuLayer::squarePoint(Vec2 offset) const {
    const Size size = find<QKWidget>("rolePanel")->getSize();
    return {size.width / 2 + squareFit_.shift + offset.x * squareFit_.spread, size.height / 2 + offset.y};
}

void MenuLayer::fitSquare() {
    // Tried widest first, then least moved: the places drawn in by twentieths down to three tenths, moved by 5 at a
    // time. Four contests' entries at 960 leave the five heroes only the stretch between the last entry and the
    // right-hand column, where they stand close together rather than over the entries.
    constexpr float kTightest = 0.3f, kSpreadStep = 0.05f, kShiftStep = 5, kFarthest = 240;
    const std::vector<Rect> entries = shownEventRowBoxes();
    float right = the<SceneManager>().stack().getWinSize().width;
    for (const QKWidget* button : rightMiddleBtnList_)
        if (button->isVisible()) right = std::min(right, button->getWorldBoundingBox().minX());
    const int heroes = standingHeroes(), places = placesInSight();
    // A free place's plus leads to the line-up: a fit that leaves every plus clear of the town's own buttons comes
    // before one that does not, or the plus would give way to a button (the king war's entry beside the fourth place
    // at 960). The top rows are not counted: they leave the places in sight room themselves.
    std::set<const engine::Node*> rows(btn_list_.begin(), btn_list_.end());
    rows.insert(find<QKWidget>("rolePanel"));
    std::vector<Rect> buttons;
    eachShownButton([&buttons](const QKButton& button) { buttons.push_back(button.getWorldBoundingBox()); }, rows);
    // Before it, one that leaves the locked places' padlocks clear as well, which tell the level that opens them: at
    // 960 by night the king war's entry stood over the fourth place's at level 6.
    const SquareFit before = squareFit_;
    const auto clear = [&](int signsUpTo) {
        for (int slot = 1; slot <= heroes; ++slot) {
            const Rect box = squareHeroBox(slot);
            if (box.minX() < 0 || box.maxX() > right) return false;
            if (std::ranges::any_of(entries, [&box](const Rect& entry) { return box.intersects(entry); })) return false;
        }
        for (int slot = heroes + 1; slot <= signsUpTo; ++slot)
            if (markerSignCovered(slot, buttons)) return false;
        return true;
    };
    std::optional<SquareFit> found;
    int signsKept = kSquareSlots;
    for (const int signs : {kSquareSlots, places, heroes})
        for (float spread = 1; !found && spread >= kTightest - kRounding; spread -= kSpreadStep)
            for (float shift = 0; !found && shift <= kFarthest; shift += kShiftStep) {
                squareFit_ = {spread, shift};
                if (clear(signs)) found = squareFit_, signsKept = signs;
            }
    squareFit_ = found.value_or(SquareFit{});
    // The back places stand lower, as far as their heroes need to stand clear of the town's own buttons above them
    // (with five heroes at 960 a sword reached over 图鉴's and 设置's captions, and the top rows shrank to make room
    // above the raised weapons), but never onto the hints at their feet or the bottom bar: else they stay.
    const auto backMeets = [&](const std::vector<Rect>& boxes) {
        for (int slot = kFirstBackSlot; slot <= heroes; ++slot) {
            const Rect box = squareHeroBox(slot);
            if (std::ranges::any_of(boxes, [&box](const Rect& other) { return box.intersects(other); })) return true;
        }
        return false;
    };
    // A square that no fit keeps clear of the contests' row stands as it is, its back heroes sunk all the same.
    const auto clearBelow = [&] { return (!found || clear(signsKept)) && backPlacesOnTheGround(); };
    // The least sink that clears the buttons; else the deepest that the hints leave, which meets them least.
    for (float sink = kSinkStep; backMeets(buttons) && sink <= kDeepestSink + kRounding; sink += kSinkStep) {
        const float above = squareFit_.sink;
        squareFit_.sink = sink;
        if (!clearBelow()) {
            squareFit_.sink = above;
            break;
        }
    }
    // The back places stand at least as low as the top rows last needed them for their free places' pluses.
    if (squareFit_.sink < plusSink_) {
        const float own = squareFit_.sink;
        squareFit_.sink = plusSink_;
        if (!clearBelow()) squareFit_.sink = own;
    }
    if (squareFit_ == before) return;
    placeSquare();
}

bool MenuLayer::backPlacesOnTheGround() const {
    // Above the bottom bar and off the hints at the heroes' feet; a free place's marker as well as a standing hero.
    const std::vector<Rect> hints = squareHintBoxes();
    const float barTop = find<QKWidget>("img_bottom_bar")->getWorldBoundingBox().maxY();
    const int heroes = standingHeroes(), places = placesInSight();
    for (int slot = kFirstBackSlot; slot <= std::max(heroes, places); ++slot) {
        const Rect box = slot <= heroes ? squareHeroBox(slot) : squareMarkerBox(slot);
        if (box.minY() < barTop) return false;
        const auto meets = [&box](const Rect& other) { return box.intersects(other); };
        if (std::ranges::any_of(hints, meets)) return false;
    }
    return true;
}

void MenuLayer::placeSquare() {
    auto* square = find<QKWidget>("rolePanel");
    for (int slot = 1; slot <= kSquareSlots; ++slot)
        if (auto* hero = dynamic_cast<QKWidget*>(square->getChildByName(slotName(slot))))
            hero->setPosition(squarePoint(slotFoot(slot)));
    for (auto& [slot, marker] : posEffList_) marker.node->setPosition(squarePoint(slotMarker(slot)));
}

void MenuLayer::lowerBackPlusesBelowTheRows() {
    // Only the back places can stand lower: a front place's plus under a button stays as the rows leave it.
    const int heroes = standingHeroes(), places = placesInSight();
    if (places < std::max(heroes + 1, kFirstBackSlot)) return;  // no free back place
    // A place's plus clear of every button; a back place's whole marker, its light with its plus, clear of the rows.
    const auto covered = [&] {
        std::vector<Rect> buttons, rows;
        eachShownButton([&buttons](const QKButton& button) { buttons.push_back(button.getWorldBoundingBox()); });
        for (const QKWidget* button : btn_list_)
            if (button->isVisible()) rows.push_back(button->getWorldBoundingBox());
        int count = 0;
        for (int slot = heroes + 1; slot <= places; ++slot) {
            const Rect marker = squareMarkerBox(slot);
            const auto over = [&marker](const Rect& button) {
                return std::min(marker.maxX(), button.maxX()) - std::max(marker.minX(), button.minX()) > 1 &&
                       std::min(marker.maxY(), button.maxY()) - std::max(marker.minY(), button.minY()) > 1;
            };
            if (markerSignCovered(slot, buttons) || (slot >= kFirstBackSlot && std::ranges::any_of(rows, over)))
                ++count;
        }
        return count;
    };
    // Rows at a finger's size beside every plus leave the markers as they stand: each depth tried lays the rows out
    // again, a millisecond or more.
    const int coveredAsTheyStand = covered();
    if (coveredAsTheyStand == 0 && topRowScale_ >= kFingerRows) return;
    // Else the sink that leaves the fewest pluses covered beside the largest rows, the least of equals.
    const SquareFit kept = squareFit_;
    struct Try {
        float sink;
        int covered;
        float scale;
    };
    Try best{kept.sink, coveredAsTheyStand, topRowScale_};
    for (float sink = kept.sink + kPlusSinkStep; sink <= kDeepestSink + kRounding; sink += kPlusSinkStep) {
        squareFit_.sink = sink;
        if (!backPlacesOnTheGround()) break;
        placeSquare();
        layOutTopRows();
        const Try now{sink, covered(), topRowScale_};
        if (now.covered < best.covered || (now.covered == best.covered && now.scale > best.scale + kRounding))
            best = now;
    }
    squareFit_.sink = best.sink;
    plusSink_ = best.sink > kept.sink ? best.sink : 0;
    placeSquare();
    layOutTopRows();
}

void MenuLayer::InitRoleList() {
    if (showRole_) the<Director>().removeTimer(*std::exchange(showRole_, std::nullopt));
    auto* heroes = Game::current().find<model::CardRoleManager>();
    if (!heroes) return;
    std::vector<model::HeroPtr> used;
    for (const auto& hero : heroes->getUsedCardList()) used.push_back(hero);
    const int n = static_cast<int>(used.size());
    int unplaced = 0;
    for (const auto& hero : used) unplaced += haveLoadList_ && haveLoadList_->contains(hero->id) ? 0 : 1;
    haveLoadList_ = std::set<int>{};
    fitSquare();
    // The top rows leave room for the heroes that stand and the free places: one more or one fewer lays them out
    // again.
    if (placesInSight() != rowsBesidePlaces_) refreshBtnList();
    if (!placedOnce_ || unplaced > kStageAbove) {
        placedOnce_ = true;
        auto next = std::make_shared<int>(0);
        showRole_ = addTimer(
            kStageMs, std::max(n, 1),
            [this](double) {
                showRole_.reset();
                RemoveNoUseArmature();
                AddRolePosEffect();
                refitAroundFigures();
            },
            [this, used, next](double) {
                if (*next < static_cast<int>(used.size())) {
                    AddRole(*used[static_cast<std::size_t>(*next)], *next + 1);
                    haveLoadList_->insert(used[static_cast<std::size_t>(*next)]->id);
                }
                ++*next;
            });
        return;
    }
    for (int k = 0; k < n; ++k) {
        AddRole(*used[static_cast<std::size_t>(k)], k + 1);
        haveLoadList_->insert(used[static_cast<std::size_t>(k)]->id);
    }
    RemoveNoUseArmature();
    AddRolePosEffect();
    refitAroundFigures();
}

void MenuLayer::refitAroundFigures() {
    // The rows were laid out before the new figures stood: they make room for what those hold out.
    if (!std::exchange(reachMeasured_, false)) return;
    fitSquare();
    refreshBtnList();
}

QKWidget* MenuLayer::CreateArmature(int templateId) {
    const auto* row = data::RoleData().objectByID(templateId);
    if (!row) return nullptr;
    auto figure = fight::createFighterArmature(row->image, "standard");
    if (!figure) return nullptr;
    auto holder = QKPanel::create();
    holder->setSize(kHeroArea);
    holder->setAnchorPoint({0.5f, 0});
    figure->setName("figure");
    figure->setScale(kRigScale);
    figure->setPosition({kHeroArea.width / 2, 0});
    holder->addChild(figure, 1);
    // Held while the hero stands in the line-up; a fight holding the same template holds its own skeleton.
    if (auto* held = Game::current().find<fight::GameResourceManager>()) held->addRole(templateId, figure);
    find<QKWidget>("rolePanel")->addChild(holder);
    armatureList_[templateId] = holder;
    measureFigureReach(templateId, *figure, *holder);
    return holder.get();
}

void MenuLayer::AddRole(const model::CardRole& hero, int slot) {
    if (slot < 1 || slot > kSquareSlots) return;
    QKWidget* node = nullptr;
    bool fresh = false;
    if (const auto it = armatureList_.find(hero.id); it != armatureList_.end()) {
        node = it->second.get();
    } else {
        node = CreateArmature(hero.id);
        fresh = true;
    }
    if (!node) return;
    kit::PlayEffectOnRole(hero.gmId, *node, kEffectsAt);
    const SlotPlace& place = kSlots[slot - 1];
    const Vec2 at = squarePoint(slotFoot(slot));
    if (!fresh && node->getPosition() == at) return;
    node->setPosition(at);
    node->setScale(place.scale);
    node->setLocalZOrder(10 - slot);
    node->setName(slotName(slot));
    // The figure is a plain node under the widget: the widget lookup would not see it.
    if (auto* figure = dynamic_cast<engine::Armature*>(node->engine::Node::getChildByName("figure")))
        figure->play("stand", 1);
    if (!fresh) return;
    AddRoleFootEffect(*node);
    const auto gmId = hero.gmId;
    onClick(*node, [this, gmId] {
        find<QKWidget>("rolePanel")->setLocalZOrder(0);
        if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->openRoleInfo(gmId);
    });
}

void MenuLayer::AddRoleFootEffect(QKWidget& node) {
    const Vec2 foot{kHeroArea.width / 2, 0};
    if (auto ring = effect("main_role")) {
        ring->setPosition(foot);
        node.addChild(ring, 2);
        ring->play("animation", 1);
    }
    if (auto shadow = effect("main_role2")) {
        shadow->setPosition({foot.x + kFootShadowAt.x, foot.y + kFootShadowAt.y});
        node.addChild(shadow, -1);
        shadow->play("animation", 1);
    }
}

bool MenuLayer::IsUsedArmature(int templateId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    if (!heroes) return false;
    const auto& used = heroes->getUsedCardList();
    return std::any_of(used.begin(), used.end(), [&](const auto& hero) { return hero->id == templateId; });
}

void MenuLayer::RemoveNoUseArmature() {
    auto* held = Game::current().find<fight::GameResourceManager>();
    bool removed = false;
    for (auto it = armatureList_.begin(); it != armatureList_.end();) {
        if (IsUsedArmature(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        if (held) held->removeRole(it->first);
        figureReach_.erase(it->first);
        it = armatureList_.erase(it);
        removed = true;
    }
    // A removed node lives to the end of the frame: its data goes at the next frame. What another hero, a held
    // fighter or any other node still plays stays.
    if (removed) addTimer(0, 1, [](double) { fight::GameResourceManager::removeUnusedArmatureData(); });
}

void MenuLayer::AddRolePosEffect() {
    auto* lineup = Game::current().find<lineup::StrategyManager>();
    const int filled = lineup ? lineup->getFightRoleNum() : 0;
    const int allowed = lineup ? lineup->getMaxNum() : 0;
    for (int s = 1; s <= kSquareSlots; ++s) {
        const auto it = posEffList_.find(s);
        if (s <= filled) {
            if (it != posEffList_.end()) {
                it->second.node->removeFromParent();
                posEffList_.erase(it);
            }
            continue;
        }
        const int index = s <= allowed ? 0 : 1;
        if (it != posEffList_.end()) {
            if (it->second.index != index) {
                it->second.node->removeFromParent();
                posEffList_.erase(it);
            } else {
                continue;
            }
        }
        if (QKWidget* marker = CreatePosEffect(s, "main_effect", index))
            marker->setPosition(squarePoint(slotMarker(s)));
    }
    showUncoveredMarkers();
}

void MenuLayer::refreshPlaceMarkers() {
    if (isPlacingHeroes()) return;  // the staged placement draws them when it ends
    AddRolePosEffect();
    if (placesInSight() != rowsBesidePlaces_) refreshBtnList();
}

QKWidget* MenuLayer::CreatePosEffect(int slot, std::string_view name, int index) {
    auto glow = effect(name);
    if (!glow) {
        logWarning("CreatePosEffect == nil " + std::to_string(slot) + " " + std::string(name) + " " +
                   std::to_string(index));
        return nullptr;
    }
    auto marker = QKPanel::create();
    marker->setSize(kMarkerArea);
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setName(slotName(slot));
    glow->setPosition({kMarkerArea.width / 2, kMarkerArea.height / 2});
    glow->playByIndex(index, 1);
    marker->addChild(glow);
    // A plus on a free place, a lock on a locked one.
    auto sign = QKImage::create(index == 0 ? "theme/plus.png" : "ui_new/guide/lock.png");
    sign->setPosition({kMarkerArea.width / 2, kMarkerArea.height / 2});
    marker->addChild(sign, 1);
    find<QKWidget>("rolePanel")->addChild(marker, 0);
    onClick(*marker, [slot, index] {
        if (index == 0) {
            if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->openRoleList();
            return;
        }
        toastMessage(data::stringUtils::format(data::text("common_open_position"), lockedSlotLevel(slot)).value_or(""));
    });
    QKWidget* made = marker.get();
    posEffList_[slot] = {marker, index};
    return made;
}

}  // namespace nf::town

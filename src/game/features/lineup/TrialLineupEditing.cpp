/*
 * Turns a drop on a trial editor into one of the calls in TrialDropRoutes, and sets up and ends
 * the frame around that editor. The screen supplies the routes, so the rules here decide what a
 * drop means while the screen decides how it is carried out. registerEditorFrame and
 * removeEditorFrame belong together: the second ends the editor's drag and the assist listeners
 * begun by the first.
 */
#include "game/features/lineup/TrialLineupEditing.h"

#include <any>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/LineupEditor.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightEntranceLayer.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "widgets/QKButton.h"

namespace nf::lineup {
model::HeroPtr ownHero(model::HeroGmId id) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes && id > 0 ? heroes->getRoleByGmid(id) : nullptr;
}

void applyTrialDrop(const kit::LineupDrop& drop, const TrialDropRoutes& routes) {
    const model::HeroGmId id = drop.hero->gmId;
    if (drop.to >= 1 && drop.from >= 1) {
        play_buzhenyidong();
        return routes.move(drop.from, drop.to);
    }
    if (drop.to == kit::kLineupList && drop.from >= 1) {
        play_buzhenluoxia();
        return routes.takeOff(id);
    }
    if (drop.to < 1 || drop.from != kit::kLineupList) return;
    // A fighter who already stands is moved, not added again: if he is on 3, dropping his list
    // entry on 5 becomes move(3, 5), and dropping it on 3 does nothing.
    if (const int at = routes.positionOf(id); at != 0) {
        if (at == drop.to) return;
        play_buzhenyidong();
        return routes.move(at, drop.to);
    }
    // The limit is asked about only for an empty position. Dropping onto an occupied one replaces
    // a fighter and adds none, so it goes on even when the line-up is full.
    if (routes.standing(drop.to) == 0 && !routes.canAdd()) return routes.full();
    const int target = drop.to;
    auto& assists = the<assist::AssistFightManager>();
    if ((!routes.onlyOwnAssist || ownHero(id)) && assists.isInAssist(routes.assistType, id)) {
        // The answer comes after this function may have returned, so the handler holds copies of
        // the route, the type and the ids, not references to routes or drop. Refusing just closes
        // the question, and the line-up stays as it was.
        the<connection::CommonManager>().showOperateSureLayer(
            [place = routes.place, type = routes.assistType, id, target](const std::any&) {
                // The helper leaves the assist line-up before he is placed, so he is not asked to
                // serve in both.
                the<assist::AssistFightManager>().updateRoleOff(type, id);
                place(id, target);
            },
            [](const std::any&) { the<AlertManager>().close(); },
            {.title = data::text("common_tips"), .msg = data::text("common_tips_zhuzhan")});
        return;
    }
    routes.place(id, target);
}

bool templateOnLineup(const LineupRecord& list, int templateId,
                      const std::function<std::optional<int>(model::HeroGmId)>& otherTemplate) {
    for (int p = 1; p <= kGridCells; ++p) {
        const model::HeroGmId id = list.at(p);
        if (id == 0) continue;
        // Own heroes are judged by their own template, and otherTemplate is asked just about the
        // remaining ids. An empty answer from it equals no template id, so an unknown fighter does
        // not match.
        if (const auto own = ownHero(id)) {
            if (own->GetId() == templateId) return true;
        } else if (otherTemplate && otherTemplate(id) == templateId) {
            return true;
        }
    }
    return false;
}

void registerEditorFrame(BaseLayer& screen, int fightType, kit::LineupEditor& editor, std::function<void()> close) {
    auto* button = screen.find<QKButton>("btn_close");
    button->setClickAreaLength(kit::kCloseArea);
    if (close)
        button->addZQListener(QKWIDGET_CLICK, [close = std::move(close)](QKWidget&) { close(); });
    else
        ADD_ALERT_CLOSE_LISTENER(screen, *button);
    // Exactly one of the swap button and img_point is visible, and the choice is made once, when
    // the frame is registered.
    const bool swap = askFeature<growth::XiaKeExchangeManager>(false, [](auto& m) { return m.IsOpenEquipChange(); });
    screen.find("Button_ArmyLayer_1")->setVisible(swap);
    screen.find("img_point")->setVisible(!swap);
    // The editor is held by reference and its list is read at the tap, so the swap gets the
    // current list; the editor must outlive this handler.
    screen.onClick("Button_ArmyLayer_1", [fightType, &editor] {
        openFeature<growth::XiaKeExchangeManager>(
            "equipment swap", [fightType, &editor](auto& m) { m.openEquipChangeLayer(fightType, editor.roleList()); });
    });
    assist::AssistFightEntranceLayer::forwardRegister(screen);
}

void removeEditorFrame(BaseLayer& screen, kit::LineupEditor& editor) {
    editor.reset();
    assist::AssistFightEntranceLayer::forwardRemove(screen);
}

}  // namespace nf::lineup

/*
 * Plays a chapter's summary in two stages: three armature effects come first, and the texts, stars
 * and buttons appear once the third effect reaches a set update. loadData has to run before the
 * show, because it hides the widgets and resets the story. onShow then starts the effects, whose
 * listeners lead to enableInterface; refreshUI fills the widgets and starts the timer that calls
 * revealNext. The enabled_ flag keeps refreshUI idle until that point, and removeEvents clears it
 * together with the effects.
 */
#include "game/features/campaign/MissionSkipLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/data/StageTables.h"
#include "game/data/StringUtil.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionStarBox.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLabel.h"

namespace nf::campaign {
namespace {

ScreenRegistration<MissionSkipLayer> missionSkipLayerRegistration{std::string(MissionSkipLayer::kPath)};

constexpr const char* kListed[] = {"Img_back", "Txt_title", "Txt_content", "Btn_getstar",
                                   "Btn_goon", "Txt_num",   "panelBoxView"};
// The first two effects are placed at 190 and rise by 160, ending at 350, while the third stays at
// 6.
constexpr float kStartY = 6, kRaisedY = 190, kRise = 160, kGrown = 1.27f, kSmall = 0.2f;

std::string effectName(int i) { return "skip_" + std::to_string(i); }

}  // namespace

MissionSkipLayer::MissionSkipLayer() : BaseLayer(std::string(kLayout)) { setClassName("MissionSkipLayer"); }

void MissionSkipLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    boxes_ = makeLayer<MissionStarBox>();
    find("panelBoxView")->addChild(boxes_);
    // The pair needs the layout's buttons, so it is an optional filled here and not in the
    // constructor.
    ways_.emplace(*find("Btn_getstar"), *find("Btn_goon"));
}

void MissionSkipLayer::registerEvents() {
    // The bar is nested in this layer, so its events are switched on and off from here, in step
    // with the layer's own.
    if (boxes_) boxes_->callRegisterEvents();
    onClick("Btn_goon", [this] {
        // Closing the popup ends its handlers, so the action is copied to a local first and run
        // from there.
        const auto then = goOn_;
        the<AlertManager>().close(LayerTween::None);
        if (then) then();
    });
    onClick("Btn_getstar", [this] {
        const auto then = getStars_;
        the<AlertManager>().close(LayerTween::None);
        if (then) then();
    });
}

void MissionSkipLayer::removeEvents() {
    BaseLayer::removeEvents();  // the clicks and the reveal's timer go with the scope
    if (boxes_) boxes_->callRemoveEvents();
    // refreshUI starts a timer only while this is 0. shown_ and revealed_ are kept, so a later
    // show without loadData continues the story where it stopped.
    revealTimer_ = 0;
    removeEffects();
    enabled_ = false;
}

void MissionSkipLayer::removeEffects() {
    // The pointers are weak, so an effect that is already gone is skipped. Emptying the list lets
    // the next onShow play the opening again.
    for (auto& weak : effects_)
        if (auto effect = weak.lock()) effect->removeFromParent();
    effects_.clear();
}

void MissionSkipLayer::loadData(int mapid, int difficulty) {
    mapid_ = mapid;
    difficulty_ = difficulty;
    for (const char* name : kListed) find(name)->setVisible(false);
    find<QKLabel>("Txt_content")->setText("");
    enabled_ = false;
    revealed_.clear();
    shown_ = 0;
    const auto* chapter = the<MissionManager>().getMapById(mapid);
    // The story is split into characters once, so revealNext can step through it by index. A
    // chapter without a row passes an empty text.
    story_ = data::getStringTable(chapter ? chapter->detail : std::string());
}

void MissionSkipLayer::setBtnHandle(std::function<void()> goOn, std::function<void()> getStars) {
    // The click handlers read these members when tapped, so they can be replaced at any time; with
    // an empty one the button just closes the popup.
    goOn_ = std::move(goOn);
    getStars_ = std::move(getStars);
}

void MissionSkipLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
    // Showing again while the effects are still listed only refreshes the numbers and does not
    // restart the opening.
    if (effects_.empty()) playOpening();
}

void MissionSkipLayer::playOpening() {
    auto* panel = find("Panel_anim");
    const float fps = float(the<GameConfig>().ANIM_FPS);
    std::vector<std::shared_ptr<QKArmature>> made;
    for (int i = 1; i <= kEffects; ++i) {
        QKResourceHelper::instance().addArmatureFromJsonFile("effect/" + effectName(i) + ".xml");
        auto effect = QKArmature::create(effectName(i) + "_anim");
        if (!effect) {
            // Without its effects the summary opens at once.
            removeEffects();
            enableInterface();
            return;
        }
        effect->setAnimationFps(fps);
        effect->setVisible(false);
        effect->setPosition({0, kStartY});
        panel->addChild(effect);
        made.push_back(effect);
        // Listed as soon as it is made: if a later effect fails, removeEffects also takes the
        // earlier ones off the panel.
        effects_.push_back(effect);
    }
    made[0]->setPosition({0, kRaisedY});
    made[1]->setPosition({0, kRaisedY});
    made[0]->setVisible(true);
    made[0]->playByIndex(0, -1, -1, 0);
    // Weak, so the first effect's listener does not keep the other two alive.
    std::weak_ptr<QKArmature> second = made[1], third = made[2];
    // The count lives inside the listener. Only the third update gets past the test, so the other
    // effects are started once however long the first keeps playing.
    made[0]->addZQListener(QKARMATURE_UPDATE, [this, second, third, fps, updates = 0](QKArmature& first, int) mutable {
        if (++updates != kSecondStartsAt) return;
        auto s = second.lock();
        auto t = third.lock();
        if (!s || !t) return;
        s->setVisible(true);
        s->setScale(kSmall);
        s->setOpacity(0);
        s->playByIndex(0, -1, -1, 1);
        for (QKArmature* grown : {&first, s.get()}) {
            grown->runAction(engine::Spawn::create(std::make_shared<engine::FadeTo>(2 / fps, 255),
                                                   std::make_shared<engine::ScaleTo>(2 / fps, kGrown),
                                                   std::make_shared<engine::MoveBy>(2 / fps, Vec2{0, kRise})));
        }
        // Waits out the two frames of growth, so the two scalings do not overlap: the second
        // effect reaches 1.27, then settles to 1 over five frames. The first stays at 1.27.
        s->runAction(engine::Sequence::create(std::make_shared<engine::DelayTime>(2 / fps),
                                              std::make_shared<engine::ScaleTo>(5 / fps, 1.0f)));
        t->setVisible(true);
        t->playByIndex(0, -1, -1, 0);
        t->addZQListener(QKARMATURE_UPDATE, [this, updates = 0](QKArmature&, int) mutable {
            // Tested for equality, so the interface is opened on the 22nd update and not again on
            // later ones.
            if (++updates == kInterfaceAt) enableInterface();
        });
    });
}

void MissionSkipLayer::enableInterface() {
    enabled_ = true;
    refreshUI();
}

void MissionSkipLayer::refreshUI() {
    if (!enabled_) return;
    auto& missions = the<MissionManager>();
    const auto* chapter = missions.getMapById(mapid_);
    boxes_->loadData(mapid_, difficulty_);
    find<QKLabel>("Txt_title")->setText(chapter ? chapter->name : std::string());
    const int stars = missions.getStarlevelCount(mapid_, difficulty_);
    const int most = missions.getMaxStarlevelCount(mapid_, difficulty_);
    find<QKLabel>("Txt_num")->setText(std::to_string(stars) + "/" + std::to_string(most));
    for (const char* name : {"Txt_title", "Txt_content", "Txt_num", "panelBoxView", "Btn_goon"})
        find(name)->setVisible(true);
    // With 40 of 45 stars both ways are offered; with 45 of 45, or 0 of 0, only the way on is
    // left.
    ways_->show(stars < most);
    find<QKLabel>("Txt_content")->setText(revealed_);
    // refreshUI can run many times, so a timer is added only when none is running and characters
    // are left. An empty story never starts one.
    if (revealTimer_ == 0 && shown_ < story_.size())
        revealTimer_ = addTimer(kRevealMs, Timers::kForever, nullptr, [this](double) { revealNext(); });
}

void MissionSkipLayer::revealNext() {
    // A whole character each time, whatever its length in bytes.
    if (shown_ < story_.size()) revealed_ += story_[shown_++];
    find<QKLabel>("Txt_content")->setText(revealed_);
    // The step that shows the last character also ends the timer: a story of three characters
    // stops on the third call. A further call changes nothing.
    if (shown_ >= story_.size() && revealTimer_ != 0) {
        the<Director>().removeTimer(revealTimer_);
        revealTimer_ = 0;
    }
}

}  // namespace nf::campaign

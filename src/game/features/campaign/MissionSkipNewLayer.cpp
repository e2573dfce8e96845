#include "game/features/campaign/MissionSkipNewLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/StageTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionStarBox.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::campaign {
namespace {

ScreenRegistration<MissionSkipNewLayer> missionSkipNewLayerRegistration{std::string(MissionSkipNewLayer::kPath)};

/// Above a panel's ground, below everything the panel holds.
constexpr int kUnderWordsZ = -1;
/// How far the glow's light reaches below its root and above it over its play, and how wide, at its own size.
constexpr float kGlowBelowRoot = 101, kGlowAboveRoot = 236, kGlowWidth = 204;
/// What the glow leaves free between it and the panel's foot, and the story's last line.
constexpr float kGlowGap = 4;

/// Steps of a new player's road when the first two chapters are left for the next.
int goOnStep(int mapid) {
    constexpr int kFirstChapter = 7, kSecondChapter = 19;
    return mapid == 1 ? kFirstChapter : mapid == 2 ? kSecondChapter : 0;
}

}  // namespace

MissionSkipNewLayer::MissionSkipNewLayer() : BaseLayer(std::string(kLayout)) { setClassName("MissionSkipNewLayer"); }

void MissionSkipNewLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    boxes_ = makeLayer<MissionStarBox>();
    boxes_->setLook(StarBoxLook::chapterComplete());
    find("panelBoxView")->addChild(boxes_);
    ways_.emplace(*find("Btn_getstar"), *find("Btn_goon"));
}

void MissionSkipNewLayer::registerEvents() {
    if (boxes_) boxes_->callRegisterEvents();
}

void MissionSkipNewLayer::removeEvents() {
    BaseLayer::removeEvents();
    if (boxes_) boxes_->callRemoveEvents();
}

void MissionSkipNewLayer::loadData(int mapid, int difficulty) {
    mapid_ = mapid;
    difficulty_ = difficulty;
    auto& missions = the<MissionManager>();
    const data::StageMapRow* chapter = missions.getMapById(mapid);
    find<QKLabel>("img_wenzidi.txt_name")->setText(chapter ? chapter->name : std::string());
    ways_->show(missions.getStarlevelCount(mapid, difficulty) < missions.getMaxStarlevelCount(mapid, difficulty));
    // The next chapter, as the finished chapter's own row describes it; the last chapter has none.
    auto* next = find("img_di2");
    next->setVisible(chapter && missions.getMapById(mapid + 1) != nullptr);
    if (next->isVisible()) {
        find<QKLabel>("img_di2.txt_name")->setText(chapter->name1);
        find<QKLabel>("img_di2.txt_miaoshu")->setText(chapter->detail);
        find<QKImage>("img_di2.img_bg")->setTexture("bg_jpg/" + chapter->next_map_img + ".jpg");
        find<QKImage>("img_di2.img_role")->setTexture("icon/rolebig/" + chapter->next_boss_img + ".png");
    }
    boxes_->loadData(mapid, difficulty);
    enableEffect_ = true;
}

void MissionSkipNewLayer::setBtnHandle(std::function<void()> goOn, std::function<void()> getStars) {
    // The popup closes first, which ends its handlers: each action is taken out before.
    onClick("Btn_goon", [this, goOn = std::move(goOn)] {
        if (const int step = goOnStep(mapid_)) the<MissionManager>().collectStep(step);
        const auto then = goOn;
        the<AlertManager>().close(LayerTween::None);
        if (then) then();
    });
    onClick("Btn_getstar", [getStars = std::move(getStars)] {
        const auto then = getStars;
        the<AlertManager>().close(LayerTween::None);
        if (then) then();
    });
}

void MissionSkipNewLayer::onShow() {
    BaseLayer::onShow();
    if (!enableEffect_) return;
    enableEffect_ = false;
    // The glow rises from the popup's middle. Over the next chapter it shines on that panel's ground in the room the
    // story leaves above the panel's foot, between the chapter's picture and its boss, as tall as that room and as
    // wide as its own light or the room: from the panel's foot it spilled over the border and opened over the
    // story's first words, and from the middle it rose over the story and the stars' counts.
    const auto size = ui()->getSize();
    const Vec2 middle{size.width / 2, size.height / 2};
    auto* next = find("img_di2");
    if (!next->isVisible()) {
        kit::EffectPlayer::play(*ui(), "effect/role_starup1", {.at = middle, .z = kUnderWordsZ, .loop = false});
        return;
    }
    const auto inPanel = [next](const QKWidget& widget) {
        const Rect box = widget.getWorldBoundingBox();
        const Vec2 low = next->convertToNodeSpace(box.origin),
                   high = next->convertToNodeSpace({box.maxX(), box.maxY()});
        return Rect{low, {high.x - low.x, high.y - low.y}};
    };
    const Rect story = inPanel(*find("img_di2.txt_miaoshu")), picture = inPanel(*find("img_di2.img_bg")),
               boss = inPanel(*find("img_di2.img_role"));
    const float tall = std::clamp((story.minY() - 2 * kGlowGap) / (kGlowBelowRoot + kGlowAboveRoot), 0.f, 1.f);
    const float wide = std::clamp((boss.minX() - picture.maxX() - 2 * kGlowGap) / kGlowWidth, 0.f, 1.f);
    auto* glow = kit::EffectPlayer::play(*next, "effect/role_starup1",
                                         {.at = {(picture.maxX() + boss.minX()) / 2, kGlowGap + kGlowBelowRoot * tall},
                                          .z = kUnderWordsZ,
                                          .loop = false});
    if (glow) {
        glow->setScaleX(wide);
        glow->setScaleY(tall);
    }
}

}  // namespace nf::campaign

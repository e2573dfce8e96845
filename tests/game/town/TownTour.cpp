// The town in the tour, and the top bar on a page of its own with three counters.
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/kit/TopBar.h"
#include "support/Tour.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

// A full-screen page that holds only the top bar, as a feature screen embeds it.
class TopBarPage final : public BaseLayer {
public:
    TopBarPage() {
        setClassName("GeneralHead");
        setLayerName("logic.common.GeneralHead");
    }
    void initLayer() override {
        const Size window = the<SceneManager>().stack().getWinSize();
        auto root = QKPanel::create();
        root->setSize(window);
        auto head = QKPanel::create();
        head->setName("panel_head");
        head->setSize({window.width, 80});
        head->setPosition(0, window.height - 80);
        root->addChild(head);
        init(root);
    }
    void initUI(const WidgetPtr& ui) override {
        BaseLayer::initUI(ui);
        bar_ = kit::addGeneralHead(*this);
        bar_->setData(data::ModuleType::Mall,
                      {data::HeadResType::PUSH_MAP, data::HeadResType::COIN, data::HeadResType::SYCEE});
    }
    void registerEvents() override {
        if (bar_) bar_->registerEvents();
    }
    void removeEvents() override {
        BaseLayer::removeEvents();
        if (bar_) bar_->removeEvents();
    }

private:
    std::shared_ptr<kit::TopBar> bar_;
};

}  // namespace

TOUR_ENTRY("logic.home.MenuLayer") {
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frames(30);  // the town's staged loads
}

TOUR_ENTRY("logic.common.GeneralHead") {
    auto page = makeLayer<TopBarPage>();
    the<AlertManager>().addLayer(page, LayerMode::None, LayerTween::None);
    the<AlertManager>().show();
}

}  // namespace nf::test

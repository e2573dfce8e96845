#pragma once
// The codex screen: the top bar, seven collection tabs (three of them shown) and the content panel that holds one
// collection page at a time. A page is made the first time its tab is chosen and kept, hidden, while another is shown,
// so coming back finds it with its filter and scroll as they were.
#include <array>
#include <memory>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::codex {

class IllustrationPage;

class IllustrationLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "codex/HandbookMainLayer";
    static constexpr int ROLE = 0, EQUIPMENT = 1, TIANSHU = 2, XINFA = 3, ZHENFA = 4, EUDEMON = 5, MIYAO = 6;
    static constexpr int kTabs = 7;

    explicit IllustrationLayer(int defaultIndex = ROLE);
    ~IllustrationLayer() override;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void dispose() override;

    /// Chooses a tab as its button would; the tab already chosen does nothing.
    void BtnClickHandle(int btnIndex);
    int defaultIndex() const { return defaultIndex_; }
    IllustrationPage* currentLayer() const { return current_; }
    IllustrationPage* page(int tab) const;

private:
    void drawDefault();
    void choose(int tab);
    void brushBtnState();
    void OnZhuanJiClick();

    int defaultIndex_ = ROLE;
    IllustrationPage* current_ = nullptr;
    std::array<std::shared_ptr<IllustrationPage>, kTabs> pages_{};
};

}  // namespace nf::codex

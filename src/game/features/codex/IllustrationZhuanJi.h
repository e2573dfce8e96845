#pragma once
// The biography screens: the five categories with their star totals and the whole bonus; the sets of one category
// with their heroes; the entries of one set; the star milestones of one category. All of them read the codex
// manager; only the set list sends anything: the entries it showed with a red point, when it closes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/codex/IllustrationManager.h"

namespace nf::codex {

/// "加成：" with an attribute of the entry's row: its first positive one (Blood 0 when it has none).
std::string bonusText(int rowId);
/// The pictures of a row of five stars for a star count of up to ten: absent where no star shows.
std::vector<std::optional<std::string>> starPictures(int stars, std::string_view low, std::string_view high);

class IllustrationZhuanJiLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/QunXiaZhuanJi";
    static constexpr int kCellsPerRow = 5;

    IllustrationZhuanJiLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    void refresh();

private:
    void onCategory(int category);

    WidgetPtr cellModel_;
};

class IllustrationZhuanJiTabsLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.illustration.IllustrationZhuanJiTabsLayer";
    static constexpr std::string_view kLayout = "codex/QunXiaZhuanTabs";
    static constexpr float kCellHeight = 200, kCellWidth = 780, kLastCellExtra = 20;  // the last cell is 220 high
    static constexpr int kHeroes = 5;

    IllustrationZhuanJiTabsLayer();
    void setInfo(const ZhuanJiCategory& summary, int category);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void dispose() override;

    const std::vector<int>& dataList() const { return dataList_; }
    int firstShowIndex() const { return firstShowIndex_; }
    const std::map<int, bool>& lookedList() const { return lookedList_; }
    kit::RowList& rows() { return rows_; }

private:
    void fillSet(QKWidget& cell, int index);
    void fillHero(QKWidget& cell, int heroId);
    bool canStarUp(int heroId);
    void build();

    int category_ = 1;
    std::vector<int> dataList_;  // set numbers in display order
    std::map<int, bool> roleStarUpList;
    std::map<int, bool> lookedList_;
    int firstShowIndex_ = 0;
    bool isNeedBrush = false, isNeedReset = false, built_ = false, sent_ = false;
    kit::RowList rows_;
};

class IllustrationZhuanJiTabsInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.illustration.IllustrationZhuanJiTabsInfoLayer";
    static constexpr std::string_view kLayout = "codex/QunXiaTabsInfo";

    IllustrationZhuanJiTabsInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void setInfo(int type);

private:
    std::vector<int> entries_;  // row ids by star
    kit::RowList rows_;
};

class IllustrationUpStarLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.illustration.IllustrationUpStarLayer";
    static constexpr std::string_view kLayout = "codex/QunXiaTabsInfo2";

    explicit IllustrationUpStarLayer(int category = 1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    int category_ = 1;
    int total_ = 0;
    std::vector<int> milestones_;
};

}  // namespace nf::codex

#pragma once
// The codex's detail popups of one collectable item, built from its template alone: the face, what a fresh copy of
// it grants, and the button to its drop sources. They are filled once and never refreshed.
#include <map>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::codex {

/// Equipment: the suit popup when its template names a suit, the single piece's otherwise.
void openEquipDetail(int itemId);
/// A heart method.
void openXinFaDetail(int itemId);
/// A formation card, as a fresh copy at the lowest star at which it has its most positions.
void openZhenfaDetail(int itemId);
/// A secret key: the description of its skill at level 0.
void openMiYaoDetail(int itemId);
/// A sky book, as a fresh level-1 copy of its template.
void openSkyBookDetail(int itemId);
/// The names of the attribute types that a number holds as two-digit groups, most significant first, joined by "、".
std::string getAttrName(long long usable);

/// The number a detail shows for an attribute ("+ " is the caller's): a percentage text or the shortest number.
std::string displayValue(int type, double value);

/// One piece of equipment: its main attribute's base and growth and its base attributes; with a suit, the suit's
/// bonuses by pieces below.
class IllustrationEquipDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandbookEquipDetail";
    static constexpr std::string_view kSuitLayout = "codex/HandbookTaoZhuang";
    static constexpr int kLines = 4, kSuitLines = 4;

    IllustrationEquipDetailLayer(int itemId, bool suit);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void drawSuit(int suitId);
    void drawAttributes();

    int itemId_ = 0;
    bool suit_ = false;
};

/// A sky book: its main attributes, its breakthrough growth and what a fresh level-1 copy grants.
class IllustrationSkyBookDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandSkybookDetail";
    static constexpr int kLines = 5;

    explicit IllustrationSkyBookDetailLayer(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    int itemId_ = 0;
};

/// How many grid positions a formation card reaches at most (0 without star rows), and for each position count the
/// lowest star at which the card has that many.
struct ActivityLevel {
    int most = 0;
    std::map<int, int> lowestStar;
};
ActivityLevel getActivityLevel(int itemId);

/// A heart method: its main attribute, its speciality and its secret words.
class IllustrationXinFaDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandXinFaDetail";

    explicit IllustrationXinFaDetailLayer(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void refreshUI();

private:
    int itemId_ = 0;
};

/// A formation card: what it gives the whole team, its grid marks and the bonus of each position.
class IllustrationZhenfaDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/ZhenFaDetail";
    static constexpr int kTeamLines = 5, kBlocks = 3, kBlockLines = 2, kCells = 9;
    static constexpr float kTipGap = 26;

    explicit IllustrationZhenfaDetailLayer(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void draw();
    int itemId_ = 0;
};

/// A secret key: the description of the skill it teaches, at level 0.
class IllustrationMiYaoDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/MiYaoDetail";
    static constexpr float kTitleScale = 0.8f;

    explicit IllustrationMiYaoDetailLayer(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// The skill description as markup; empty without a level-0 row or its skill.
    const std::string& description() const { return description_; }

private:
    int itemId_ = 0;
    std::string description_;
};

}  // namespace nf::codex

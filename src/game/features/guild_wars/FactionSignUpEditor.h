#pragma once
// The leader's editor of the three battle lines: one line at a time as ten slots in two groups of five, the members
// in no line beside it strongest first. Members are dragged from the list into a line, within it and back, taken out
// with a slot's remove button, the lines paged through with two arrows, and all three saved in one request; nothing
// reaches the server before the save and closing drops the edits. Both wars use it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_wars/LineEdit.h"
#include "game/features/guild_wars/LineSide.h"

namespace nf::guild_wars {

class FactionSignUpEditor : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionSignUpEditor";
    static constexpr float kDragAcross = 60, kDragAlong = 100;
    static constexpr float kFlightSeconds = 0.3f;

    explicit FactionSignUpEditor(War war = War::InServer);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// Empties the editor and asks the manager for the lines.
    void updateMemberInfo();
    /// Loads the editor from the manager: every edit so far is dropped.
    void dataReady();
    void refreshUI();

    void onPageLeftClickHandle();
    void onPageRightClickHandle();
    void onOKClickHandle();
    /// The slot's remove button: the card flies to the list, then its member leaves the line he stood in.
    void onDeleteClickHandle(int slot);

    int shownLine() const { return curLine_; }
    const LineEdit& edits() const { return edit_; }
    bool firstShow() const { return firstShow_; }
    std::optional<int> insertIndex() const { return insertIndex_; }
    kit::RowList& list() { return rows_; }
    /// The world position of gap marker k, and the x from which a drag counts as over the list.
    engine::Vec2 markerAt(int marker) const;
    float listBoundary() const;

private:
    War war_;
    void refreshLeft();
    void refreshUp();
    void fillRow(QKWidget& row, int index);
    void bindCard(QKWidget& card);
    void touchBegan(QKWidget& card);
    void touchMoved(QKWidget& card);
    void touchEnded(QKWidget& card);
    void watch();
    void stopWatch();
    void createSelectCussor(QKWidget& card, engine::Vec2 at);
    void moveSelectCussor(engine::Vec2 at);
    void showFenge(std::optional<int> marker);
    int getClosestFenge(engine::Vec2 world) const;
    void removeCursor();
    void showScrollHints();
    void listTakesTouches(bool on);

    LineEdit edit_;
    std::array<std::optional<LineMember>, kLineCount> leaderData_;
    int curLine_ = 1;
    bool firstShow_ = true;
    std::optional<int> insertIndex_;
    int curIndex_ = 0;
    /// The card each list row shows now, by its number.
    std::map<const QKWidget*, int> cardNumbers_;
    struct Touch {
        QKWidget* card = nullptr;
        bool moved = false;
        engine::Vec2 last{};
    } touch_;
    std::weak_ptr<QKWidget> selectCussor_;
    std::optional<int> longTouchTimerId_;
    kit::RowList rows_;
};

/// The city battle's line editor.
class CrossFightSignUpEditor final : public FactionSignUpEditor {
public:
    CrossFightSignUpEditor() : FactionSignUpEditor(War::Cross) {}
};

}  // namespace nf::guild_wars

#pragma once
// The robberies that concern the player, as robber or on the robbed side: a row each with the three players, the
// outcome, what was taken and when, whose button lists the robbery's single fights; each fight has its replay.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "messages/mines.h"

namespace nf::mines {

/// A player as the reports name him: "S", the server modulo 1000, the name.
std::string reportName(const s2c::MineReportPlayer& player);
/// How long ago, from the elapsed seconds: minutes (at least 1) under an hour, hours under a day, days under a week,
/// then one week, and two from the fourteenth day.
std::string agoText(double elapsedSeconds);
/// The outcome as the player sees it: 1 robbed, 2 failed robbing, 3 a robbery fought off, 4 robbed of his mine.
int reportOutcome(const s2c::MineBattleReport& report, std::int64_t self);
/// What happened: robber, owner, fights against the owner and the guard, and for 1, 2 and 4 what was taken.
std::string reportText(const s2c::MineBattleReport& report, int outcome);

/// A report popup: a list over its layout's row template, closed by its close button.
class MiningReportPopup : public BaseLayer {
public:
    MiningReportPopup(std::string_view layout, std::string_view path, std::string_view listArea,
                      std::string_view rowTemplate);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    int rowCount() const { return rows_ ? rows_.count() : 0; }
    kit::RowList& rows() { return rows_; }

protected:
    virtual void fillRow(QKWidget& row, int index) = 0;
    kit::RowList rows_;

private:
    std::string listArea_, rowTemplate_;
};

/// The robberies, newest first, asked for when built.
class MiningFightReportLayer final : public MiningReportPopup {
public:
    MiningFightReportLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void fillRow(QKWidget& row, int index) override;
};

/// The fights of the robbery last asked for, in the order received.
class MiningFightReportMoreLayer final : public MiningReportPopup {
public:
    MiningFightReportMoreLayer();
    void initUI(const WidgetPtr& ui) override;

private:
    void fillRow(QKWidget& row, int index) override;
};

}  // namespace nf::mines

#pragma once
// Small popups of the message folder, each opened by its module path and filled by one setter: the text of a server
// error code with one or two buttons, one or two rewards as icons, up to four rewards as lines, a box item's details,
// and the confirmation to take a gem out of a piece of equipment.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/data/DropRecord.h"

namespace nf {

/// What an error-code dialog is built from: type absent or 0 is the one-button look.
struct ErrorCodeRecord {
    std::optional<int> type;
    std::optional<int> errorCode;
};

class ErrorCodeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.message.ErrorCodeLayer";
    using Handler = std::function<void(QKWidget& button)>;

    explicit ErrorCodeLayer(ErrorCodeRecord record = {});
    void setCodeId(int code);
    int errorCode() const { return code_; }
    /// OK runs onOk (else closes); the cancel button, where the look has one, closes.
    void addOkBtnHandle(Handler onOk = nullptr);
    /// OK as above; cancel runs onCancel, else closes. A handler replaces the closing.
    void addBtnHandle(Handler onOk = nullptr, Handler onCancel = nullptr);

    static ErrorCodeLayer& open(ErrorCodeRecord record);

private:
    void bind(std::string_view button, Handler handler);
    int code_ = 0;
};

class GeneralReward final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.message.GeneralReward";
    GeneralReward();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// One reward fills the first cell alone; two fill the second and third.
    void setReward(const std::vector<data::DropRecord>& rewards);
};

class GeneralMoreReward final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.message.GeneralMoreReward";
    static constexpr int kLines = 4;
    GeneralMoreReward();
    void registerEvents() override;
    /// The i-th reward on line i as name and "x" number; the lines after the last are hidden.
    void setReward(const std::vector<data::DropRecord>& rewards);
};

class BoxInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.message.BoxInfoLayer";
    BoxInfoLayer();
    void registerEvents() override;
    void setItemid(int itemId);
};

class UnMosaicLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.message.UnMosaicLayer";
    UnMosaicLayer();
    void registerEvents() override;
    void setEquipIdAndPos(std::int64_t equipInstanceId, int pos);

private:
    std::int64_t userid_ = 0;
    int pos_ = 0;
};

}  // namespace nf

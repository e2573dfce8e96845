#pragma once
// How a child asks its container to place it: a margin, plus a gravity (linear), an alignment and names (relative),
// or nothing more (grid). A widget holds at most one parameter of each kind.
#include <memory>
#include <string>

#include "widgets/WidgetTypes.h"

namespace nf {

class QKLayoutParameter {
public:
    explicit QKLayoutParameter(LayoutParameterKind kind) : kind_(kind) {}
    virtual ~QKLayoutParameter() = default;

    LayoutParameterKind getLayoutType() const { return kind_; }
    const QKMargin& getMargin() const { return margin_; }
    void setMargin(const QKMargin& margin) { margin_ = margin; }
    virtual std::shared_ptr<QKLayoutParameter> clone() const = 0;

private:
    LayoutParameterKind kind_;
    QKMargin margin_;
};

class QKLinearLayoutParameter final : public QKLayoutParameter {
public:
    QKLinearLayoutParameter() : QKLayoutParameter(LayoutParameterKind::Linear) {}
    static std::shared_ptr<QKLinearLayoutParameter> create() { return std::make_shared<QKLinearLayoutParameter>(); }

    LinearGravity getGravity() const { return gravity_; }
    void setGravity(LinearGravity gravity) { gravity_ = gravity; }
    std::shared_ptr<QKLayoutParameter> clone() const override {
        return std::make_shared<QKLinearLayoutParameter>(*this);
    }

private:
    LinearGravity gravity_ = LinearGravity::None;
};

class QKRelativeLayoutParameter final : public QKLayoutParameter {
public:
    QKRelativeLayoutParameter() : QKLayoutParameter(LayoutParameterKind::Relative) {}
    static std::shared_ptr<QKRelativeLayoutParameter> create() { return std::make_shared<QKRelativeLayoutParameter>(); }

    RelativeAlign getAlign() const { return align_; }
    void setAlign(RelativeAlign align) { align_ = align; }
    /// The name siblings use to align against this widget.
    const std::string& getRelativeName() const { return relativeName_; }
    void setRelativeName(std::string name) { relativeName_ = std::move(name); }
    /// The relative name of the sibling this widget aligns against (alignments 10 to 21).
    const std::string& getRelativeToWidgetName() const { return relativeTo_; }
    void setRelativeToWidgetName(std::string name) { relativeTo_ = std::move(name); }
    /// The margin that puts the widget at `offset` from where its alignment alone would put it: offsets grow
    /// rightwards and upwards, margins push away from the aligned edge.
    QKMargin convertToMargin(Vec2 offset) const;
    std::shared_ptr<QKLayoutParameter> clone() const override {
        return std::make_shared<QKRelativeLayoutParameter>(*this);
    }

private:
    RelativeAlign align_ = RelativeAlign::None;
    std::string relativeName_, relativeTo_;
};

class QKGridLayoutParameter final : public QKLayoutParameter {
public:
    QKGridLayoutParameter() : QKLayoutParameter(LayoutParameterKind::Grid) {}
    static std::shared_ptr<QKGridLayoutParameter> create() { return std::make_shared<QKGridLayoutParameter>(); }
    std::shared_ptr<QKLayoutParameter> clone() const override { return std::make_shared<QKGridLayoutParameter>(*this); }
};

}  // namespace nf

/*
 * Declares a widget that stores a font path and a text and shows them through an engine label it
 * makes on demand.
 */
#pragma once
// A label in a bitmap font (numbers over fighters, levels).
#include <memory>
#include <string>

#include "widgets/QKLabel.h"

namespace nf::engine {
class Label;
}  // namespace nf::engine

namespace nf {

class QKLabelBMFont : public QKWidget {
public:
    QKLabelBMFont();
    static std::shared_ptr<QKLabelBMFont> create() { return std::make_shared<QKLabelBMFont>(); }
    std::string_view getDescription() const override { return "QKLabelBMFont"; }

    void setFntFile(std::string path);
    const std::string& getFntFile() const { return fntFile_; }
    void setText(std::string text);
    // Numbers become text through formatNumber() and then take the same path as any other text,
    // resizing included.
    void setText(double number) { setText(formatNumber(number)); }
    void setString(std::string text) { setText(std::move(text)); }
    const std::string& getText() const { return text_; }
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;

private:
    // Null until onLookChanged() first runs with a font path; later changes update this same
    // label.
    std::shared_ptr<engine::Label> label_;
    std::string fntFile_, text_;
};

}  // namespace nf

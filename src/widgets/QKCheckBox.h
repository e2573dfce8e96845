#pragma once
// A check box: a background picture, a tick over it, and a tap that ticks or unticks it.
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Scale9Sprite;
}  // namespace nf::engine

namespace nf {

class QKCheckBox : public QKWidget {
public:
    QKCheckBox();
    static std::shared_ptr<QKCheckBox> create() { return std::make_shared<QKCheckBox>(); }
    std::string_view getDescription() const override { return "QKCheckBox"; }

    void setTextureBackGround(std::string path);
    const std::string& getTextureBackGround() const { return back_; }
    void setTextureBackGroundSelected(std::string path) { backSelected_ = std::move(path), onLookChanged(); }
    const std::string& getTextureBackGroundSelected() const { return backSelected_; }
    void setTextureBackGroundDisabled(std::string path) { backDisabled_ = std::move(path), onLookChanged(); }
    const std::string& getTextureBackGroundDisabled() const { return backDisabled_; }
    void setTextureFrontCross(std::string path) { cross_ = std::move(path), onLookChanged(); }
    const std::string& getTextureFrontCross() const { return cross_; }
    void setTextureFrontCrossDisabled(std::string path) { crossDisabled_ = std::move(path), onLookChanged(); }
    const std::string& getTextureFrontCrossDisabled() const { return crossDisabled_; }
    /// Sets the tick without raising the selection events.
    void setSelectedState(bool selected) { selected_ = selected, onLookChanged(); }
    bool getSelectedState() const { return selected_; }
    /// 0: a tap toggles; 1: a tap only ticks (a ticked box stays ticked).
    void setClickType(int type) { clickType_ = type; }
    int getClickType() const { return clickType_; }
    void onTouchEnded(const Touch& touch) override;
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    std::shared_ptr<engine::Scale9Sprite> back_Sprite_, crossSprite_;
    std::string back_, backSelected_, backDisabled_, cross_, crossDisabled_;
    bool selected_ = false;
    int clickType_ = 0;
};

}  // namespace nf

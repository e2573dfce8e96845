#pragma once
// Rich text: markup (see RichMarkup.h) laid out in lines within the widget's width, paragraph by paragraph, with
// font runs, pictures and breaks; a tap on a link reports the link's name and data (QKRICHTEXT_LINK). Broken markup
// shows what was read before the fault and is reported once, naming the widget; it never stops the screen.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "widgets/QKWidget.h"
#include "widgets/RichMarkup.h"

namespace nf {

/// A font face that markup names in `face`: its file and, optionally, a colour, a size and an effect.
struct RichFont {
    std::string file;
    std::optional<Color4> color;
    std::optional<float> size;
    FontEffect effect = FontEffect::None;
    float effectSize = 0;
    Color4 effectColor{0, 0, 0, 255};
};

/// The faces of the running game (kept by the widget host).
class QKRichTextManager {
public:
    /// Colours as 32-bit numbers 0xRRGGBBAA (4294967295 is opaque white); 0 leaves the markup's own.
    static void addFont(std::string face, std::string file, std::uint32_t color = 0, float size = 0,
                        FontEffect effect = FontEffect::None, float effectSize = 0, std::uint32_t effectColor = 0);
    static const RichFont* find(std::string_view face);
};

class QKRichText : public QKWidget {
public:
    QKRichText();
    static std::shared_ptr<QKRichText> create() { return std::make_shared<QKRichText>(); }
    static std::shared_ptr<QKRichText> create(std::string markup);
    static std::shared_ptr<QKRichText> create(Size size);
    std::string_view getDescription() const override { return "QKRichText"; }

    /// Replaces the whole content; "" clears it.
    void setText(std::string markup);
    const std::string& getText() const { return markup_; }
    /// The size of text outside any font run.
    void setFontSize(float size);
    float getFontSize() const { return base_.size; }
    void setFontColor(Color4 color);
    Color4 getFontColor() const { return base_.color; }
    void setFontName(std::string face);
    const std::string& getFontName() const { return base_.face; }
    /// The box: text wraps at its width (0: never); height 0 follows the text.
    void setRichTextSize(Size size);
    Size getRichTextSize() const { return box_; }
    /// Space between lines.
    void setLineSpacing(float spacing) { lineSpacing_ = spacing, relayout(); }
    float getLineSpacing() const { return lineSpacing_; }
    /// The fault in the markup, or "".
    const std::string& getMarkupError() const { return error_; }
    const RichDocument& getDocument() const { return document_; }
    /// The laid-out text's size.
    Size getAutoSize() const override { return laidOut_; }

    /// Where each link's pieces lie, in the widget's own space.
    struct LinkArea {
        int link;
        Rect box;
    };
    const std::vector<LinkArea>& linkAreas() const { return linkAreas_; }
    /// The pieces placed by the layout (for tests and the editor): text, picture or clip, with their boxes.
    struct Piece {
        enum class Kind { Text, Image, Clip } kind;
        Rect box;
        std::string content;  // the text or the picture's path
        int link = -1;
        RichStyle style;
        bool whole = false;  // of a run kept on one line
    };
    const std::vector<Piece>& pieces() const { return pieces_; }
    int lineCount() const { return lines_; }

    void onTouchEnded(const Touch& touch) override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override { rebuildNodes(); }

private:
    void relayout();
    /// Lays the document out into pieces and lines; with `pauses`, full lines are cut at their punctuation.
    void placePieces(bool pauses);
    void rebuildNodes();

    std::string markup_;
    RichStyle base_;
    Size box_;
    float lineSpacing_ = 2;
    RichDocument document_;
    std::string error_;
    Size laidOut_;
    std::vector<Piece> pieces_;
    std::vector<LinkArea> linkAreas_;
    std::vector<engine::NodePtr> nodes_;
    int lines_ = 0;
};

}  // namespace nf

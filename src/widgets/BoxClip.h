#pragma once
// Drawing a widget cut at its own box, for widgets that clip their children or their tiles.
namespace nf::engine {
class Renderer;
struct Affine;
}  // namespace nf::engine

namespace nf {

class QKWidget;

/// Draws the widget and its children (its own drawing, not an override's) inside a scissor at the widget's box.
void visitClippedToBox(QKWidget& widget, engine::Renderer& renderer, const engine::Affine& parentTransform,
                       float parentAlpha);

}  // namespace nf

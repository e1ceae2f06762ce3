// How each kind of display object draws itself. (First cut: nothing yet.)
#include "platform/backend/RenderContext.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"

namespace flash::display {

void Sprite::drawSelf(platform::backend::RenderContext&, const geom::Matrix&, double) {}
void Shape::drawSelf(platform::backend::RenderContext&, const geom::Matrix&, double) {}
void Bitmap::drawSelf(platform::backend::RenderContext&, const geom::Matrix&, double) {}

}  // namespace flash::display

namespace flash::text {
void TextField::drawSelf(platform::backend::RenderContext&, const geom::Matrix&, double) {}
}  // namespace flash::text

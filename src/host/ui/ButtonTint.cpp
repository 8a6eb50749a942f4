/*
 * Overwrites the stored colour of a button's image, so repeated calls replace the colour rather
 * than blend.
 */
#include "host/ui/ButtonTint.h"

#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"

namespace host {

void tintButton(Button* button, Color color) {
  if (!button) return;
  ImageWidget* image = button->target.get();
  if (!image) image = button->getComponent<ImageWidget>();
  if (image) image->color = color;
}

}  // namespace host

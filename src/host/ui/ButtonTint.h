#pragma once
// A colour laid on a button's picture from outside, as the pickers mark their chosen button.
// It stays under the button's own pressed and disabled looks, which tint on top of it.
#include "host/render/Color.h"

namespace host {

class Button;

/// Sets the colour of the image that shows `button`'s looks: its target, else its object's
/// own ImageWidget. Does nothing for no button or a button without an image.
void tintButton(Button* button, Color color);

}  // namespace host

#pragma once
// What the browser test asks the running game, the same questions the headless driver's
// script asks (where a named object is on the screen, a label's text, whether something is
// shown, which tile lies in a cell). The test then touches those points with real touch
// events, so the page is played as a phone plays it. Built only for the browser.
namespace host {
class Engine;
}

namespace host::web {

/// The engine the page's questions go to (one per page); nullptr detaches.
void attachProbe(Engine* engine);

}  // namespace host::web

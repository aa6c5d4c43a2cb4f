#pragma once
// The five application looks, as Qt styles and palettes.

class QApplication;

namespace lumo {

// 215 blue, 216 black, 217 silver, 218 aqua, 219 plain light.
void applyApplicationLook(QApplication& app, int lookId);

} // namespace lumo

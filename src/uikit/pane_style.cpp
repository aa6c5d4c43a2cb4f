/*
 * Turns the stored colour numbers into QColor and replaces a height scale of zero or less with
 * 1.0.
 */
#include "pane_style.h"

#include "uikit/rich_text_box.h"

namespace lumo {

PaneStyle PaneStyle::from(const UiSettings& settings, double heightScale)
{
    return {colourFromColorref(settings.textColour), colourFromColorref(settings.backgroundColour),
            heightScale > 0 ? heightScale : 1.0};
}

} // namespace lumo

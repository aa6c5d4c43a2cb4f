#pragma once
// What a copybook command does with the three boxes of its workspace (the
// current text, the list box of "学(xue2)" lines, the chosen words) before
// its document starts: the list box built or read, an unresolved reading
// refused with the offending marks highlighted, the blanks of the chosen
// words.

#include "features/copybooks/copybook_pictures.h"

#include <optional>

namespace lumo {

struct CopybookBoxes {
    QString currentText;
    QString listBox;
    QString chosenWords;
};

struct CopybookCommandOutcome {
    std::optional<PictureJob> job;  // none: the command stops
    QString notice;                 // why it stopped
    QString highlight;              // marks to highlight in the list box
    std::optional<QString> listBox; // the list box's new text
};

CopybookCommandOutcome PrepareCopybookCommand(int kind, const CopybookTables& tables, const CopybookBoxes& boxes,
                                              bool strokeOrder);

} // namespace lumo

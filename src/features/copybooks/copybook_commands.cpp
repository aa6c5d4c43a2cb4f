/*
 * Checks the workspace boxes for one document kind and fills the job its document is made from.
 * Kinds 1, 3 and 9 read the list box as it stands, kinds 5, 6 and 7 build it from the text when it
 * is empty, and kinds 2, 10 and 12 need only the text. The job is handed over at the very end, so
 * an early return leaves it unset.
 */
#include "features/copybooks/copybook_commands.h"

namespace lumo {

CopybookCommandOutcome PrepareCopybookCommand(int kind, const CopybookTables& tables, const CopybookBoxes& boxes,
                                              bool strokeOrder)
{
    CopybookCommandOutcome out;
    PictureJob job;
    job.kind = kind;
    job.strokeOrder = strokeOrder;
    job.currentText = boxes.currentText;
    auto refuseUnresolved = [&] {
        out.highlight = QStringLiteral(",");
        out.notice = kUnresolvedReadingNotice;
    };
    switch (kind) {
    // Kind 9 goes on with several readings in the list, of which the reader keeps the first; kinds
    // 1 and 3 refuse them.
    case 1:
    case 3:
    case 9: {
        // An empty list box makes an empty document.
        if (kind != 9 && HasUnresolvedReading(boxes.listBox)) {
            refuseUnresolved();
            return out;
        }
        job.lists = ReadCharacterListText(boxes.listBox);
        // Kind 3 gets no marks, so its job leaves `blankMarks` as constructed.
        if (kind != 3)
            job.blankMarks = MarkChosenWords(tables, boxes.currentText, ChosenWords(boxes.chosenWords));
        break;
    }
    case 5:
    case 6:
    case 7: {
        // Trimmed first, so a box holding only blanks is rebuilt like an empty one.
        QString list = boxes.listBox.trimmed();
        if (list.isEmpty()) {
            QString error;
            const QString built = BuildCharacterListText(tables, boxes.currentText, &error);
            if (!error.isEmpty()) {
                out.notice = error;
                return out;
            }
            // Set before the check for unresolved readings: a refused command then still hands
            // back the new list, in which the "," to highlight can be found.
            out.listBox = built;
            list = built.trimmed();
        }
        if (list.isEmpty()) {
            out.notice = kNoTextNotice;
            return out;
        }
        if (HasUnresolvedReading(list)) {
            refuseUnresolved();
            return out;
        }
        job.listBoxText = list;
        break;
    }
    case 2:
    case 10:
    case 12:
        if (boxes.currentText.trimmed().isEmpty()) {
            out.notice = kNoTextNotice;
            return out;
        }
        // An empty string here clears the list box, unlike an unset `listBox`, which brings no new
        // text. Kind 2 leaves it unset.
        if (kind != 2)
            out.listBox = QString();
        break;
    // An unknown kind returns neither job nor notice.
    default:
        return out;
    }
    out.job = job;
    return out;
}

} // namespace lumo

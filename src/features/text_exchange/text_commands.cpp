/*
 * Moves text between the clipboard or a file and the text areas, and keeps the append switch. Each
 * command checks its conditions first and leaves the target untouched when it stops early. Imports
 * end in put, which decides between replacing and appending; exports end in the clipboard. The
 * areas are plain pointers that may be null and can be exchanged through setAreas.
 */
#include "text_commands.h"

#include "core/text_decode.h"

#include <QStringList>

namespace lumo {

TextCommands::TextCommands(AppState& state, NoticeSink& notices, Clipboard& clipboard, TextFilePicker& picker,
                           TextAreas areas, QString programFolder)
    : state_(state), notices_(notices), clipboard_(clipboard), picker_(picker), areas_(areas),
      programFolder_(std::move(programFolder))
{
}

void TextCommands::registerWith(CommandRouter& router)
{
    // Each id is captured by value, so one handler serves several commands and still knows which
    // one was chosen.
    for (int id : {command::ImportSentenceArea, command::ImportCatalogueClipboard, command::ImportDialogueArea})
        router.add(id, [this, id] { importClipboard(id); });
    router.add(command::ImportCatalogueFile, [this] { importFile(); });
    // The second function reports the command's state from appendText, the same flag toggleAppend
    // flips.
    router.add(command::AppendToggle, [this] { toggleAppend(); },
               [this] { return CommandState{true, state_.appendText}; });
    for (int id : {command::ExportSentenceArea, command::ExportCatalogueArea})
        router.add(id, [this, id] { exportArea(id); });
}

// Returns true when the caller must stop, after telling the learner why. A non-zero appIdle is
// what counts as busy.
bool TextCommands::refuseWhenBusy()
{
    if (state_.appIdle.load() != 0)
        return false;
    notices_.showNotice(NoticeError, kBusyNotice, 5);
    return true;
}

// Appending needs both the caller's consent and the switch. The line feed goes in front of the new
// text, even if the area is still empty.
void TextCommands::put(TextArea& area, const QString& text, bool mayAppend)
{
    if (mayAppend && state_.appendText)
        area.insertAtEnd(QLatin1Char('\n') + text);
    else
        area.setText(text);
}

void TextCommands::importClipboard(int commandId)
{
    // Only the catalogue import is held back while busy; the other two clipboard imports go ahead.
    if (commandId == command::ImportCatalogueClipboard && refuseWhenBusy())
        return;
    TextArea* area = commandId == command::ImportSentenceArea       ? areas_.sentence
                     : commandId == command::ImportCatalogueClipboard ? areas_.catalogue
                                                                      : areas_.dialogue;
    const QString text = clipboard_.text().trimmed();
    if (text.isEmpty()) {
        notices_.showNotice(NoticeError,
                            commandId == command::ImportDialogueArea ? kClipboardEmpty : kClipboardHasNoText, 3);
        return;
    }
    // The dialogue area is replaced even with the append switch on.
    if (area)
        put(*area, text, commandId != command::ImportDialogueArea);
}

void TextCommands::importFile()
{
    if (refuseWhenBusy() || !areas_.catalogue)
        return;
    const QString path = picker_.chooseTextFile(programFolder_);
    if (path.isEmpty())
        return;
    QString error;
    // Reading comes before the file type check, so an unreadable file is reported with its reason
    // and not as the wrong type.
    const auto content = readTextFile(path, 32 * 1024 * 1024, &error);
    if (!content) {
        notices_.showNotice(NoticeError, kFileUnreadable + error, 3);
        return;
    }
    if (!isTextFile(path)) {
        notices_.showNotice(NoticeError, kFileNotText, 3);
        return;
    }
    // Line by line, each line followed by one line feed.
    QString text;
    QString normalised = *content;
    // The pairs must go first; otherwise "\r\n" would turn into two line feeds. "a\r\nb\rc"
    // becomes "a\nb\nc".
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A closing line break leaves one empty string at the end of the split. Without dropping it,
    // "a\n" would come out as "a\n\n". Only one is dropped, so further blank lines survive.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    put(*areas_.catalogue, text, true);
}

void TextCommands::toggleAppend()
{
    // Switching append on also stops autoplay; switching it off does not bring autoplay back.
    state_.appendText = !state_.appendText;
    if (state_.appendText)
        state_.autoPlay = false;
}

void TextCommands::exportArea(int commandId)
{
    if (refuseWhenBusy())
        return;
    QString text;
    if (commandId == command::ExportSentenceArea && areas_.sentence) {
        text = areas_.sentence->text();
    } else if (areas_.catalogue) {
        // A selection takes precedence; without one the whole catalogue is copied.
        text = areas_.catalogue->selectedText();
        if (text.isEmpty())
            text = areas_.catalogue->text();
    }
    // Text of nothing but white space counts as empty, and the clipboard then keeps what it had.
    text = text.trimmed();
    if (text.isEmpty()) {
        notices_.showNotice(NoticeError, kNothingToCopy, 3);
        return;
    }
    clipboard_.setText(text);
    notices_.showNotice(NoticeInformation, kCopiedToClipboard, 3);
}

} // namespace lumo

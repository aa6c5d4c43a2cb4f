/*
 * Carries out the relations commands by reading the text area, working out a result and writing it
 * back over the text, so each step feeds on the previous one: text to phrases, phrases to
 * sentences. The extracting and picking commands need an idle program and an area, while the two
 * that switch the workspace do not check for idleness. Mode changes go into the shared AppState
 * before the pane callbacks run, so those see the new mode.
 */
#include "features/character_relations/relations_commands.h"

#include "features/character_relations/extraction.h"
#include "stores/character_data.h"

namespace lumo {

namespace {
constexpr int kNoticeSeconds = 5;

// The last entry ends with a newline too, which linesOf later reads as an extra empty line; at
// under four bytes it is passed over.
QString oneALine(const QStringList& entries)
{
    QString out;
    for (const QString& e : entries)
        out += e + QLatin1Char('\n');
    return out;
}

// The lines of the area as it shows them.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // A leftover carriage return would count as a byte and keep the line from matching any
    // sentence in the pool.
    for (QString& line : lines)
        line.remove(QLatin1Char('\r'));
    return lines;
}
} // namespace

RelationsCommands::RelationsCommands(AppState& state, NoticeSink& notices, std::function<const CharacterData&()> data)
    : state_(state), notices_(notices), data_(std::move(data))
{
}

void RelationsCommands::setPanes(std::function<void(int)> showModePane, std::function<void()> hideAllPanes)
{
    showModePane_ = std::move(showModePane);
    hideAllPanes_ = std::move(hideAllPanes);
}

bool RelationsCommands::busy() const
{
    // Zero in appIdle means busy; any other value lets the command run.
    if (state_.appIdle.load() != 0)
        return false;
    notices_.showNotice(NoticeError, kBusyNotice, kNoticeSeconds);
    return true;
}

void RelationsCommands::showRelations()
{
    state_.activityMode = ActivityCharacterRelations;
    if (state_.appMode != ModeCatalogue) {
        state_.appMode = ModeCatalogue;
        if (showModePane_)
            showModePane_(ModeCatalogue);
    }
    if (area_)
        area_->setText(QString());
    // The area no longer holds the text this key stood for.
    state_.loadedKey.clear();
}

void RelationsCommands::extractCharacters()
{
    // busy comes first, so its notice appears even when there is no area.
    if (busy() || !area_)
        return;
    const CharacterData& data = data_();
    area_->setText(oneALine(ExtractCharacters(data.commonCharacters, area_->text())));
}

void RelationsCommands::extractPhrases()
{
    if (busy() || !area_)
        return;
    const QString text = area_->text().trimmed();
    if (text.isEmpty()) {
        notices_.showNotice(NoticeError, kNoTextNotice, kNoticeSeconds);
        return;
    }
    // When no phrase is found the result is empty, and the area is cleared.
    area_->setText(oneALine(ExtractPhrases(data_().extractionPhrases, text)));
    area_->scrollToTop();
}

void RelationsCommands::pickSentences()
{
    if (busy() || !area_)
        return;
    const QStringList lines = linesOf(area_->text());
    // Checked before the area is written, so a text without a long enough line stays as it was.
    if (std::none_of(lines.cbegin(), lines.cend(), [](const QString& l) { return ByteLength(l) >= 4; })) {
        notices_.showNotice(NoticeError, kNoPhrasesNotice, kNoticeSeconds);
        return;
    }
    area_->setText(oneALine(PickSentences(lines, data_().sentencePool)));
}

void RelationsCommands::pickSentencesAfterSizeChange()
{
    // A busy program is passed over silently here, without the notice busy() would show.
    if (state_.activityMode != ActivityCharacterRelations || state_.appIdle.load() == 0 || !area_)
        return;
    const QStringList lines = linesOf(area_->text());
    if (std::any_of(lines.cbegin(), lines.cend(), [](const QString& l) { return ByteLength(l) >= 4; }))
        area_->setText(oneALine(PickSentences(lines, data_().sentencePool)));
}

void RelationsCommands::toggleCharacterImport()
{
    // Closed only while its pane is in sight: after the pupil went to another
    // category, the command opens it again.
    if (state_.activityMode == ActivityCharacterImport && state_.appMode == ModeSentenceExercise) {
        state_.activityMode = ActivityNone;
        state_.appMode = ModeNone;
        if (hideAllPanes_)
            hideAllPanes_();
        return;
    }
    state_.activityMode = ActivityCharacterImport;
    state_.appMode = ModeSentenceExercise;
    if (showModePane_)
        showModePane_(ModeSentenceExercise);
}

} // namespace lumo

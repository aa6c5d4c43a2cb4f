/*
 * Carries out a save into the pupil's library as a chain of checks, each of which shows one notice
 * and returns an empty key when it fails. The order is: no task running, a usable title, some text
 * left after cleaning, consent to replace. The store is written only after all of them passed.
 */
#include "library_save.h"

#include "core/notice_sink.h"
#include "features/catalogue/overwrite_rule.h"
#include "stores/text_library.h"

namespace lumo {

QString TitleRefusal(const QString& title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return kNoTitleNotice;
    if (titleHasControlCharacters(trimmed))
        return kTitleControlNotice;
    return {};
}

QStringList LibraryLines(const QString& areaText)
{
    QStringList lines;
    for (QString line : areaText.split(QLatin1Char('\n'))) {
        // Cleaned before the test for emptiness, so a line of only tabs is dropped, while one of
        // spaces is kept.
        line.remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QString SaveToLibrary(const LibrarySaveRequest& request, const TextLibrary& library, NoticeSink& notices,
                      const std::function<bool(const QString& key)>& confirmOverwrite)
{
    if (!request.idle) {
        notices.showNotice(NoticeError, kBusyNotice, 5);
        return {};
    }
    if (const QString refusal = TitleRefusal(request.title); !refusal.isEmpty()) {
        notices.showNotice(NoticeError, refusal, 5);
        return {};
    }
    const QStringList lines = LibraryLines(request.areaText);
    if (lines.isEmpty()) {
        notices.showNotice(NoticeError, kNoContentNotice, 5);
        return {};
    }
    const QString key = userKeyForTitle(request.title.trimmed());
    // The question comes up only when the key is taken by a text of another origin; saving a
    // loaded text back under its own key goes through silently.
    if (AskBeforeSaving(key, library.HasUserText(key), request.originKey) && !confirmOverwrite(key)) {
        notices.showNotice(NoticeInformation, kNotSavedNotice, 3);
        return {};
    }
    QString error;
    if (!library.SaveUserText(key, lines.join(QLatin1Char('\n')), &error)) {
        notices.showNotice(NoticeError, kSaveFailedNotice.arg(error, library.userStore()), 8);
        return {};
    }
    notices.showNotice(NoticeInformation, kSavedNotice, 3);
    return key;
}

} // namespace lumo

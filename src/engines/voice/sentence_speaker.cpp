#include "sentence_speaker.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "stores/keyword_store.h"
#include "engines/voice/sentence_key.h"

#include <QFile>
#include <QFileInfo>
#include <string_view>

namespace lumo {

namespace {
constexpr int kClipColumn = 3;
// Used just for its length, 46 bytes; the lookup itself binds the key as a parameter.
constexpr std::string_view kQuotedQuery = "select * from tablename where strkeyword = '';";

// The clip is made again for every sentence: a scratch file (a link at its
// name replaced, not written through; no half clip left on a full disk).
bool writeClip(const QString& path, const QByteArray& bytes)
{
    return writeScratchFile(path, bytes);
}
} // namespace

SentenceSpeaker::SentenceSpeaker(const AppPaths& paths, MediaPlayer& sentencePlayer, CSREngine& engine)
    : paths_(paths), player_(sentencePlayer), engine_(engine)
{
}

QString SentenceSpeaker::clipFile() const
{
    return paths_.at(PathId::SentenceTempMp3);
}

SentenceSpeaker::Outcome SentenceSpeaker::speakSentence(const QString& text)
{
    const QString trimmed = text.trimmed();
    player_.stop();
    const QString clip = clipFile();
    if (QFileInfo::exists(clip))
        QFile::remove(clip);

    const QString key = sentenceKey(trimmed);
    // A key may take up to 3,953 bytes: 46 + 3,953 + 1 for the terminator = 4,000.
    const qsizetype querySize = static_cast<qsizetype>(kQuotedQuery.size()) + key.toUtf8().size() + 1;
    KeywordStore store;
    // A missing store is created empty: the sentence is then spoken.
    if (store.open(paths_.at(PathId::AudioStore), true) != 0 || querySize > kClipQueryLimit)
        return Outcome::Nothing;
    const auto blobs = store.queryBlobs(QStringLiteral("select * from tablename where strkeyword = ?"), {key},
                                        kClipColumn);
    store.close();
    bool found = false;
    if (blobs) {
        // Every row replaces the file; the last one is played.
        for (const QByteArray& blob : *blobs)
            found = writeClip(clip, blob) || found;
    }
    if (found) {
        player_.open(clip);
        player_.play();
        return Outcome::Clip;
    }
    // Reached when the query fails, returns no row, or no blob could be written. Voice means
    // handed over: speakText still drops a text that is too short.
    engine_.speakText(trimmed);
    return Outcome::Voice;
}

} // namespace lumo

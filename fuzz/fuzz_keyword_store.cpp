// A keyword store file as it may arrive damaged (full disk, copied halfway,
// edited by hand): every reader must return not-found or an empty list.
#include "core/app_paths.h"
#include "stores/keyword_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder().filePath(QStringLiteral("store.data"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString out = folder().filePath(QStringLiteral("out.bin"));
    (void)lumo::LookupKeyRow(path, QStringLiteral("apple"));
    (void)lumo::LoadWordPhrases(path);
    (void)lumo::LoadKeyPoints(path);
    (void)lumo::LoadDoneCharacters(path);
    (void)lumo::FindNextSentence(path, QStringLiteral("How are you?"));
    (void)lumo::FindPhrasesWithCharacter(path, QStringLiteral("好(hao3)"), 2);
    (void)lumo::ExtractBlob(path, QStringLiteral("apple"), 1, out, 200);
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}

/*
 * Looks pictures up by key and hands them back as bytes or writes them to a file. A picture kind
 * is first mapped to its store, while stroke pictures use one fixed store; both lookups then meet
 * in lastPicture(), which opens a store on first use and shares it through stores_.
 */
#include "stores/picture_stores.h"

#include "core/atomic_file.h"
#include "stores/keyword_store.h"

#include <QFile>
#include <QFileInfo>

namespace lumo {

namespace {
// Query-text size the picture lookups allow, terminator included.
constexpr int kKeyQueryLimit = 200;
constexpr int kPictureColumn = 1;
} // namespace

PictureStores::PictureStores(const AppPaths& paths) : paths_(paths) {}

// Defined here because the unique_ptr members need the complete KeywordStore, which the header
// only forward-declares.
PictureStores::~PictureStores() = default;

std::optional<QByteArray> PictureStores::lastPicture(PathId which, const QString& key)
{
    auto it = stores_.find(which);
    if (it == stores_.end()) {
        auto store = std::make_unique<KeywordStore>();
        store->open(paths_.at(which), false);
        // A store that failed to open is kept too, so later keys stop at isOpen() instead of
        // trying the file again.
        it = stores_.emplace(which, std::move(store)).first;
    }
    if (!it->second->isOpen())
        return std::nullopt;
    const auto blobs = it->second->keyBlobs(key, kPictureColumn, kKeyQueryLimit);
    if (!blobs || blobs->empty())
        return std::nullopt;
    // Were the rows written in turn, the last would remain.
    return blobs->back();
}

std::optional<QByteArray> PictureStores::picture(int kind, const QString& key)
{
    const auto store = PictureStoreOfKind(kind);
    if (!store)
        return std::nullopt;
    return lastPicture(*store, key);
}

std::optional<QByteArray> PictureStores::strokePicture(const QString& key)
{
    return lastPicture(PathId::HanZiBiHuaPngStore, key);
}

bool PictureStores::writePicture(int kind, const QString& key, const QString& outputFile)
{
    // Checked before the deletion, so a kind without a store leaves an existing output file alone.
    if (!PictureStoreOfKind(kind))
        return false;
    if (QFileInfo::exists(outputFile))
        QFile::remove(outputFile);
    const auto bytes = picture(kind, key);
    return bytes && writeScratchFile(outputFile, *bytes);
}

bool PictureStores::writeStrokePicture(const QString& key, const QString& outputFile)
{
    const auto bytes = strokePicture(key);
    return bytes && writeScratchFile(outputFile, *bytes);
}

} // namespace lumo

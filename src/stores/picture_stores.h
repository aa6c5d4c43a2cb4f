#pragma once
// The picture stores read while one document is made: each store is opened
// at its first picture and kept open, its key lookup prepared, until the
// object goes. A document's maker holds one for its run only, so the next
// document reads a store that was replaced in between anew.

#include "core/app_paths.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace lumo {

class KeywordStore;

class PictureStores {
public:
    explicit PictureStores(const AppPaths& paths);
    ~PictureStores();
    PictureStores(const PictureStores&) = delete;
    PictureStores& operator=(const PictureStores&) = delete;

    // The picture of `key` in the store of picture kind `kind` (see
    // ExtractPicture), the last of its rows; nullopt when the kind has no
    // store, or its store cannot be read or does not hold the key.
    std::optional<QByteArray> picture(int kind, const QString& key);
    // The stroke-order picture of `key` ("字3").
    std::optional<QByteArray> strokePicture(const QString& key);

    // The picture written to `outputFile` as a scratch file, as
    // ExtractPicture does: for a kind with a store an existing output is
    // deleted first, so that no picture of an earlier key passes for this one.
    bool writePicture(int kind, const QString& key, const QString& outputFile);
    // As ExtractStrokePicture.
    bool writeStrokePicture(const QString& key, const QString& outputFile);

private:
    std::optional<QByteArray> lastPicture(PathId store, const QString& key);

    const AppPaths& paths_;
    // The stores opened so far; one that could not be opened stays closed
    // for the rest of the run.
    std::map<PathId, std::unique_ptr<KeywordStore>> stores_;
};

} // namespace lumo

#pragma once
// Rows of a store the build made, drawn at random, read as the program reads
// them (KeywordStore::keyBlobs): key and blob, empty when it cannot be read.
#include "stores/keyword_store.h"

#include <utility>
#include <vector>

namespace lumo {

inline std::vector<std::pair<QString, QByteArray>> StoreSample(const QString& store, int count)
{
    std::vector<std::pair<QString, QByteArray>> sample;
    const auto rows = QueryStore(store, false,
                                 QStringLiteral("select strkeyword from tablename order by random() limit %1").arg(count));
    KeywordStore db;
    if (!rows || db.open(store, false) != 0)
        return sample;
    for (const QStringList& row : rows->rows) {
        const auto blobs = db.keyBlobs(row.value(0), 1, 200);
        sample.emplace_back(row.value(0), blobs && blobs->size() == 1 ? blobs->front() : QByteArray());
    }
    return sample;
}

} // namespace lumo

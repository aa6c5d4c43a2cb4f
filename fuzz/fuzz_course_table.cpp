// A course's subtitle script (a keyword store) as it may arrive damaged.
#include "stores/course_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
struct Silent : lumo::NoticeSink {
    void showNotice(int, const QString&, int) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One folder for the whole process; each input overwrites the same file in it.
    static QTemporaryDir dir;
    static auto* table = new lumo::CourseTable; // large: kept between runs
    const QString path = dir.filePath(QStringLiteral("course.script"));
    {
        // The block closes the file, so all the bytes are written before the loader opens it by
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    Silent notices;
    lumo::LoadCourseTable(path, *table, notices);
    // However damaged the input, the count stays within capacity and both text lists match it;
    // abort makes a breach a crash the fuzzer records.
    if (table->count > lumo::CourseTable::kCapacity || table->english.size() != table->count
        || table->chinese.size() != table->count)
        std::abort();
    // A journal left behind could be taken as belonging to the next input's file.
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}

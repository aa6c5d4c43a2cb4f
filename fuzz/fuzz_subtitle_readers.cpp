// A subtitle script as pupils bring it, through the three text readers: the
// first byte chooses the reader, the rest is the file. The table always
// holds as many records as English and Chinese texts, at most 3,000, with
// times that are not negative.
#include "core/text_decode.h"
#include "features/course_media/subtitle_readers.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static auto table = std::make_unique<lumo::CourseTable>();
    const QString text =
        lumo::decodeText(QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1)));
    switch (data[0] % 3) {
    case 0:
        lumo::ReadSubRip(text, *table);
        break;
    case 1:
        lumo::ReadSubStation(text, *table);
        break;
    default:
        lumo::ReadLrc(text, *table);
        break;
    }
    if (table->count != table->english.size() || table->count != table->chinese.size()
        || table->count > lumo::CourseTable::kCapacity)
        std::abort();
    for (int i = 0; i < table->count; ++i)
        if (table->records[static_cast<std::size_t>(i)].starttime < 0 || table->records[static_cast<std::size_t>(i)].endtime < 0)
            std::abort();
    return 0;
}

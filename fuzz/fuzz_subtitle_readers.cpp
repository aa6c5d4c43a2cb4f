// A subtitle script as pupils bring it, through the three text readers and
// the subtitle editor's two: the first byte chooses the reader, the rest is
// the file. The table always holds as many records as English and Chinese
// texts, at most 3,000, with times that are not negative and no cue ending
// before it starts; the editor's script has times that are not negative
// or not marked, and at most 20,000 sentences.
#include "core/text_decode.h"
#include "features/course_media/script_editor.h"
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
    if (data[0] % 5 >= 3) {
        // The course rows of the previous input give the LRC's ends.
        const lumo::EditorScript script = lumo::ReadEditorText(text, data[0] % 5 == 4, table.get());
        const auto n = static_cast<std::size_t>(script.size());
        if (script.chinese.size() != script.english.size() || script.starts.size() != n || script.ends.size() != n
            || n > static_cast<std::size_t>(lumo::ScriptEditor::kMaxSentences))
            std::abort();
        const auto isTime = [](qint32 t) { return t >= 0 || t == lumo::kUnmarked; };
        for (std::size_t i = 0; i < n; ++i)
            if (!isTime(script.starts[i]) || !isTime(script.ends[i]))
                std::abort();
        lumo::EditorLrcBytes(script);
        return 0;
    }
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
    for (int i = 0; i < table->count; ++i) {
        const lumo::CourseSentence& r = table->records[static_cast<std::size_t>(i)];
        if (r.starttime < 0 || r.endtime < r.starttime)
            std::abort();
    }
    return 0;
}

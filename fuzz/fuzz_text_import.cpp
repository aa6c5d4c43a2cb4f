// A text file as pupils import it: decoded with encoding detection, then
// split into sentences. The two lists always come out the same length.
#include "core/sentence_split.h"
#include "core/text_decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = lumo::decodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const lumo::SentenceList list = lumo::SplitSentences(text);
    if (list.english.size() != list.chinese.size())
        std::abort();
    return 0;
}

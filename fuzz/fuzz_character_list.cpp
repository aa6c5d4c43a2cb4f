// The copybooks' three boxes as a pupil may fill them (the list box of
// "学(xue2)" lines edited by hand above all): the input cut at form feeds
// into the current text, the list box and the chosen words, and every
// copybook command run on them as far as its page, with a small character
// table. The lists the commands read are parallel; a list box the program
// builds is read back line for line.
#include "features/copybooks/character_lists.h"
#include "features/copybooks/copybook_commands.h"
#include "features/copybooks/copybook_kinds.h"
#include "features/copybooks/copybook_pages.h"
#include "features/copybooks/copybook_pictures.h"
#include "fuzz_files.h"

#include <cstdlib>

using lumo::fuzz::check;

namespace {

// Rows of the shipped tables' shape: polyphonic characters, words that
// decide a reading, punctuation of both widths, stroke lines.
const lumo::CopybookTables& tables()
{
    static const lumo::CopybookTables t = [] {
        lumo::CharacterData data;
        const char* rows[][2] = {{"你", "ni3"},   {"好", "hao3"},          {"银", "yin2"}, {"行", "xing2,hang2"},
                                 {"走", "zou3"},  {"长", "chang2,zhang3"}, {"大", "da4"},  {"学", "xue2"},
                                 {"生", "sheng1"}, {"一", "yi1"},          {"二", "er4"},  {"零", "ling2"},
                                 {"𠀀", "qiu1"}};
        for (const auto& r : rows)
            data.characterTable.push_back({QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), {}, {}, {}, {}});
        data.wordPinyin.keys = {QStringLiteral("银行"), QStringLiteral("行走"), QStringLiteral("长大"),
                                QStringLiteral("学生")};
        data.wordPinyin.values = {QStringLiteral("yin2 hang2"), QStringLiteral("xing2  zou3"),
                                  QStringLiteral("zhang3 da4"), QStringLiteral("xue2 sheng1")};
        data.punctuation = {QStringLiteral("，"), QStringLiteral("。"), QStringLiteral("！"), QStringLiteral(","),
                            QStringLiteral("("), QStringLiteral(")"), QStringLiteral("“"), QStringLiteral("”")};
        data.strokeLines = {QStringLiteral("你"), QStringLiteral("撇  竖   撇 点 横钩 竖钩 撇"), QStringLiteral("一"),
                            QStringLiteral("横")};
        data.exampleWords.keys = {QStringLiteral("你"), QStringLiteral("行"), QStringLiteral("行")};
        data.exampleWords.values = {QStringLiteral("你好"), QStringLiteral("银行"), QStringLiteral("行走")};
        return lumo::CopybookTables::from(data);
    }();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> pieces = lumo::fuzz::bytesOf(data, size).split('\f');
    const lumo::CopybookBoxes boxes{QString::fromUtf8(pieces.value(0)), QString::fromUtf8(pieces.value(1)),
                                    QString::fromUtf8(pieces.value(2))};
    const lumo::CopybookTables& t = tables();

    const lumo::CopybookLists read = lumo::ReadCharacterListText(boxes.listBox);
    check(read.characters.size() == read.pinyins.size());
    QString error;
    const QString built = lumo::BuildCharacterListText(t, boxes.currentText, &error);
    if (error.isEmpty()) {
        const qsizetype lines = built.count(QLatin1Char('\n'));
        check(lumo::ReadCharacterListText(built).characters.size() == lines);
    }
    const QStringList marks = lumo::MarkChosenWords(t, boxes.currentText, lumo::ChosenWords(boxes.chosenWords));
    for (const QString& mark : marks)
        check(mark == lumo::kBlankMarker || lumo::IsKnownCharacter(t, mark));

    // The pictures and the page only for inputs of a page or so: a long text
    // makes as many pictures, which is slow, not wrong.
    const bool small = size <= 600;
    int n = 0;
    for (const lumo::CopybookKind& kind : lumo::CopybookKinds()) {
        const lumo::CopybookCommandOutcome outcome =
            lumo::PrepareCopybookCommand(kind.kind, t, boxes, ((size ? data[0] : 0) + n++) % 2 == 0);
        if (!outcome.job) {
            check(!outcome.notice.isEmpty());
            continue;
        }
        check(outcome.job->lists.characters.size() == outcome.job->lists.pinyins.size());
        if (!small)
            continue;
        for (const int k : {outcome.job->kind, kind.answerKind}) {
            if (k == 0)
                continue;
            lumo::PictureJob job = *outcome.job;
            job.kind = k;
            const lumo::PreparedPictures prepared =
                lumo::PreparePictures(job, t, lumo::fuzz::fuzzPaths(), {}, [](int m) { return m / 2; });
            lumo::PageInputs in;
            in.kind = k;
            in.lists = prepared.lists;
            in.strokeOrder = job.strokeOrder;
            in.isKnownCharacter = [&t](const QString& e) { return lumo::IsKnownCharacter(t, e); };
            in.isPunctuation = [&t](const QString& e) { return lumo::IsPunctuation(t, e); };
            in.strokeCount = [&t](const QString& c) { return lumo::StrokeCount(t.strokeLines, c); };
            (void)lumo::WriteCopybookPage(in);
        }
    }
    return 0;
}

/*
 * Looks up document kinds in one static table and builds file names, titles, progress texts and
 * converter arguments for a run. An answer kind has no row of its own: MainKindOf maps it back to
 * its main row, and SheetTitle does so before it reads the suffix. DocumentPath tests the name
 * from AnswerPath too, so that both files of a pair are free.
 */
#include "features/copybooks/copybook_kinds.h"

#include <QFileInfo>

namespace lumo {

const std::vector<CopybookKind>& CopybookKinds()
{
    static const std::vector<CopybookKind> kinds = {
        {32804, "汉字", "输出看拼音写汉字练习文档", 705, 1, "_看拼音写汉字", 101},
        {32805, "拼音", "输出汉字注音练习文档", 706, 3, "_汉字注音", 103},
        {32871, "描红", "输出文档描红练习文档", 707, 2, "_文本描红", 0},
        {32916, "汉字书写", "输出汉字书写字帖文档", 711, 5, "_汉字书写字帖", 0},
        {32941, "汉字描红", "输出汉字描红字帖文档", 710, 6, "_汉字描红字帖", 0},
        {32942, "描红书写", "输出汉字描红书写混合字帖文档", 712, 7, "_汉字描红书写字帖", 0},
        {32956, "汉字填空", "输出汉字填空练习文档", 709, 9, "_汉字填空", 109},
        {32980, "强化字帖", "输出汉字强化字帖文档", 713, 10, "_汉字强化字帖", 0},
        {32981, "间隔字帖", "输出汉字间隔字帖文档", 714, 12, "_汉字间隔字帖", 0},
    };
    return kinds;
}

std::optional<CopybookKind> CopybookKindOf(int kind)
{
    for (const CopybookKind& k : CopybookKinds())
        if (k.kind == kind)
            return k;
    return std::nullopt;
}

int MainKindOf(int kind)
{
    for (const CopybookKind& k : CopybookKinds())
        if (k.answerKind == kind)
            return k.kind;
    return kind;
}

QString DocumentPath(const QString& folder, const QDateTime& at, int kind)
{
    const auto k = CopybookKindOf(kind);
    // An unknown kind adds no suffix, which leaves the time stamp alone as the name.
    const QString base = folder + QLatin1Char('/') + at.toString(QStringLiteral("yyyyMMddHHmmss"))
                         + QString::fromUtf8(k ? k->suffix : "");
    QString path = base + QStringLiteral(".pdf");
    // Two documents in the same second: the second gets a counter, and so
    // does its answer document.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(AnswerPath(path)); ++n)
        path = base + QStringLiteral("(%1).pdf").arg(n);
    return path;
}

QString AnswerPath(const QString& pdfPath)
{
    // Cutting at the last dot keeps a counter: "x(2).pdf" gives "x(2)_答案.pdf".
    const qsizetype dot = pdfPath.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? pdfPath : pdfPath.left(dot)) + QStringLiteral("_答案.pdf");
}

QString PreparingText(int done, int total)
{
    // A zero total gives 0 instead of a division by zero; 49 of 50 gives 98, shown as 100.
    int percent = total > 0 ? done * 100 / total : 0;
    if (percent >= 98)
        percent = 100;
    return QStringLiteral("正在准备数据：%1%").arg(percent);
}

QString WritingText(qint64 size)
{
    // Exactly 1048576 bytes still reads 1024 KB; 1310720 bytes read 1.25M.
    if (size > 1048576)
        return QStringLiteral("正在输出文档：%1M").arg(double(float(size) / 1048576.0f), 0, 'f', 2);
    return QStringLiteral("正在输出文档：%1 KB").arg(size >> 10);
}

QStringList ConverterArguments(const QString& pagePath, const QString& pdfPath, const QString& pictureFolder)
{
    // The sheet size in the page's style counts on these margins: 210 - 2 × 8 = 194 mm by 297 - 2
    // × 6 = 285 mm.
    return {QStringLiteral("--page-size"),   QStringLiteral("A4"),
            QStringLiteral("--margin-left"), QStringLiteral("8"),
            QStringLiteral("--margin-right"), QStringLiteral("8"),
            QStringLiteral("--margin-top"),  QStringLiteral("6"),
            QStringLiteral("--margin-bottom"), QStringLiteral("6"),
            // Local files are read from the page's folder only.
            QStringLiteral("--allow"), pictureFolder, pagePath, pdfPath};
}

QString SheetTitle(int kind)
{
    const auto k = CopybookKindOf(MainKindOf(kind));
    if (!k)
        return {};
    // mid(1) drops the suffix's leading underscore.
    QString title = QString::fromUtf8(k->suffix).mid(1);
    if (kind != k->kind)
        title += QStringLiteral("（答案）");
    return title;
}

} // namespace lumo

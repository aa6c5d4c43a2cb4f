#pragma once
// The nine copybook and exercise documents: their commands, labels, file
// names and answer documents, the converter's command line and the
// progress texts of a document run.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lumo {

struct CopybookKind {
    int command;
    const char* label;
    const char* tooltip;
    int activityMode;
    int kind;        // DocumentKind of the main document
    const char* suffix;
    int answerKind;  // 0 when the kind has no answer document
};

// The nine, in the order of the panel.
const std::vector<CopybookKind>& CopybookKinds();
std::optional<CopybookKind> CopybookKindOf(int kind);
// The main kind of an answer kind (101 → 1); the kind itself otherwise.
int MainKindOf(int kind);

inline constexpr int kStrokeOrderCommand = 32979;

// The title on the kind's sheets: "汉字书写字帖", "看拼音写汉字（答案）".
QString SheetTitle(int kind);

// "20240305143009_看拼音写汉字.pdf" in `folder`; when a file of that name is
// there already, a counter keeps the new one apart ("…_看拼音写汉字(2).pdf").
QString DocumentPath(const QString& folder, const QDateTime& at, int kind);
// "….pdf" → "…_答案.pdf".
QString AnswerPath(const QString& pdfPath);

// "正在准备数据：37%" (98 or more shown as 100).
QString PreparingText(int done, int total);
// "正在输出文档：512 KB" up to 1 MB, "正在输出文档：1.25M" above.
QString WritingText(qint64 size);

// The converter's arguments for a page and a PDF: A4, the margins, and
// reading local pictures only from `pictureFolder` (the page's folder). The
// sheets draw their own title and page number: the converter prints no
// headers or footers.
QStringList ConverterArguments(const QString& pagePath, const QString& pdfPath, const QString& pictureFolder);

inline const QString kMakerAddress = QStringLiteral("https://lumohanzi.org");

} // namespace lumo

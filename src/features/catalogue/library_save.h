#pragma once
// The rules of "保存" (command 32928): which titles the pupil's library
// takes, how the area's text is cleaned into the text saved, and the save
// itself, asking before it replaces a library text the area's text did not
// come from (overwrite_rule.h).

#include <QString>
#include <QStringList>
#include <functional>

namespace lumo {

class NoticeSink;
class TextLibrary;

inline const QString kNoTitleNotice = QStringLiteral("请给文档添加标题！");
inline const QString kNoContentNotice = QStringLiteral("请给文档添加内容！");
inline const QString kNotSavedNotice = QStringLiteral("没有保存，原来的文本保持不变。");
inline const QString kSavedNotice = QStringLiteral("保存成功！");
// The store's reason and the store's file.
inline const QString kSaveFailedNotice = QStringLiteral("保存失败：%1（%2）");

// Why the title box's title cannot be saved under (kNoTitleNotice,
// kTitleControlNotice); empty when it can. Blanks around it do not count.
QString TitleRefusal(const QString& title);

// The lines of the area's text as the library keeps them: carriage returns
// and tabs taken out, empty lines left out.
QStringList LibraryLines(const QString& areaText);

struct LibrarySaveRequest {
    QString title;    // the title box's text
    QString areaText; // the text area's text
    QString originKey; // TextOrigin::key()
    bool idle = true; // AppState::appIdle; nothing is saved while a task runs
};

// Saves the area's text in the library under its title's key, telling the
// pupil through `notices` what came of it; `confirmOverwrite(key)` is asked
// before a text the area did not come from is replaced. Returns the key
// saved under, empty when nothing was saved.
QString SaveToLibrary(const LibrarySaveRequest& request, const TextLibrary& library, NoticeSink& notices,
                      const std::function<bool(const QString& key)>& confirmOverwrite);

} // namespace lumo

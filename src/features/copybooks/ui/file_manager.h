#pragma once
// A finished document shown to the pupil: selected in the file manager
// (the freedesktop FileManager1 call on the session bus), else its folder
// opened; the notice names the file either way.

#include "core/notice_sink.h"
#include "features/copybooks/document_run.h"

namespace lumo {

class FileManagerShower final : public DocumentShower {
public:
    explicit FileManagerShower(NoticeSink& notices) : notices_(notices) {}
    void showDocument(const QString& pdfPath) override;

private:
    void openFolder(const QString& pdfPath);
    NoticeSink& notices_;
};

inline const QString kDocumentWrittenNotice = QStringLiteral("文档已输出：%1");

} // namespace lumo

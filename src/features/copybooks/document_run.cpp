/*
 * Takes one document from picture job to finished PDF, and on to its answer sheet where the kind
 * has one. A worker prepares the pictures while timers on the owner's side wait for it, write the
 * page, start the converter and watch the PDF grow. The same worker and page steps then run again
 * with the answer kind, reusing the stored job. The result goes out through done(), for the answer
 * sheet as soon as its conversion has started.
 */
#include "features/copybooks/document_run.h"

#include "core/atomic_file.h"
#include "features/copybooks/copybook_kinds.h"
#include "features/copybooks/copybook_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QRandomGenerator>

namespace lumo {

DocumentRun::DocumentRun(TimerClock& clock, AppState& state, NoticeSink& notices, AppPaths paths,
                         DocumentConverter& converter, DocumentShower& shower)
    : timers_(clock, *this), state_(state), notices_(notices), paths_(std::move(paths)), converter_(converter),
      shower_(shower), now_([] { return QDateTime::currentDateTime(); })
{
}

DocumentRun::~DocumentRun() = default;

// Keeps the job for the answer sheet, which differs from it in kind_ alone. The page timer is
// killed first so that a second start doesn't leave an earlier wait in place.
void DocumentRun::start(const PictureJob& job)
{
    job_ = job;
    kind_ = job.kind;
    runWorker();
    timers_.kill(kPageTimer);
    timers_.arm(kPageTimer, kTickMs);
}

void DocumentRun::runWorker()
{
    QDir().mkpath(QFileInfo(paths_.at(PathId::HanZiPngTemp)).absolutePath());
    PictureJob job = job_;
    job.kind = kind_;
    auto tables = tables_ ? tables_ : std::make_shared<const CopybookTables>();
    const bool answer = kind_ > 100;
    // Job and tables are captured by value, so a later setTables() or start() doesn't change what
    // this worker reads.
    auto work = [this, job, tables, answer] {
        int shown = -1;
        auto progress = [this, &shown](int done, int total) {
            const QString text = PreparingText(done, total);
            const int percent = total > 0 ? done * 100 / total : 0;
            // Posts a notice just when the whole percentage changes: 1000 entries give about 100
            // notices, not 1000. Starting from -1 lets 0 percent through.
            if (percent == shown)
                return;
            shown = percent;
            // Queued, so the notice is shown on the thread context_ lives in and not on the
            // worker.
            QMetaObject::invokeMethod(&context_, [this, text] { notices_.showNotice(NoticeInformation, text, 1); },
                                      Qt::QueuedConnection);
        };
        // Written by the worker; onTimer reads prepared_ after task_.finished() and not before.
        prepared_ = PreparePictures(job, *tables, paths_, answer ? std::function<void(int, int)>() : progress,
                                    [](int n) { return int(QRandomGenerator::global()->bounded(n)); });
    };
    task_.start(work);
}

// On failure it has already reported through fail(), so the caller just returns.
bool DocumentRun::writePage()
{
    PageInputs in;
    in.kind = kind_;
    in.lists = prepared_.lists;
    in.strokeOrder = job_.strokeOrder;
    auto tables = tables_ ? tables_ : std::make_shared<const CopybookTables>();
    in.isKnownCharacter = [tables](const QString& e) { return IsKnownCharacter(*tables, e); };
    in.isPunctuation = [tables](const QString& e) { return IsPunctuation(*tables, e); };
    in.strokeCount = [tables](const QString& c) { return StrokeCount(tables->strokeLines, c); };
    page_ = WriteCopybookPage(in);
    const QString path = paths_.at(PathId::CopybookPage);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileAtomically(path, page_)) {
        fail(kConverterFailedNotice.arg(QStringLiteral("无法写入 ") + path));
        return false;
    }
    return true;
}

void DocumentRun::convert(const QString& pdf)
{
    const QString page = paths_.at(PathId::CopybookPage);
    QString error;
    // The poll timer is already armed when the main document gets here, so a failed start must
    // stop it or it would go on waiting for a file.
    if (!converter_.start(ConverterArguments(page, pdf, QFileInfo(page).absolutePath()), &error)) {
        timers_.kill(kPollTimer);
        fail(error.isEmpty() ? kConverterMissingNotice : error);
        return;
    }
    // answer_ is cleared before the main conversion, so the paths are equal just for the answer
    // sheet, which nothing polls afterwards.
    if (pdf == answer_)
        done(true);
}

void DocumentRun::fail(const QString& notice)
{
    notices_.showNotice(NoticeError, notice, 8);
    done(false);
}

void DocumentRun::done(bool ok)
{
    if (finished_)
        finished_(ok);
}

void DocumentRun::finishMain()
{
    timers_.kill(kPollTimer);
    shower_.showDocument(pdf_);
    const auto k = CopybookKindOf(kind_);
    if (!k || k->answerKind == 0) {
        done(true);
        return;
    }
    // Set before the answer is converted, since convert() recognises the answer by this path.
    answer_ = AnswerPath(pdf_);
    kind_ = k->answerKind;
    runWorker();
    timers_.arm(kAnswerPageTimer, kTickMs);
}

void DocumentRun::onTimer(int id)
{
    switch (id) {
    case kPageTimer:
    case kAnswerPageTimer:
        // The timer stays armed, so the next tick asks again.
        if (!task_.finished())
            return; // the worker is still preparing the pictures
        timers_.kill(id);
        if (!prepared_.notice.isEmpty()) {
            fail(prepared_.notice);
            return;
        }
        if (!writePage())
            return;
        if (id == kAnswerPageTimer) {
            timers_.arm(kAnswerConvertTimer, kTickMs);
            return;
        }
        {
            const QString folder =
                QDir(outputFolder_.isEmpty() ? paths_.at(PathId::OutputFolder) : outputFolder_).absolutePath();
            QDir().mkpath(folder);
            pdf_ = DocumentPath(folder, now_(), kind_);
            answer_.clear();
        }
        lastSize_ = 0;
        polledMs_ = 0;
        // Must precede convert(), which kills this timer when the converter can't start; armed
        // afterwards, it would poll after a reported failure.
        timers_.arm(kPollTimer, kTickMs);
        convert(pdf_);
        break;
    case kAnswerConvertTimer:
        timers_.kill(id);
        convert(answer_);
        break;
    case kPollTimer: {
        const QFileInfo file(pdf_);
        const qint64 size = file.exists() ? file.size() : 0;
        notices_.showNotice(NoticeInformation, WritingText(size), 1);
        polledMs_ += kTickMs;
        // Two equal sizes in a row count as finished: 0, 4096, 9000, 9000 ends at the fourth tick.
        // The test for 0 keeps a file not yet written from passing.
        if (size != 0 && size == lastSize_) {
            finishMain();
            return;
        }
        lastSize_ = size;
        // The converter has ended without writing the document.
        const DocumentConverter::State state = converter_.state();
        if (size == 0 && (state == DocumentConverter::State::Failed || state == DocumentConverter::State::Ended)) {
            timers_.kill(kPollTimer);
            const QString why = converter_.errorText();
            fail(kConverterFailedNotice.arg(why.isEmpty() ? QStringLiteral("转换程序没有写出文档。") : why));
            return;
        }
        // The time limit applies while the file is still missing or empty; once it has bytes, the
        // size comparison above decides.
        if (size == 0 && polledMs_ >= kGiveUpMs) {
            timers_.kill(kPollTimer);
            fail(kConverterTimeoutNotice.arg(kGiveUpMs / 1000));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace lumo

/*
 * Takes a picture job to a finished PDF, then does the same for its answer sheet, in steps driven
 * by timers. A worker prepares the pictures; once it has finished, the page is written in one or
 * more pieces, each piece is converted in turn and several are joined, while the poll timer
 * watches the converter. The steps share kind_, prepared_, piecePages_ and converting_, so one run
 * must end before the next starts. Output grows under a ".part" name and is renamed only when
 * whole. Failures end in fail(), and both outcomes in done().
 */
#include "features/copybooks/document_run.h"

#include "core/atomic_file.h"
#include "features/copybooks/copybook_kinds.h"
#include "features/copybooks/copybook_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QRandomGenerator>

#include <algorithm>

namespace lumo {

DocumentRun::DocumentRun(TimerClock& clock, AppState& state, NoticeSink& notices, AppPaths paths,
                         DocumentConverter& converter, DocumentShower& shower)
    : timers_(clock, *this), state_(state), notices_(notices), paths_(std::move(paths)), converter_(converter),
      shower_(shower), now_([] { return QDateTime::currentDateTime(); })
{
}

namespace {

// Piece n (from 0) of the page and its PDF: the first piece is the page
// itself, the others "HanZiTie_2.html" … beside it.
QString PiecePagePath(const AppPaths& paths, int n)
{
    const QString page = paths.at(PathId::CopybookPage);
    if (n == 0)
        return page;
    const qsizetype dot = page.lastIndexOf(QLatin1Char('.'));
    return page.left(dot) + QStringLiteral("_%1").arg(n + 1) + page.mid(dot);
}

// Unlike the page, the first piece's PDF is numbered too: n = 0 gives "HanZiTie_1.pdf" beside
// "HanZiTie.html", n = 1 gives "HanZiTie_2.pdf".
QString PiecePdfPath(const AppPaths& paths, int n)
{
    const QString page = paths.at(PathId::CopybookPage);
    return page.left(page.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("_%1.pdf").arg(n + 1);
}

} // namespace

DocumentRun::~DocumentRun()
{
    // The converter is stopped before its output is removed, since it could otherwise go on
    // writing the file.
    if (!converting_.isEmpty()) {
        converter_.stop();
        QFile::remove(PartialPath(converting_));
    }
    removePieces();
}

bool IsWholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    if (!file.read(5).startsWith("%PDF-"))
        return false;
    // A PDF ends with its cross-reference offset and the end marker; a file
    // cut off while it was written has neither at its end.
    file.seek(std::max<qint64>(0, file.size() - 1024));
    const QByteArray tail = file.readAll();
    const qsizetype eof = tail.lastIndexOf("%%EOF");
    // Only white space may follow the last end marker. In a tail of "startxref\n1234\n%%EOF\n" the
    // marker is at 15, after startxref at 0, and the rest from 20 trims to nothing, so the file
    // counts as whole.
    return eof >= 0 && tail.lastIndexOf("startxref") >= 0 && tail.lastIndexOf("startxref") < eof &&
           tail.mid(eof + 5).trimmed().isEmpty();
}

QString PartialPath(const QString& pdf)
{
    return pdf + QStringLiteral(".part");
}

// Returns at once; the result comes through finished_. The caller makes sure that no run is busy,
// as CopybooksFeature does with busy().
void DocumentRun::start(const PictureJob& job)
{
    busy_ = true;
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
    // kind_ and not job_.kind decides, because finishMain() sets kind_ to the answer's kind and
    // runs the same job again.
    job.kind = kind_;
    auto tables = tables_ ? tables_ : std::make_shared<const CopybookTables>();
    const bool answer = kind_ > 100;
    auto work = [this, job, tables, answer] {
        int shown = -1;
        auto progress = [this, &shown](int done, int total) {
            const QString text = PreparingText(done, total);
            // A notice goes out only when the whole percent changes: of 300 pictures, 1 and 2 both
            // give 0 and 3 gives 1. Starting shown at -1 lets the 0 through.
            const int percent = total > 0 ? done * 100 / total : 0;
            if (percent == shown)
                return;
            shown = percent;
            // The worker must not touch the notices itself; the queued call shows the text on the
            // thread context_ belongs to.
            QMetaObject::invokeMethod(&context_, [this, text] { notices_.showNotice(NoticeInformation, text, 1); },
                                      Qt::QueuedConnection);
        };
        // The worker writes prepared_, so the other steps read it only after task_.finished().
        // Answer sheets get an empty progress function and are prepared silently.
        prepared_ = PreparePictures(job, *tables, paths_, answer ? std::function<void(int, int)>() : progress,
                                    [](int n) { return int(QRandomGenerator::global()->bounded(n)); });
    };
    task_.start(work);
}

bool DocumentRun::writePage()
{
    PageInputs in;
    in.kind = kind_;
    in.title = SheetTitle(kind_);
    in.lists = prepared_.lists;
    in.strokeOrder = job_.strokeOrder;
    in.sharedFiles = prepared_.sharedFiles;
    auto tables = tables_ ? tables_ : std::make_shared<const CopybookTables>();
    in.isKnownCharacter = [tables](const QString& e) { return IsKnownCharacter(*tables, e); };
    in.isPunctuation = [tables](const QString& e) { return IsPunctuation(*tables, e); };
    in.strokeCount = [tables](const QString& c) { return StrokeCount(tables->strokeLines, c); };
    const std::vector<QByteArray> pieces = WriteCopybookPieces(in, {converter_.pictureFileLimit(), kPieceCells});
    // piecePages_ still names the pieces of the page written before, so their files are removed
    // before the list is cleared.
    removePieces();
    piecePages_.clear();
    for (int n = 0; n < int(pieces.size()); ++n) {
        const QString path = PiecePagePath(paths_, n);
        piecePages_.append(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!writeFileAtomically(path, pieces[std::size_t(n)])) {
            fail(kConverterFailedNotice.arg(QStringLiteral("无法写入 ") + path));
            return false;
        }
    }
    return true;
}

void DocumentRun::removePieces()
{
    // A single page is converted straight to the ".part" file and leaves no piece files. With
    // several, the first page stays and the other pages and all piece PDFs go.
    if (piecePages_.size() < 2)
        return;
    for (int n = 0; n < int(piecePages_.size()); ++n) {
        if (n > 0)
            QFile::remove(piecePages_[n]);
        QFile::remove(PiecePdfPath(paths_, n));
    }
}

void DocumentRun::convert(const QString& pdf)
{
    converting_ = pdf;
    step_ = 0;
    piecesWritten_ = 0;
    convertingMs_ = 0;
    startStep();
}

QString DocumentRun::stepOutput() const
{
    // With three pieces, steps 0 to 2 write the piece PDFs and step 3 the joined ".part" file.
    // With one piece, step 0 writes the ".part" file and there is no joining.
    return pieceCount() > 1 && step_ < pieceCount() ? PiecePdfPath(paths_, step_) : PartialPath(converting_);
}

// Converts the piece of step_, or joins the pieces once all are converted.
void DocumentRun::startStep()
{
    const QString output = stepOutput();
    // An output left from an earlier run must not be taken by poll() for the new result.
    QFile::remove(output);
    QString error;
    bool started = false;
    if (step_ < pieceCount()) {
        const QString page = piecePages_[step_];
        started = converter_.start(ConverterArguments(page, output, QFileInfo(page).absolutePath()), &error);
    } else {
        QStringList pdfs;
        for (int n = 0; n < pieceCount(); ++n)
            pdfs.append(PiecePdfPath(paths_, n));
        started = converter_.startJoining(pdfs, output, &error);
    }
    if (!started) {
        // Nothing is running, so converting_ is emptied to keep fail() from stopping the
        // converter.
        converting_.clear();
        fail(error.isEmpty() ? kConverterMissingNotice : error);
        return;
    }
    // No real progress equals -1, so the first poll counts as progress even when nothing is
    // written yet.
    lastProgress_ = -1;
    stalledMs_ = 0;
    timers_.arm(kPollTimer, kTickMs);
}

void DocumentRun::fail(const QString& notice)
{
    timers_.kill(kPollTimer);
    if (!converting_.isEmpty()) {
        converter_.stop();
        QFile::remove(PartialPath(converting_));
        converting_.clear();
    }
    removePieces();
    notices_.showNotice(NoticeError, notice, 8);
    done(false);
}

void DocumentRun::done(bool ok)
{
    // Cleared before the callback, which thus finds the run free again.
    busy_ = false;
    if (finished_)
        finished_(ok);
}

void DocumentRun::poll()
{
    const QString partial = stepOutput();
    const QFileInfo file(partial);
    const qint64 size = file.exists() ? file.size() : 0;
    const bool joining = step_ == pieceCount() && pieceCount() > 1;
    // Only the main document reports its size; the answer sheet is converted without notices.
    // While joining, the joined file's size is shown alone, as it holds the pieces again.
    if (converting_ == pdf_)
        notices_.showNotice(NoticeInformation, WritingText(joining ? size : piecesWritten_ + size), 1);
    switch (converter_.state()) {
    case DocumentConverter::State::Running: {
        // Long documents take minutes: the converter is given up only when
        // it has shown no progress for a while.
        const qint64 progress = converter_.progress() + size;
        // convertingMs_ runs on over all pieces and the joining, while stalledMs_ starts anew with
        // each step and each sign of progress. Both count poll ticks.
        if ((convertingMs_ += kTickMs) >= kLongestMs) {
            fail(kConverterTooLongNotice.arg(kLongestMs / 60000));
        } else if (progress != lastProgress_) {
            lastProgress_ = progress;
            stalledMs_ = 0;
        } else if ((stalledMs_ += kTickMs) >= kGiveUpMs) {
            fail(kConverterTimeoutNotice.arg(kGiveUpMs / 1000));
        }
        return;
    }
    case DocumentConverter::State::Ended:
        // A converter that ended normally is still not believed until its file proves whole.
        if (!IsWholePdf(partial)) {
            fail(size == 0 ? kConverterFailedNotice.arg(QStringLiteral("转换程序没有写出文档。"))
                           : kConverterCutOffNotice);
            return;
        }
        // After the last piece step_ equals pieceCount(), and startStep() then joins instead of
        // converting.
        if (pieceCount() > 1 && step_ < pieceCount()) {
            piecesWritten_ += size;
            ++step_;
            startStep();
            return;
        }
        converted(converting_);
        return;
    case DocumentConverter::State::Failed:
    case DocumentConverter::State::Idle: {
        const QString why = converter_.errorText();
        fail(size > 0 && !IsWholePdf(partial)
                 ? kConverterCutOffNotice
                 : kConverterFailedNotice.arg(why.isEmpty() ? QStringLiteral("转换程序没有写出文档。") : why));
        return;
    }
    }
}

// Taken by value because poll() passes converting_, which is emptied below; a reference would lose
// the path.
void DocumentRun::converted(QString pdf)
{
    timers_.kill(kPollTimer);
    converting_.clear();
    removePieces();
    // The whole PDF takes the document's name in one step.
    QFile::remove(pdf);
    // QFile::rename does not replace an existing file, hence the removal before it.
    if (!QFile::rename(PartialPath(pdf), pdf)) {
        QFile::remove(PartialPath(pdf));
        fail(kConverterFailedNotice.arg(QStringLiteral("无法写入 ") + pdf));
        return;
    }
    if (pdf == answer_)
        done(true);
    else
        finishMain();
}

void DocumentRun::finishMain()
{
    shower_.showDocument(pdf_);
    // The main PDF is already in place and shown, so a failing answer sheet ends the run with
    // false but leaves it there.
    const auto k = CopybookKindOf(kind_);
    if (!k || k->answerKind == 0) {
        done(true);
        return;
    }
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
        if (!task_.finished())
            return; // the worker is still preparing the pictures
        // The timer fires again until it is killed, and the page must be written once.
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
            // An answer path from an earlier run would otherwise remain, though this kind may have
            // no answer sheet.
            answer_.clear();
        }
        convert(pdf_);
        break;
    case kAnswerConvertTimer:
        timers_.kill(id);
        convert(answer_);
        break;
    case kPollTimer:
        poll();
        break;
    default:
        break;
    }
}

} // namespace lumo

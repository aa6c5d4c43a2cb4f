#pragma once
// One copybook document from the command to the PDF: the pictures prepared
// on a worker thread (the program is busy meanwhile), then timer 5100 writes
// the page and starts the converter into a partial file beside the PDF,
// timer 5200 polls the converter until it has exited; only an exit 0 with a
// whole PDF is renamed to the document's name and shown. A long page is
// written in pieces (more picture files than one conversion may open, or
// more pictures than convert quickly at once): each is converted into a PDF
// of the temp folder, each must be whole, and the pieces are joined into
// the partial file, which is then judged as a single conversion's. Kinds with answers
// run the worker again for the answer pictures, timer 5300 writes the answer
// page and timer 5400 converts it the same way. A converter that cannot
// start, fails, writes a cut-off PDF or shows no progress for too long is
// stopped and reported; no partial file is left.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/idle_task.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "features/copybooks/copybook_pictures.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>


namespace lumo {

// The converter program, one conversion at a time.
class DocumentConverter {
public:
    enum class State { Idle, Running, Ended, Failed };
    virtual ~DocumentConverter() = default;
    // Starts converting; false (and `error` set) when it cannot start.
    virtual bool start(const QStringList& arguments, QString* error) = 0;
    virtual State state() const = 0;
    // What the converter said when it failed.
    virtual QString errorText() const = 0;
    // Ends the conversion running, if any.
    virtual void stop() = 0;
    // Grows while the converter works: it reports progress or uses the
    // processor.
    virtual qint64 progress() const = 0;
    // Starts joining whole PDFs, in order, into `pdf`; false (and `error`
    // set) when it cannot start. Runs, ends and fails as a conversion does.
    virtual bool startJoining(const QStringList& pieces, const QString& pdf, QString* error) = 0;
    // The distinct picture files one conversion may refer to: it keeps
    // every picture file of the page open.
    virtual int pictureFileLimit() const = 0;
};

// True when `path` holds a PDF that was written to its end.
bool IsWholePdf(const QString& path);
// The file the converter writes before it is known to be whole.
QString PartialPath(const QString& pdf);

// Shows a finished document to the pupil (selected in the file manager).
class DocumentShower {
public:
    virtual ~DocumentShower() = default;
    virtual void showDocument(const QString& pdfPath) = 0;
};

inline const QString kConverterMissingNotice = QStringLiteral("无法输出文档：没有找到 PDF 转换程序（wkhtmltopdf）。");
inline const QString kJoinerMissingNotice = QStringLiteral("无法输出文档：没有找到 PDF 合并程序（pdfunite）。");
inline const QString kConverterFailedNotice = QStringLiteral("输出文档失败：%1");
inline const QString kConverterTimeoutNotice = QStringLiteral("输出文档失败：转换程序在%1秒内没有写出文档。");
inline const QString kConverterTooLongNotice = QStringLiteral("输出文档失败：转换程序在%1分钟内没有完成，已停止。");
inline const QString kConverterCutOffNotice = QStringLiteral("输出文档失败：文档没有写完整（磁盘可能已满）。");

class DocumentRun final : public TimerClient {
public:
    static constexpr int kPageTimer = 5100;
    static constexpr int kPollTimer = 5200;
    static constexpr int kAnswerPageTimer = 5300;
    static constexpr int kAnswerConvertTimer = 5400;
    static constexpr int kTickMs = 100;
    // A converter that has shown no progress for this long is stopped, and
    // so is one still busy after kLongestMs.
    static constexpr int kGiveUpMs = 120000;
    static constexpr int kLongestMs = 20 * 60 * 1000;
    // A conversion's time grows faster than its pages: a page of more
    // pictures (some forty pages of a writing book) is made in pieces: a
    // term's text of 2,400 characters takes a quarter of the time, though
    // each piece's PDF holds its own copy of the pictures it shares.
    static constexpr int kPieceCells = 16000;

    DocumentRun(TimerClock& clock, AppState& state, NoticeSink& notices, AppPaths paths, DocumentConverter& converter,
                DocumentShower& shower);
    ~DocumentRun() override;

    // The tables the worker reads (loaded once by the caller).
    void setTables(std::shared_ptr<const CopybookTables> tables) { tables_ = std::move(tables); }
    // The clock of the file names (tests set it).
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }
    // Where the PDFs go instead of "OutputFiles/" (the command-line tool).
    void setOutputFolder(const QString& folder) { outputFolder_ = folder; }
    // Told when the run has done its last step: true once the document is
    // shown and its answers (for kinds with answers) are written, false when
    // either failed.
    void setFinished(std::function<void(bool)> finished) { finished_ = std::move(finished); }
    // When set, the worker runs here instead of on a thread of its own.
    void setInlineWorker(bool inlineWorker) { task_.setInline(inlineWorker); }

    // Starts a document of `job.kind`; the caller has checked that the
    // program is idle.
    void start(const PictureJob& job);

    // A document is being prepared or converted.
    bool busy() const { return busy_; }
    int documentKind() const { return kind_; }
    const QString& pdfPath() const { return pdf_; }
    const QString& answerPath() const { return answer_; }
    // The pieces of the page of the last document written (one for most).
    int pieceCount() const { return int(piecePages_.size()); }

    void onTimer(int id) override;

private:
    void runWorker();
    bool writePage();
    void convert(const QString& pdf);
    void startStep();
    QString stepOutput() const;
    void removePieces();
    void poll();
    void converted(QString pdf); // a copy: it clears the member it is given
    void finishMain();
    void fail(const QString& notice);
    void done(bool ok);

    TimerHost timers_;
    AppState& state_;
    NoticeSink& notices_;
    AppPaths paths_;
    DocumentConverter& converter_;
    DocumentShower& shower_;
    std::shared_ptr<const CopybookTables> tables_;
    std::function<QDateTime()> now_;
    QString outputFolder_;
    std::function<void(bool)> finished_;

    PictureJob job_;
    PreparedPictures prepared_; // written by the worker before the program is idle again
    int kind_ = 0;
    QString pdf_;
    QString answer_;
    QStringList piecePages_; // the page's files, one a piece
    QString converting_;     // the document the converter is writing
    int step_ = 0;           // the piece being converted; pieceCount() while the pieces are joined
    qint64 piecesWritten_ = 0; // the bytes of the pieces converted
    qint64 lastProgress_ = -1;
    int stalledMs_ = 0;
    int convertingMs_ = 0;
    bool busy_ = false;
    QObject context_; // progress notices reach the user-interface thread through it
    // Last, so that it is destroyed first: it waits for the worker.
    IdleTask task_{state_.appIdle};
};

} // namespace lumo

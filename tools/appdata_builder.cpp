// Lays out the data folder beside the program: the folder tree, the pinyin
// font and the links to the external tools. Run by the build; safe to run
// again: it never replaces the learner's own files.

#include "content/content_compiler.h"
#include "core/atomic_file.h"
#include "engines/recogniser/system_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

const char* const kFolders[] = {
    "AppData/Common/png", "AppData/UserData",      "AppData/temp/MP3",      "AppData/temp/png",
    "AppData/Resource/Test/png", "AppData/Resource/Game/png", "AppData/Media", "AppData/Tools",
    "AppData/WinApp/ASR", "Resource", "MP3Res", "GIFRes", "用户课件", "OutputFiles",
};

// Tools the program starts, as links to the system's programs.
const char* const kToolLinks[][2] = {
    {"AppData/Tools/ffmpeg", "/usr/bin/ffmpeg"},
    {"AppData/Tools/wkhtmltopdf", "/usr/bin/wkhtmltopdf"},
    // The recogniser's acoustic model and its pronouncing dictionary.
    {"AppData/Tools/model", lumo::kSystemAcousticModel},
    {"AppData/Tools/word.dict", lumo::kSystemPronouncingDictionary},
};

// The recogniser the program starts: Debian's PocketSphinx with the options
// it is given. exec keeps one process, so ending it ends the recogniser.
// Its own setting, measured with synthesized pupils: every sentence of the
// models is one long word with no silence inside it, so the pause at a comma
// drops the sentence from the default search beams; wide beams cost little
// with such small models (28 of 40 lines recognised among 20 options with
// the defaults, 35 of 40 with these). Each run gives its own end of an
// utterance (-vad_postspeech).
const char kRecogniserLauncher[] =
    "#!/bin/sh\n"
    "# Started by LumoHanZi with the recogniser's options.\n"
    "exec pocketsphinx_continuous -beam 1e-80 -wbeam 1e-80 -pbeam 1e-80 -lpbeam 1e-80 -lponlybeam 1e-80 \"$@\"\n";

// The 39 phonemes of the acoustic model as words, and the silence.
const char* const kPhonemes[] = {"aa", "ae", "ah", "ao", "aw", "ay", "b",  "ch", "d",  "dh",
                                 "eh", "er", "ey", "f",  "g",  "hh", "ih", "iy", "jh", "k",
                                 "l",  "m",  "n",  "ng", "ow", "oy", "p",  "r",  "s",  "sh",
                                 "t",  "th", "uh", "uw", "v",  "w",  "y",  "z",  "zh"};

QByteArray phonemeDictionary()
{
    QByteArray text;
    for (const char* p : kPhonemes)
        text += QByteArray(p) + ' ' + QByteArray(p).toUpper() + "\r\n";
    text += "sil SIL\r\n";
    return text;
}

// A free font with every pinyin tone letter.
const char* const kPinyinFontSources[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool copyIfChanged(const QString& from, const QString& to)
{
    const QFileInfo src(from), dst(to);
    if (dst.exists() && dst.size() == src.size() && dst.lastModified() >= src.lastModified())
        return true;
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Writes a file the program ships unless it already holds these bytes.
bool writeIfChanged(const QString& path, const QByteArray& bytes, bool executable)
{
    QFile file(path);
    const bool same = file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
    file.close();
    if (!same && !lumo::writeFileAtomically(path, bytes))
        return false;
    if (!executable)
        return true;
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner
                               | QFileDevice::ExeGroup | QFileDevice::ReadGroup | QFileDevice::ExeOther
                               | QFileDevice::ReadOther);
}

bool linkTo(const QString& link, const QString& target)
{
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == target)
        return true;
    if (info.exists() || info.isSymLink())
        QFile::remove(link);
    return QFile::link(target, link);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err() << "usage: lumo-appdata PROGRAM_FOLDER SOURCE_FOLDER\n";
        return 2;
    }
    const QDir program(args[1]);
    bool ok = true;
    for (const char* folder : kFolders) {
        if (!program.mkpath(QString::fromUtf8(folder))) {
            err() << "cannot create " << program.filePath(QString::fromUtf8(folder)) << '\n';
            ok = false;
        }
    }
    for (const auto& link : kToolLinks) {
        if (!linkTo(program.filePath(QString::fromUtf8(link[0])), QString::fromUtf8(link[1]))) {
            err() << "cannot link " << link[0] << '\n';
            ok = false;
        }
    }
    if (!writeIfChanged(program.filePath(QStringLiteral("AppData/Tools/lumoasr")), kRecogniserLauncher, true)
        || !writeIfChanged(program.filePath(QStringLiteral("AppData/Tools/PhonemesDictFile.data")),
                           phonemeDictionary(), false)) {
        err() << "cannot write the recogniser files in AppData/Tools\n";
        ok = false;
    }
    bool font = false;
    for (const char* source : kPinyinFontSources) {
        if (QFileInfo::exists(QString::fromUtf8(source))) {
            font = copyIfChanged(QString::fromUtf8(source), program.filePath(QStringLiteral("AppData/Resource/HYPY.ttf")));
            break;
        }
    }
    if (!font) {
        err() << "no pinyin font could be copied (install fonts-dejavu-core)\n";
        ok = false;
    }
    // The help document, made from its page when the page is newer.
    const QString helpPage = QDir(args[2]).filePath(QStringLiteral("resources/help.html"));
    const QString helpPdf = program.filePath(QStringLiteral("Help.pdf"));
    if (QFileInfo::exists(helpPage)
        && (!QFileInfo::exists(helpPdf) || QFileInfo(helpPdf).lastModified() < QFileInfo(helpPage).lastModified())) {
        QProcess converter;
        converter.start(QStringLiteral("wkhtmltopdf"),
                        {QStringLiteral("--quiet"), QStringLiteral("--encoding"), QStringLiteral("utf-8"), helpPage,
                         helpPdf});
        // A missing converter leaves the program without its help file, nothing else.
        if (!converter.waitForFinished(60000) || converter.exitCode() != 0)
            err() << "the help document could not be made (wkhtmltopdf)\n";
    }

    // The shipped texts, compiled from content/ of the source folder.
    const QString content = QDir(args[2]).filePath(QStringLiteral("content"));
    if (QFileInfo(content).isDir()) {
        QString error;
        if (!lumo::writeContentStores(lumo::readContent(content), program.absolutePath(), nullptr, &error)) {
            err() << "content stores: " << error << '\n';
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

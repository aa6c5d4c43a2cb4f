// Lays out the data folder beside the program: the folder tree, the pinyin
// font and the links to the external tools. Run by the build; safe to run
// again: it never replaces the learner's own files.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
};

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
    return ok ? 0 : 1;
}

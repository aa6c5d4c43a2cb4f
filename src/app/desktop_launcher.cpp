#include "desktop_launcher.h"

#include "core/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumo {

namespace {

// Quoting of one argument of the Exec key: inside double quotes, the
// characters " ` $ and \ are escaped with a backslash; a literal % is doubled.
QString quoteExecArgument(const QString& arg)
{
    QString out;
    out.reserve(arg.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// String values escape backslashes and line breaks.
QString escapeValue(const QString& value)
{
    QString v = value;
    v.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    v.replace(QLatin1String("\n"), QLatin1String("\\n"));
    v.replace(QLatin1String("\r"), QLatin1String("\\r"));
    return v;
}

} // namespace

QByteArray desktopLauncherText(const QString& executable, const QString& iconPath)
{
    // The Exec key needs an escaped backslash once more, as a string value.
    QString exec = quoteExecArgument(executable);
    exec.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n"
                                  "Name=%1\n"
                                  "Comment=乐沐英语\n"
                                  "Exec=%2\n"
                                  "Path=%3\n"
                                  "Terminal=false\n"
                                  "Categories=Education;Languages;\n")
                       .arg(escapeValue(kLauncherName), exec, escapeValue(QFileInfo(executable).absolutePath()));
    if (!iconPath.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(escapeValue(iconPath));
    return text.toUtf8();
}

bool writeDesktopLauncher(const QString& desktopFolder, const QString& executable, const QString& iconPath)
{
    if (desktopFolder.isEmpty() || !QFileInfo(desktopFolder).isDir())
        return false;
    const QString path = QDir(desktopFolder).filePath(kLauncherName + QStringLiteral(".desktop"));
    if (!writeFileAtomically(path, desktopLauncherText(executable, iconPath)))
        return false;
    // Desktops start only launchers that are marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

} // namespace lumo

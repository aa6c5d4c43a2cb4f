#pragma once
// Writing a test's input file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace lumo {

inline void writeTestFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

} // namespace lumo

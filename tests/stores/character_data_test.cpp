// The character tables read from the data folder: a damaged file (bytes that
// are not UTF-8 text) is named, not taken for a table without entries.
#include "core/app_paths.h"
#include "stores/character_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(CharacterTables, ADamagedTableIsNamedAndTheOthersAreRead)
{
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    put(paths.at(PathId::CharacterTableFile), "你\tni3\n好\thao3\n");
    put(paths.at(PathId::WordPinyinFile), "你好\tni3 hao3\n");
    CharacterData sound = LoadCharacterData(paths);
    EXPECT_EQ(sound.characterTable.size(), 2u);
    EXPECT_TRUE(sound.damaged.isEmpty());
    EXPECT_TRUE(DamagedDataNotice(sound.damaged).isEmpty());

    // Random bytes, and a table with a NUL in it.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    put(paths.at(PathId::CharacterTableFile), noise);
    put(paths.at(PathId::PunctuationFile), QByteArray("，\n\0。\n", 8));
    const CharacterData damaged = LoadCharacterData(paths);
    EXPECT_TRUE(damaged.isEmpty());
    EXPECT_EQ(damaged.damaged,
              (QStringList{paths.at(PathId::CharacterTableFile), paths.at(PathId::PunctuationFile)}));
    EXPECT_TRUE(damaged.punctuation.isEmpty());
    EXPECT_EQ(damaged.wordPinyin.valueOf(QStringLiteral("你好")), QStringLiteral("ni3 hao3"));
    const QString notice = DamagedDataNotice(damaged.damaged);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("汉字数据文件已损坏：")));
    EXPECT_TRUE(notice.contains(paths.at(PathId::CharacterTableFile))) << notice.toStdString();
}

} // namespace
} // namespace lumo

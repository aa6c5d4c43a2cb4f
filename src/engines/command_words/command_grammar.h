#pragma once
// The command grammar: the phrase list an exercise waits for, written as
// "CmdCtrl.xml" (one rule per phrase, numbered from 0 without gaps) and read
// back when the grammar is loaded.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumo {

// The phrases of a list file: every line trimmed, empty lines and repeats
// (exact comparison) left out. The file's encoding is detected (GBK lists
// read right). nullopt when the file cannot be read.
std::optional<QStringList> ReadPhraseList(const QString& path);

// "CmdCtrl.xml" for the phrases: UTF-8, every line ending with CR LF.
QByteArray CommandGrammarXml(const QStringList& phrases);

// Writes the grammar of the list at `phraseListPath` to `grammarPath`.
// Does nothing (false) when the list does not exist; false too when the
// grammar cannot be written.
bool WriteCommandGrammar(const QString& phraseListPath, const QString& grammarPath);

// The phrases of a grammar file in rule order, as the loader reads them.
QStringList PhrasesOfCommandGrammar(const QByteArray& xml);

} // namespace lumo

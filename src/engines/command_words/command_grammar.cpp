/*
 * Turns a phrase list file into the XML command grammar and gets the phrases back out of that XML.
 * A rule's number is the phrase's place in the list once blank lines and repeats are gone, and
 * reading back goes through the rules in file order, so the position in the resulting list matches
 * the rule number.
 */
#include "command_grammar.h"

#include "core/atomic_file.h"
#include "core/text_decode.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace lumo {

std::optional<QStringList> ReadPhraseList(const QString& path)
{
    const std::optional<QString> text = readTextFile(path);
    if (!text)
        return std::nullopt;
    QStringList phrases;
    for (const QString& raw : text->split(QLatin1Char('\n'))) {
        // Trimming also takes the CR of a CR LF line end, so the same phrase with either line end
        // counts as a repeat.
        const QString phrase = raw.trimmed();
        if (!phrase.isEmpty() && !phrases.contains(phrase))
            phrases.append(phrase);
    }
    return phrases;
}

QByteArray CommandGrammarXml(const QStringList& phrases)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\r\n<GRAMMAR LANGID = \"804\">\r\n<DEFINE>\r\n");
    // Two phrases define CMD0 with value 0 and CMD1 with value 1; the rules below use the same
    // numbers.
    for (qsizetype i = 0; i < phrases.size(); ++i)
        xml += QStringLiteral("<ID NAME = \"CMD%1\" VAL=\"%1\"/>\r\n").arg(i);
    xml += QStringLiteral("</DEFINE>\r\n");
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        xml += QStringLiteral("<RULE NAME =\"CMD%1\" ID = \"CMD%1\" TOPLEVEL = \"ACTIVE\">\r\n").arg(i);
        xml += QStringLiteral("<L><P>") + phrases[i] + QStringLiteral("</P></L></RULE>\r\n");
    }
    xml += QStringLiteral("</GRAMMAR>\r\n");
    return xml.toUtf8();
}

bool WriteCommandGrammar(const QString& phraseListPath, const QString& grammarPath)
{
    if (!QFileInfo::exists(phraseListPath))
        return false;
    const std::optional<QStringList> phrases = ReadPhraseList(phraseListPath);
    // A list that can be read but holds no phrases still gives a grammar, one without rules.
    return phrases && writeFileAtomically(grammarPath, CommandGrammarXml(*phrases));
}

QStringList PhrasesOfCommandGrammar(const QByteArray& xml)
{
    // The dot does not match a line break, so the greedy capture stays within one rule. This
    // relies on the writer keeping a phrase and its closing tags on one line.
    static const QRegularExpression phrase(QStringLiteral("<L><P>(.*)</P></L></RULE>"));
    QStringList phrases;
    for (auto it = phrase.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        phrases.append(it.next().captured(1));
    return phrases;
}

} // namespace lumo

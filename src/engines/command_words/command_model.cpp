#include "command_model.h"

#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/sentence_words.h"

namespace lumo {

namespace {

const QString kPhraseWord = QStringLiteral("cmd");

QStringList phonemeWords()
{
    QStringList phonemes;
    for (const QString& rule : NeighbourRules())
        phonemes.append(rule.mid(1, rule.indexOf(QLatin1Char('>')) - 1));
    return phonemes;
}

} // namespace

CommandModel BuildCommandModel(const QStringList& phrases, const PronunciationDictionary& dictionary)
{
    CommandModel model;
    model.phrases = phrases;
    QStringList alternatives;
    QByteArray dict;
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        QStringList pronunciation;
        bool known = true;
        for (const QString& word : SplitWords(phrases[i].toLower())) {
            const QString phonemes = dictionary.lookup(word);
            known = known && !phonemes.isEmpty();
            pronunciation.append(phonemes);
        }
        if (!known || pronunciation.isEmpty()) {
            model.unheard.append(phrases[i]);
            continue;
        }
        const QString word = kPhraseWord + QString::number(i);
        alternatives.append(word);
        dict += (word + QLatin1Char(' ') + pronunciation.join(QLatin1Char(' '))).toUtf8() + "\r\n";
    }
    const QStringList phonemes = phonemeWords();
    for (const QString& p : phonemes)
        dict += (p + QLatin1Char(' ') + p.toUpper()).toUtf8() + "\r\n";

    QByteArray jsgf = "#JSGF V1.0;\r\ngrammar commands;\r\n";
    if (alternatives.isEmpty()) {
        jsgf += "public <command> = <other>;\r\n";
    } else {
        jsgf += "public <command> = /1/ <phrase> | /" + QByteArray::number(kOtherSpeechWeight) + "/ <other>;\r\n";
        jsgf += "<phrase> = " + alternatives.join(QStringLiteral(" | ")).toUtf8() + ";\r\n";
    }
    jsgf += "<other> = ( " + phonemes.join(QStringLiteral(" | ")).toUtf8() + " )+;\r\n";
    model.jsgf = jsgf;
    model.dictionary = dict;
    return model;
}

CommandResult ReadCommandResult(const CommandModel& model, const QString& line)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1String("INFO:")) || text.startsWith(QLatin1String("ERROR:"))
        || text.startsWith(QLatin1String("WARN")) || text.startsWith(QLatin1Char('-')))
        return {};
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QStringList phonemes = phonemeWords();
    CommandResult result;
    for (const QString& word : words) {
        if (word.startsWith(kPhraseWord)) {
            bool ok = false;
            const int index = word.mid(kPhraseWord.size()).toInt(&ok);
            if (!ok || index < 0 || index >= model.phrases.size())
                return {};
            // Two phrases in one utterance: the last one counts.
            result = {CommandResult::Phrase, model.phrases[index]};
        } else if (word != QLatin1String("sil") && !phonemes.contains(word)) {
            return {}; // not a result line of this grammar
        }
    }
    if (result.kind == CommandResult::Nothing)
        result.kind = CommandResult::Other;
    return result;
}

} // namespace lumo

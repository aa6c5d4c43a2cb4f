#pragma once
// Ten short English answers of two to four words, as a command-word list.

#include <QStringList>

namespace lumo {

inline const QStringList kCommandPhrases = {
    QStringLiteral("Good morning"),     QStringLiteral("How are you"),      QStringLiteral("Thank you very much"),
    QStringLiteral("See you tomorrow"), QStringLiteral("Nice to meet you"), QStringLiteral("What time is it"),
    QStringLiteral("I am hungry"),      QStringLiteral("Let's go home"),    QStringLiteral("Open the door"),
    QStringLiteral("Happy birthday"),
};

} // namespace lumo

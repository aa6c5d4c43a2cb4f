#pragma once
// "练习" of a character: the writing pad with that one character.

#include <QString>

namespace lumo {

class CharacterPractice {
public:
    virtual ~CharacterPractice() = default;
    virtual void practiseCharacter(const QString& character) = 0;
};

} // namespace lumo

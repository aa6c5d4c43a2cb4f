#pragma once
// The character relations' workspace as the character cards change it.

namespace lumo {

class RelationsWorkspace {
public:
    virtual ~RelationsWorkspace() = default;
    // After a change of the animation size: the phrases of the workspace
    // become their sentences.
    virtual void pickSentencesAfterSizeChange() = 0;
};

} // namespace lumo

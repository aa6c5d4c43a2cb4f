#pragma once
// "汉字学习": the character cards in pane 606 (学习汉字), started from the
// panel "汉字卡片" with the characters typed into its box or those of the
// current text.

#include "features/characters/card_session.h"
#include "features/characters/phrase_speaker.h"
#include "features/characters/character_review.h"
#include "features/characters/stroke_run.h"
#include "core/character_practice.h"
#include "shell/feature.h"

#include <QPointer>
#include <QSet>
#include <memory>

namespace lumo {

class CardPane;
class ModeSwitch;
class RelationsWorkspace;
class StrokeWindow;
class WritingPad;
class CommandRouter;
class CommandListener;
class CardHearing;
class PronunciationDictionary;

class CharactersFeature final : public Feature, public CharacterPractice {
public:
    explicit CharactersFeature(FeatureContext& context);
    ~CharactersFeature() override;

    CardSession* cards() const { return cards_.get(); }
    CardPane* pane() const;
    WritingPad* pad() const;
    // The character of the card in sight, with its stroke window run.
    void openStrokeWindow();

    // Feature
    void registerCommands(CommandRouter& router) override;
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void shutDown() override;

private:
    void studyCharacters();
    void openPad();
    // The pad on `character`; false when its strokes cannot be found.
    bool startPad(const QString& character);
    void reviewCharacters();
    // CharacterPractice
    void practiseCharacter(const QString& character) override;
    void reviewNext(QString character);
    QString currentCharacter() const;

    FeatureContext& context_;
    PhraseSpeaker speaker_;
    std::unique_ptr<PronunciationDictionary> dictionary_;
    std::unique_ptr<CommandListener> words_;
    std::unique_ptr<CardHearing> hearing_;
    QPointer<CardPane> pane_;
    std::unique_ptr<CardSession> cards_;
    QPointer<StrokeWindow> strokeWindow_;
    std::unique_ptr<StrokeRun> run_;
    QPointer<WritingPad> pad_;
    CharacterReview review_;
    StudyRecorder* study_ = nullptr;
    int animationSize_ = 2;
    TextArea* currentText_ = nullptr;
    RelationsWorkspace* relations_ = nullptr;
    ModeSwitch* modes_ = nullptr;
};

} // namespace lumo

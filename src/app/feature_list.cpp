/*
 * Builds the program's features in one fixed order and hands them to the caller, who owns them
 * through the Feature base type. Each constructor gets the same context object, and one feature is
 * complete before the next begins. The vector keeps the order of construction.
 */
#include "feature_list.h"

#include "features/catalogue/catalogue_feature.h"
#include "features/characters/characters_feature.h"
#include "features/character_game/character_game_feature.h"
#include "features/character_relations/character_relations_feature.h"
#include "features/copybooks/copybooks_feature.h"
#include "features/study_record/study_record_feature.h"
#include "features/test_papers/test_papers_feature.h"
#include "features/course_media/course_media_feature.h"
#include "features/desktop_subtitles/desktop_subtitles_feature.h"
#include "features/dialogue/dialogue_feature.h"
#include "features/dictation/dictation_feature.h"
#include "features/dictionary/dictionary_feature.h"
#include "features/lessons/lessons_feature.h"
#include "features/sentence_playback/sentence_playback_feature.h"
#include "features/text_exchange/text_exchange_feature.h"
#include "features/voice/voice_feature.h"

namespace lumo {

std::vector<std::unique_ptr<Feature>> createFeatures(FeatureContext& context)
{
    // Deleting through unique_ptr<Feature> relies on a virtual destructor in Feature. If a
    // constructor throws, the features already in the vector are destroyed on the way out and the
    // caller gets none.
    std::vector<std::unique_ptr<Feature>> features;
    features.push_back(std::make_unique<VoiceFeature>(context));
    features.push_back(std::make_unique<DictationFeature>(context));
    features.push_back(std::make_unique<DialogueFeature>(context));
    features.push_back(std::make_unique<LessonsFeature>(context));
    features.push_back(std::make_unique<DesktopSubtitlesFeature>(context));
    features.push_back(std::make_unique<SentencePlaybackFeature>(context));
    features.push_back(std::make_unique<CatalogueFeature>(context));
    features.push_back(std::make_unique<TextExchangeFeature>(context));
    features.push_back(std::make_unique<DictionaryFeature>(context));
    features.push_back(std::make_unique<CourseMediaFeature>(context));
    features.push_back(std::make_unique<CharactersFeature>(context));
    features.push_back(std::make_unique<CopybooksFeature>(context));
    features.push_back(std::make_unique<TestPapersFeature>(context));
    features.push_back(std::make_unique<CharacterGameFeature>(context));
    // A new feature belongs above the study record, with its header included at the top; pushed
    // below it, the feature would break the order that the next lines depend on.
    features.push_back(std::make_unique<CharacterRelationsFeature>(context));
    // Last, so that it goes last: the others may record until they go.
    features.push_back(std::make_unique<StudyRecordFeature>(context));
    // Ownership leaves with the vector: unique_ptr can't be copied, so the feature objects stay at
    // the same addresses.
    return features;
}

} // namespace lumo

/*
 * Gathers the text, the character list and the chosen words from the workspace's boxes, has
 * PrepareCopybookCommand make a job of them and hands it to the one DocumentRun owned here.
 * useServices() finds the boxes; a box that is not there counts as empty text. The stroke-order
 * toggle is read anew for each document.
 */
#include "features/copybooks/copybooks_feature.h"

#include "core/command_router.h"
#include "core/dialogue_boxes.h"
#include "core/mode_switch.h"
#include "core/text_area.h"
#include "features/copybooks/copybook_kinds.h"
#include "features/copybooks/process_converter.h"
#include "features/copybooks/ui/file_manager.h"

namespace lumo {

// The run is given *converter_ and *shower_, so both must be declared before run_ in the class:
// members are built in that order. They are destroyed in reverse, which lets the run's destructor
// still stop the converter.
CopybooksFeature::CopybooksFeature(FeatureContext& context)
    : context_(context), converter_(std::make_unique<ProcessConverter>(context.paths, &context.processes)),
      shower_(std::make_unique<FileManagerShower>(context.notices)),
      run_(std::make_unique<DocumentRun>(context.clock, context.state, context.notices, context.paths, *converter_,
                                         *shower_))
{
}

// Defined here because the unique_ptr members need the complete ProcessConverter and
// FileManagerShower, which the header only declares.
CopybooksFeature::~CopybooksFeature() = default;

void CopybooksFeature::registerCommands(CommandRouter& router)
{
    // The kind is captured by value, as the loop's reference does not outlive the loop.
    for (const CopybookKind& kind : CopybookKinds())
        router.add(kind.command, [this, kind] { makeDocument(kind); });
    router.add(
        kStrokeOrderCommand,
        [this] {
            if (context_.state.appIdle == 0) {
                context_.notices.showNotice(NoticeError, kBusyNotice, 5);
                return;
            }
            strokeOrder_ = !strokeOrder_;
        },
        [this] { return CommandState{true, strokeOrder_}; });
}

void CopybooksFeature::useServices(const ServiceRegistry& services)
{
    boxes_ = services.find<DialogueBoxes>();
    if (boxes_) {
        text_ = boxes_->scriptBox();
        list_ = boxes_->characterList();
        words_ = boxes_->chosenWords();
    }
    modes_ = services.find<ModeSwitch>();
}

const std::shared_ptr<const CopybookTables>& CopybooksFeature::tables()
{
    if (!tables_)
        tables_ = std::make_shared<const CopybookTables>(CopybookTables::from(context_.characterData()));
    return tables_;
}

void CopybooksFeature::makeDocument(const CopybookKind& kind)
{
    if (context_.state.appIdle == 0 || run_->busy()) {
        context_.notices.showNotice(NoticeError, kBusyNotice, 5);
        return;
    }
    context_.state.activityMode = kind.activityMode;
    CopybookBoxes boxes;
    boxes.currentText = text_ ? text_->text() : QString();
    boxes.listBox = list_ ? list_->text() : QString();
    boxes.chosenWords = words_ ? words_->text() : QString();
    const CopybookCommandOutcome outcome = PrepareCopybookCommand(kind.kind, *tables(), boxes, strokeOrder_);
    // An outcome may change the list and ask for a highlight without holding a job. The text is
    // set first, so that the highlight applies to the new list.
    if (outcome.listBox && list_)
        list_->setText(*outcome.listBox);
    if (!outcome.highlight.isEmpty()) {
        // The pupil narrows the readings in the list of the workspace.
        if (modes_)
            modes_->showModePane(ModeDialogue);
        if (boxes_)
            boxes_->highlightInCharacterList(outcome.highlight);
    }
    if (!outcome.job) {
        context_.notices.showNotice(NoticeError, outcome.notice, 5);
        return;
    }
    run_->setTables(tables());
    run_->start(*outcome.job);
}

} // namespace lumo

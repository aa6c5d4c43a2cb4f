#pragma once
// "字帖" of "汉字学习": copybooks and exercise sheets of the current text as
// PDF. The workspace is the dialogue-training pane: its script box holds the
// text, its dialogue log the character list ("学(xue2)" lines the pupil may
// narrow to one reading), its score log the chosen words left blank.

#include "features/copybooks/copybook_commands.h"
#include "features/copybooks/copybook_kinds.h"
#include "features/copybooks/document_run.h"
#include "shell/feature.h"

#include <memory>

namespace lumo {

class DialogueBoxes;
class FileManagerShower;
class ModeSwitch;
class ProcessConverter;

class CopybooksFeature final : public Feature {
public:
    explicit CopybooksFeature(FeatureContext& context);
    ~CopybooksFeature() override;

    void registerCommands(CommandRouter& router) override;
    void useServices(const ServiceRegistry& services) override;

    DocumentRun& run() { return *run_; }
    bool strokeOrder() const { return strokeOrder_; }

private:
    void makeDocument(const CopybookKind& kind);
    const std::shared_ptr<const CopybookTables>& tables();

    FeatureContext& context_;
    std::unique_ptr<ProcessConverter> converter_;
    std::unique_ptr<FileManagerShower> shower_;
    std::unique_ptr<DocumentRun> run_;
    std::shared_ptr<const CopybookTables> tables_;
    bool strokeOrder_ = false;
    TextArea* text_ = nullptr;
    TextArea* list_ = nullptr;
    TextArea* words_ = nullptr;
    DialogueBoxes* boxes_ = nullptr;
    ModeSwitch* modes_ = nullptr;
};

} // namespace lumo

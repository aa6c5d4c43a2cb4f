#pragma once
// 汉字关联 of "汉字学习": the relations workspace on the text area of
// "会话目录" (the relations of the characters typed there shown beside it),
// the extraction of its characters, phrases and sentences, and the
// character import in the sentence-exercise pane (613).

#include "core/catalogue_pane.h"
#include "core/relations_workspace.h"
#include "features/character_relations/relations_commands.h"
#include "features/character_relations/relations_watch.h"
#include "features/character_relations/ui/character_import_panel.h"
#include "features/character_relations/ui/relations_view.h"
#include "shell/feature.h"

#include <QPointer>
#include <memory>

namespace lumo {

class CharacterRelationsFeature final : public Feature, public RelationsWorkspace {
public:
    explicit CharacterRelationsFeature(FeatureContext& context);
    ~CharacterRelationsFeature() override;

    int paneId() const override;
    QWidget* createPaneDialog() override;
    void registerCommands(CommandRouter& router) override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;

    // RelationsWorkspace
    void pickSentencesAfterSizeChange() override;

    RelationsView* view() const { return view_; }
    const RelationsWatch& watch() const { return watch_; }

private:
    FeatureContext& context_;
    RelationsCommands commands_;
    RelationsWatch watch_;
    QPointer<RelationsView> view_;
    QPointer<CharacterImportPanel> import_;
    CataloguePane* catalogue_ = nullptr;
};

} // namespace lumo

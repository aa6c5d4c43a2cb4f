#pragma once
// 汉字关联 of "汉字学习": the relations workspace on the text area of
// "会话目录" (the relations of the characters typed there shown beside it),
// the extraction of its characters, phrases and sentences, and the
// character import in the sentence-exercise pane (613).

#include "features/character_relations/relations_commands.h"
#include "features/character_relations/relations_watch.h"
#include "features/character_relations/ui/character_import_panel.h"
#include "features/character_relations/ui/relations_view.h"
#include "shell/feature.h"

#include <QPointer>
#include <memory>

namespace lumo {

class CharacterRelationsFeature final : public Feature {
public:
    explicit CharacterRelationsFeature(FeatureContext& context);
    ~CharacterRelationsFeature() override;

    int paneId() const override;
    QWidget* createPaneDialog() override;
    void registerCommands(CommandRouter& router) override;
    void offerServices(FeatureServices& services) override;
    void useServices(const FeatureServices& services) override;

    RelationsView* view() const { return view_; }
    CharacterImportPanel* importPanel() const { return import_; }
    const RelationsWatch& watch() const { return watch_; }

private:
    FeatureContext& context_;
    RelationsCommands commands_;
    RelationsWatch watch_;
    QPointer<RelationsView> view_;
    QPointer<CharacterImportPanel> import_;
    std::function<void(QWidget*)> showBeside_;
};

} // namespace lumo

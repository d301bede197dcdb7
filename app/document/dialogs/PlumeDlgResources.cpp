// Dialog templates of the plume data, selection, activation and conflict dialogs.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

void AddPlumeDialogTemplates(win::ResourceTable &Table) {
  (void)Table;
}

// Dialog templates of the colour and show/hide dialogs.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

void AddDisplayDialogTemplates(win::ResourceTable &Table) {
  (void)Table;
}

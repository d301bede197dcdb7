// Dialog templates of the concentration-versus-time result dialogs.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

void AddResultDialogTemplates(win::ResourceTable &Table) {
  (void)Table;
}

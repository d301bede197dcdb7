// Dialog templates of the transport option, background, inflow and parameter dialogs.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

void AddTransportDialogTemplates(win::ResourceTable &Table) {
  (void)Table;
}

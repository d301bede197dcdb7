// Dialog templates of the well, monitor point, lake and river dialogs.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

void AddFeatureDialogTemplates(win::ResourceTable &Table) {
  (void)Table;
}

// The installed dialog text-field helpers and their stand-ins.
#include "engine/style/TextFieldServices.h"
#include "engine/base/ServiceCensus.h"

#include <utility>

namespace {

TextFieldServices_s FieldsWithStandIns(TextFieldServices_s Services) {
  if (!Services.ParseValue)
    Services.ParseValue = [](ControlId_t, double *, Boolean_t, InputSuffixCallback_pf, Boolean_t *,
                             std::string *Message) {
      *Message = "Invalid number";
      return false;
    };
  if (!Services.ShowValue)
    Services.ShowValue = [](ControlId_t, const InputSpec &, double) {};
  if (!Services.GetText)
    Services.GetText = [](ControlId_t) { return std::string(); };
  if (!Services.SetFocus)
    Services.SetFocus = [](ControlId_t) {};
  return Services;
}

TextFieldServices_s &InstalledFields() {
  static TextFieldServices_s installed = FieldsWithStandIns({});
  return installed;
}

} // namespace

TextFieldServices_s InstallTextFieldServices(TextFieldServices_s Services) {
  return std::exchange(InstalledFields(), FieldsWithStandIns(std::move(Services)));
}

const TextFieldServices_s &GetTextFieldServices() {
  return InstalledFields();
}

// Every member of TextFieldServices_s, for the census of the start.
ZYN_SERVICE_TABLE(TextFieldServices_s, InstalledFields(), FieldsWithStandIns({}), ParseValue,
                  ShowValue, GetText, SetFocus)

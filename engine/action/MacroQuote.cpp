/*
 * Builds the quoted text apart from Out, so a refusal midway leaves nothing half-written there.
 */
#include "engine/action/MacroQuote.h"

Boolean_t AppendMacroQuoted(std::string &Out, const char *Text, char Quote,
                            MacroLineFeeds LineFeeds) {
  std::string quoted(1, Quote);
  // A null Text yields just the two quotes.
  for (const char *c = Text ? Text : ""; *c; c++) {
    if (*c == '\r' || (*c == '\n' && LineFeeds == MacroLineFeeds::Refuse))
      return false;
    if (*c == '\n') {
      quoted += "\\n";
      continue;
    }
    // With ' as Quote, it's becomes it\'s; backslashes already in Text are copied unchanged.
    if (*c == Quote)
      quoted += '\\';
    quoted += *c;
  }
  quoted += Quote;
  Out += quoted;
  return true;
}

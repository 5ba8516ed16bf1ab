/*
 * Fills the data source drop-down and reads the connection fields back into a cLiveSource,
 * converting texts between UTF-8 and the model's code page in each direction.
 */
#include "dialogs/live_source_fields.h"

#include <string>

#include "dialogs/dialog_support.h"

void FillDataSources(HWND dialog, int sourceId) {
  for (const std::string& name : ListDataSources())
    ComboAdd(dialog, sourceId, ModelTextOfUtf8(name), 0);
  SetDlgItemText(dialog, sourceId, "");  // none chosen until the user picks one
}

cLiveSource LiveSourceOfFields(HWND dialog, int sourceId, int userId, int passwordId,
                               int schemaId) {
  cLiveSource source;
  source.connection = Utf8OfModelText(GetDlgItemString(dialog, sourceId));
  source.user = Utf8OfModelText(GetDlgItemString(dialog, userId));
  source.password = Utf8OfModelText(GetDlgItemString(dialog, passwordId));
  // Without a schema field the schema stays as cLiveSource initialises it.
  if (schemaId != 0) source.schema = Utf8OfModelText(GetDlgItemString(dialog, schemaId));
  return source;
}
